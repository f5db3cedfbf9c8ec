// Sound sources under the headless backend: playback position against real
// time and pitch, loops, one-shots, the paused game, set positions, sources
// that turn off, unknown clips, and the clip library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio.h"
#include "platform/game.h"
#include "platform/log.h"
#include "platform/object.h"

namespace rc {
namespace {

// Moves playback positions by frame time alone and checks them against hand-reckoned values. The
// fixture adds a headless audio system to a runtime with a fixed frame, and tests create sources,
// run a number of frames and read back position, voices and one-shot records. The clip registry,
// the listener volume and the list of sources are shared beyond one runtime, so tests use clip
// paths of their own and restore the volume. Later tests cover the library itself: refused clips,
// clips made on demand and clips known by shape alone.
constexpr float kFrame = 1.0f / 64.0f;  // exact in binary, so frame times add up exactly
// Far below one frame (0.015625 s), so being a single frame off fails the test.
constexpr float kEps = 1e-5f;

RuntimeOptions Options() {
  RuntimeOptions o;
  o.frame_time = kFrame;
  return o;
}

std::shared_ptr<const SoundClip> MakeClip(std::string path, float seconds, int rate = 1000) {
  auto clip = std::make_shared<SoundClip>();
  clip->path = std::move(path);
  clip->sample_rate = rate;
  // Rounding keeps the count exact: 0.25 s at 1000 Hz is 250 samples. They all hold the same
  // value, because these tests depend on length, not on sound.
  clip->samples.assign(static_cast<std::size_t>(std::lround(seconds * rate)), SoundClip::ToPcm(0.25f));
  return clip;
}

struct AudioTest : ::testing::Test {
  AudioTest() {
    // This system is what moves the sources' positions. Without it they would claim to play but
    // stand still, as EachBackendAdvancesOnlyItsOwnRuntime shows.
    rt.AddSystem(MakeHeadlessAudio(rt));
    RegisterClip(MakeClip("test/two_seconds", 2.0f));
    RegisterClip(MakeClip("test/quarter", 0.25f));
  }
  ~AudioTest() override { SetListenerVolume(1.0f); }

  SoundSource& Source(std::string clip = "test/two_seconds", std::string name = "speaker") {
    Object& o = rt.CreateObject(std::move(name));
    auto& s = o.AddScript<SoundSource>();
    s.clip = std::move(clip);
    return s;
  }

  Runtime rt{Options()};
};

TEST_F(AudioTest, PositionFollowsRealTimeAndPitch) {
  struct Case {
    const char* what;
    float pitch;
    bool loop;
    bool mute;
    float time_scale;
    int frames;
    float time;
    bool playing;
  };
  // 160 frames are 2.5 s. On the two-second loop, pitch 1 ends at 2.5 - 2 = 0.5 s, and pitch 2
  // covers 5 s, which is two full rounds plus 1 s. A held pitch keeps the source playing.
  const Case cases[] = {
      {"pitch 1 keeps real time", 1.0f, false, false, 1.0f, 32, 0.5f, true},
      {"pitch 2 runs twice as fast", 2.0f, false, false, 1.0f, 32, 1.0f, true},
      {"pitch 0.5 runs half as fast", 0.5f, false, false, 1.0f, 32, 0.25f, true},
      {"paused game: real time still counts", 1.0f, false, false, 0.0f, 32, 0.5f, true},
      {"slow motion does not slow the sound", 1.0f, false, false, 0.25f, 32, 0.5f, true},
      {"muted sources keep moving", 1.0f, false, true, 1.0f, 32, 0.5f, true},
      {"a loop wraps", 1.0f, true, false, 1.0f, 160, 0.5f, true},
      {"a loop wraps at pitch 2", 2.0f, true, false, 1.0f, 160, 1.0f, true},
      {"a one-off stops at its end", 1.0f, false, false, 1.0f, 160, 0.0f, false},
      {"pitch 0 holds still", 0.0f, false, false, 1.0f, 32, 0.0f, true},
      {"a negative pitch holds still", -1.0f, true, false, 1.0f, 32, 0.0f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SoundSource& s = Source();
    s.pitch = c.pitch;
    s.loop = c.loop;
    s.mute = c.mute;
    // Stays in force until the next case sets it. Sound goes by unscaled time, so the expected
    // positions are the same at scale 0 and 1.
    rt.set_time_scale(c.time_scale);
    s.Play();
    rt.RunFrames(c.frames);
    EXPECT_NEAR(s.time(), c.time, kEps);
    EXPECT_EQ(s.playing(), c.playing);
    rt.Destroy(s.object());
    // Lets the destroyed source go before the next case creates its own.
    rt.Frame();
  }
}

TEST_F(AudioTest, PlayPauseStop) {
  SoundSource& s = Source();
  s.Play();
  rt.RunFrames(16);
  EXPECT_NEAR(s.time(), 0.25f, kEps);
  // The cue changes when the position jumps, not while it flows, so a backend can tell when it has
  // to move its own playback.
  const std::uint32_t cue = s.cue();
  rt.RunFrames(4);
  EXPECT_EQ(s.cue(), cue);  // the flow of time is no jump

  s.Pause();
  rt.RunFrames(16);
  EXPECT_FALSE(s.playing());
  // 20 frames in all came before the pause: 20/64 = 0.3125 s. The 12 after resuming bring it to
  // 0.5 s.
  EXPECT_NEAR(s.time(), 0.3125f, kEps);
  s.Play();  // resumes where it paused
  rt.RunFrames(12);
  EXPECT_NEAR(s.time(), 0.5f, kEps);

  s.Play();  // already playing: from the start
  EXPECT_EQ(s.time(), 0.0f);
  EXPECT_GT(s.cue(), cue);
  rt.RunFrames(8);
  s.Stop();
  EXPECT_FALSE(s.playing());
  // Stop rewinds to the beginning, unlike Pause, which keeps the position.
  EXPECT_EQ(s.time(), 0.0f);
  rt.RunFrames(8);
  EXPECT_EQ(s.time(), 0.0f);
}

TEST_F(AudioTest, SetTimeClampsIntoTheClip) {
  // The last valid position is the start of the final sample, 1999/1000, not the clip's full
  // length.
  const float last_sample = 1.999f;  // 2000 samples at 1000 Hz
  const std::pair<float, float> cases[] = {
      {-1.0f, 0.0f},
      {0.75f, 0.75f},
      {1.999f, last_sample},
      {5.0f, last_sample},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), last_sample},
  };
  SoundSource& s = Source();
  for (const auto& [asked, got] : cases) {
    SCOPED_TRACE(asked);
    // Out-of-range values go to the nearer end, infinity included. NaN has no nearer end and
    // becomes 0.
    s.set_time(asked);
    EXPECT_NEAR(s.time(), got, kEps);
  }
  SoundSource& none = Source("test/not_there_for_set_time");
  none.set_time(1.0f);
  // An unknown clip has no length to clamp into, so the position stays at 0.
  EXPECT_EQ(none.time(), 0.0f);
}

// The car's engine: the position is set before the sound starts, and the
// start line jumps it back while it plays.
TEST_F(AudioTest, PositionSetBeforePlayIsWherePlayStarts) {
  SoundSource& s = Source();
  s.loop = true;
  s.set_time(1.5f);
  rt.RunFrames(8);
  EXPECT_NEAR(s.time(), 1.5f, kEps);  // not playing yet: it waits there
  s.Play();
  rt.RunFrames(16);
  EXPECT_NEAR(s.time(), 1.75f, kEps);
  s.set_time(1.5f);
  EXPECT_TRUE(s.playing());
  rt.RunFrames(48);
  EXPECT_NEAR(s.time(), 0.25f, kEps);  // 1.5 + 0.75, wrapped
}

TEST_F(AudioTest, OneShotIsRecordedAndPlaysOverTheClip) {
  SoundSource& s = Source();
  s.pitch = 0.5f;
  s.Play();
  rt.RunFrames(10);
  s.PlayOneShot("test/quarter", 0.7f);

  ASSERT_EQ(s.one_shots().size(), 1u);
  EXPECT_EQ(s.one_shots()[0].clip, "test/quarter");
  EXPECT_FLOAT_EQ(s.one_shots()[0].volume, 0.7f);
  // Stamped in unscaled time, the clock that sounds run on, so a record made during the pause
  // would still have a meaningful time.
  EXPECT_FLOAT_EQ(s.one_shots()[0].started_at, static_cast<float>(rt.time().unscaled_time));
  EXPECT_EQ(s.clip, "test/two_seconds");
  EXPECT_TRUE(s.playing());
  EXPECT_NEAR(s.time(), 10 * kFrame * 0.5f, kEps);

  // 0.25 s of clip at pitch 0.5 lasts 32 frames, the game paused or not.
  rt.set_time_scale(0.0f);
  rt.RunFrames(31);
  // voices holds what is still sounding, while one_shots is a record of what was asked for. After
  // 31 frames the voice is at 0.2422 s of 0.25, and one more frame ends it.
  ASSERT_EQ(s.voices().size(), 1u);
  EXPECT_NEAR(s.voices()[0].time, 31 * kFrame * 0.5f, kEps);
  rt.Frame();
  EXPECT_TRUE(s.voices().empty());
  EXPECT_EQ(s.one_shots().size(), 1u);  // the record stays
  EXPECT_EQ(s.one_shot_count(), 1u);
}

TEST_F(AudioTest, OneShotHistoryKeepsTheLatest) {
  SoundSource& s = Source();
  const int n = static_cast<int>(SoundSource::kOneShotHistory) + 5;
  for (int i = 0; i < n; ++i) {
    // The volume serves as a tag: i/n differs for each call, so the last record can be recognised
    // below.
    s.PlayOneShot("test/quarter", static_cast<float>(i) / n);
  }
  EXPECT_EQ(s.one_shots().size(), SoundSource::kOneShotHistory);
  EXPECT_FLOAT_EQ(s.one_shots().back().volume, static_cast<float>(n - 1) / n);
  // The running count goes on past the limit of the history, so new one-shots can be told even
  // when the list is full.
  EXPECT_EQ(s.one_shot_count(), static_cast<std::uint64_t>(n));
}

TEST_F(AudioTest, UnknownClipIsLoggedOnceAndNothingPlays) {
  // Paths of their own on every run: each is reported once per process.
  static int run = 0;
  const std::string engine = "test/missing_engine_" + std::to_string(run);
  // The increment comes after both names are built, so they share a number. A repeated run in the
  // same process gets fresh paths, which are logged again.
  const std::string bang = "test/missing_bang_" + std::to_string(run++);
  LogCapture log;
  SoundSource& a = Source(engine);
  SoundSource& b = Source(engine);
  a.Play();
  a.Play();
  b.Play();
  a.PlayOneShot(bang);
  a.PlayOneShot(bang);
  rt.RunFrames(5);
  // Three plays from two sources give one message: reporting goes by path, not by source or call.
  EXPECT_EQ(log.Count(engine), 1);
  EXPECT_EQ(log.Count(bang), 1);
  EXPECT_FALSE(a.playing());
  EXPECT_FALSE(b.playing());
  EXPECT_TRUE(a.one_shots().empty());
  EXPECT_TRUE(a.voices().empty());

  // Once the clip exists the same source plays it.
  RegisterClip(MakeClip(engine, 1.0f));
  // The earlier failure leaves nothing behind in the source, so a later Play looks the path up
  // again and finds it.
  a.Play();
  rt.RunFrames(4);
  EXPECT_TRUE(a.playing());
  EXPECT_NEAR(a.time(), 4 * kFrame, kEps);
}

TEST_F(AudioTest, PlayOnCreateStartsAtCreation) {
  rt.BeginBuild();
  Object& built = rt.CreateObject("built");
  auto& in_build = built.AddScript<SoundSource>();
  in_build.clip = "test/two_seconds";
  in_build.play_on_create = true;
  // Inside a build, creation waits for EndBuild. This leaves time to set the clip and the flag
  // after AddScript.
  EXPECT_FALSE(in_build.playing());
  rt.EndBuild();
  EXPECT_TRUE(in_build.playing());

  // An object that starts off is created when it first turns on.
  Object& later = rt.CreateObject("later");
  later.SetActive(false);
  auto& off = later.AddScript<SoundSource>();
  off.clip = "test/two_seconds";
  off.play_on_create = true;
  rt.RunFrames(4);
  EXPECT_FALSE(off.playing());
  later.SetActive(true);
  // Turning on runs the delayed creation at once, without waiting for a frame.
  EXPECT_TRUE(off.playing());
  rt.RunFrames(4);
  EXPECT_NEAR(off.time(), 4 * kFrame, kEps);
  // This source has run since EndBuild, through both stretches of 4 frames, while the other counts
  // just the second.
  EXPECT_NEAR(in_build.time(), 8 * kFrame, kEps);
}

// The race's sound switch turns the car's sound objects off and on again.
TEST_F(AudioTest, TurningOffStopsAndOffSourcesDoNotPlay) {
  SoundSource& s = Source();
  s.loop = true;
  s.Play();
  rt.RunFrames(20);
  s.object().SetActive(false);
  EXPECT_FALSE(s.playing());
  s.Play();
  s.PlayOneShot("test/quarter");
  rt.RunFrames(4);
  EXPECT_FALSE(s.playing());
  // A request made while the object is off is neither played nor recorded, and it is not kept for
  // later.
  EXPECT_TRUE(s.one_shots().empty());

  s.object().SetActive(true);
  s.Play();
  EXPECT_EQ(s.time(), 0.0f);  // from the beginning again
  rt.RunFrames(4);
  EXPECT_NEAR(s.time(), 4 * kFrame, kEps);

  s.PlayOneShot("test/quarter");
  // Disabling the script alone, with its object still on, also ends both the clip and the one-shot
  // voices.
  s.set_enabled(false);
  EXPECT_FALSE(s.playing());
  EXPECT_TRUE(s.voices().empty());
}

TEST_F(AudioTest, DestroyedSourcesLeaveTheBackend) {
  SoundSource& s = Source();
  s.loop = true;
  s.Play();
  // The list spans all runtimes in the process, so the test compares it with an earlier count
  // instead of a fixed number.
  const std::size_t before = AllSoundSources().size();
  // Kept just to compare addresses after the source is gone. It must not be dereferenced.
  const SoundSource* gone = &s;
  rt.Destroy(s.object());
  rt.RunFrames(3);
  EXPECT_EQ(AllSoundSources().size(), before - 1);
  EXPECT_EQ(std::count(AllSoundSources().begin(), AllSoundSources().end(), gone), 0);
}

TEST_F(AudioTest, EachBackendAdvancesOnlyItsOwnRuntime) {
  SoundSource& mine = Source();
  mine.Play();
  Runtime other(Options());  // no audio system
  auto& theirs = other.CreateObject("elsewhere").AddScript<SoundSource>();
  theirs.clip = "test/two_seconds";
  theirs.Play();
  rt.RunFrames(8);
  EXPECT_NEAR(mine.time(), 8 * kFrame, kEps);
  // Playing is the source's own state and is set by Play. Moving the position is the work of its
  // runtime's audio system, which this runtime does not have.
  EXPECT_EQ(theirs.time(), 0.0f);
  EXPECT_TRUE(theirs.playing());
}

TEST_F(AudioTest, ReplacedClipTakesOverAtOnce) {
  // The clip does not exist yet, which is fine because setting the name alone looks nothing up. It
  // must be registered before Play.
  SoundSource& s = Source("test/replaced");
  RegisterClip(MakeClip("test/replaced", 2.0f));
  s.loop = true;
  s.Play();
  rt.RunFrames(96);  // 1.5 s
  RegisterClip(MakeClip("test/replaced", 1.0f));
  EXPECT_FLOAT_EQ(FindClip("test/replaced")->length(), 1.0f);
  rt.Frame();
  // 1.5 s lies beyond the new one-second length. With the frame added, 1.5156 wraps to 0.5156.
  EXPECT_NEAR(s.time(), 0.5f + kFrame, kEps);  // wrapped into the new length
  EXPECT_EQ(s.current_clip(), FindClip("test/replaced"));
}

TEST(ClipLibrary, RefusesBrokenClipsAndFindsNothingUnknown) {
  LogCapture log;
  RegisterClip(nullptr);
  auto no_rate = std::make_shared<SoundClip>();
  no_rate->path = "test/no_rate";
  no_rate->sample_rate = 0;
  no_rate->samples.assign(10, 0);
  // A rate of 0 gives length 0 and not a division by zero.
  EXPECT_EQ(no_rate->length(), 0.0f);
  RegisterClip(no_rate);
  EXPECT_EQ(FindClip("test/no_rate"), nullptr);
  EXPECT_EQ(FindClip("test/never_registered"), nullptr);
  // One refusal for the null clip and one for the missing rate. The two failed lookups do not add
  // to it.
  EXPECT_EQ(log.Count("refusing"), 2);
}

TEST(ListenerVolume, ScalesWhatIsHeard) {
  // No audio system is needed, since the audible volume is worked out from the source's fields and
  // the listener volume alone.
  Runtime rt;
  auto& s = rt.CreateObject("speaker").AddScript<SoundSource>();
  struct Case {
    float volume;
    bool mute;
    float listener;
    float heard;
  };
  // Each factor is limited to 0..1 before they are multiplied. With source 0.5 and listener 3, the
  // result is 0.5; limiting only the product would give 1.
  const Case cases[] = {
      {0.5f, false, 1.0f, 0.5f},
      {0.5f, false, 0.5f, 0.25f},
      {1.7f, false, 1.0f, 1.0f},   // volumes are 0..1
      {-0.3f, false, 1.0f, 0.0f},
      {0.5f, true, 1.0f, 0.0f},
      {0.8f, false, 0.0f, 0.0f},   // the pause
      {0.5f, false, 3.0f, 0.5f},   // the listener is 0..1 too
      {std::numeric_limits<float>::quiet_NaN(), false, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    s.volume = c.volume;
    s.mute = c.mute;
    SetListenerVolume(c.listener);
    EXPECT_FLOAT_EQ(s.audible_volume(), c.heard) << c.volume << " " << c.mute << " " << c.listener;
  }
  SetListenerVolume(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(ListenerVolume(), 0.0f);
  // No fixture restores the shared volume here, so the test does it for whatever runs next.
  SetListenerVolume(1.0f);
}

}  // namespace
}  // namespace rc

namespace rc {
namespace {

TEST(ClipMaker, MakesTheClipOnceWhenFirstAskedFor) {
  int made = 0;
  RegisterClipMaker("Pruebas/Perezoso", [&made] {
    ++made;
    auto c = std::make_shared<SoundClip>();
    c->path = "Pruebas/Perezoso";
    c->samples.assign(100, 0);
    return std::shared_ptr<const SoundClip>(c);
  });
  // Registering a maker stores it without running it. The first lookup makes the clip and the
  // second returns the one already made.
  EXPECT_EQ(made, 0);
  ASSERT_TRUE(FindClip("Pruebas/Perezoso"));
  ASSERT_TRUE(FindClip("Pruebas/Perezoso"));
  EXPECT_EQ(made, 1);

  RegisterClipMaker("Pruebas/Equivocado", [] {
    auto c = std::make_shared<SoundClip>();
    c->path = "Pruebas/Otro";
    return std::shared_ptr<const SoundClip>(c);
  });
  LogCapture log;
  // The clip comes back with another path than the one it was asked for under, and without
  // samples. The lookup gives null and logs the path requested.
  EXPECT_FALSE(FindClip("Pruebas/Equivocado"));
  EXPECT_TRUE(log.Contains("Pruebas/Equivocado"));
}

// A clip registered with its shape plays (loops, jumps, ends) by its length
// alone: nothing is made until something asks for the samples.
TEST_F(AudioTest, AShapedClipPlaysWithoutBeingMade) {
  int made = 0;
  // The shape is rate, then sample count: 500 samples at 1000 Hz are 0.5 s. The counter shows
  // whether anything had the samples made.
  RegisterClipMaker("Pruebas/Forma", ClipShape{1000, 500}, [&made] {
    ++made;
    return MakeClip("Pruebas/Forma", 0.5f);
  });
  SoundSource& s = Source("Pruebas/Forma");
  EXPECT_EQ(FindClipShape("Pruebas/Forma"), (ClipShape{1000, 500}));
  s.loop = true;
  s.Play();
  s.set_time(10.0f);
  EXPECT_NEAR(s.time(), 0.499f, kEps) << "clamped to the last sample";
  rt.RunFrames(16);  // 0.25 s
  // From 0.499 s, another 0.25 s gives 0.749, which wraps at 0.5 to 0.249.
  EXPECT_NEAR(s.time(), 0.249f, kEps) << "looped at 0.5 s";
  s.PlayOneShot("Pruebas/Forma");
  // 40 frames are 0.625 s, longer than the half-second one-shot.
  rt.RunFrames(40);
  EXPECT_TRUE(s.voices().empty()) << "the one-shot ended after its length";
  EXPECT_EQ(made, 0);
  ASSERT_TRUE(s.current_clip());  // a mixer asks for the samples
  EXPECT_EQ(made, 1);
  EXPECT_EQ(s.current_clip()->samples.size(), 500u);

  // Announces 300 samples but makes 500. The mismatch is logged, the clip is still returned, and
  // its real shape replaces the announced one.
  RegisterClipMaker("Pruebas/FormaFalsa", ClipShape{1000, 300}, [] { return MakeClip("Pruebas/FormaFalsa", 0.5f); });
  LogCapture log;
  ASSERT_TRUE(FindClip("Pruebas/FormaFalsa"));
  EXPECT_TRUE(log.Contains("Pruebas/FormaFalsa")) << "made in another shape than registered";
  EXPECT_EQ(FindClipShape("Pruebas/FormaFalsa"), (ClipShape{1000, 500})) << "the clip as made counts";
}

}  // namespace
}  // namespace rc
