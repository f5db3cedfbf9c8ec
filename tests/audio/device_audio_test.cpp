// The sound device backend, heard through the loopback device: what the
// sources' state says is what comes out (tone, volume, pitch, jumps of the
// position, one-shots, distance and side from the camera, the paused
// listener), and a game with no sound device runs on silent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/audio_device.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "tests/audio/mix_measure.h"

namespace rc {
namespace {

// Plays short sine tones through a loopback device and judges the captured mix by level, peak and
// strongest frequency instead of comparing samples. The fixture builds a runtime, hands it the
// loopback audio as a system, registers the tones and places a camera. A test then sets up a
// source, changes its state and calls Listen, which renders frames and returns the stretch they
// produced. The listener volume lives outside the runtime, so the fixture's destructor puts it
// back. The last two tests leave the fixture aside and open the device backend by name or by
// driver.
constexpr int kRate = 44100;
// Half a second is exactly 32 of these frames. One frame is 689.0625 samples at 44100 Hz, so a mix
// of exact length needs the fraction carried from frame to frame.
constexpr float kFrame = 1.0f / 64.0f;

// A sine of `hz` for `seconds`, then one of `hz2` for as long (when given).
std::shared_ptr<const SoundClip> Tone(std::string path, double hz, float seconds, double hz2 = 0.0) {
  auto clip = std::make_shared<SoundClip>();
  clip->path = std::move(path);
  clip->sample_rate = 22050;
  // Samples per part, rounded down: 1 s gives 22050 and 0.25 s gives 5512.
  const int n = static_cast<int>(seconds * clip->sample_rate);
  std::vector<float> x;
  for (int part = 0; part < (hz2 > 0.0 ? 2 : 1); ++part) {
    const double f = part == 0 ? hz : hz2;
    // Phase starts at zero in each part. Whole-hertz tones over one second complete whole cycles,
    // so the looped "test/la" has no seam that could be mistaken for a fault of the mix.
    for (int i = 0; i < n; ++i) x.push_back(0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * f * i / 22050.0)));
  }
  clip->SetSamples(x);
  return clip;
}

struct LoopbackTest : ::testing::Test {
  LoopbackTest() {
    RuntimeOptions o;
    o.frame_time = kFrame;
    rt = std::make_unique<Runtime>(o);
    auto audio = LoopbackAudio::Open(*rt, kRate);
    // Leaves loopback null. A constructor cannot use ASSERT, so SetUp turns the null into a
    // failure before the test body can use it.
    if (audio == nullptr) return;
    // Borrowed pointer, taken before ownership moves into the runtime on the next line. It is
    // valid for as long as rt lives.
    loopback = audio.get();
    rt->AddSystem(std::move(audio));
    RegisterClip(Tone("test/la", 440.0, 1.0f));
    RegisterClip(Tone("test/dos_tonos", 300.0, 1.0f, 900.0));
    RegisterClip(Tone("test/golpe", 600.0, 0.25f));
    Object& cam = rt->CreateObject("Camara");
    cam.AddScript<ViewCamera>();
    camera = &cam;
  }
  // A test that ends early with the volume at 0 would otherwise silence the tests after it.
  ~LoopbackTest() override { SetListenerVolume(1.0f); }

  void SetUp() override { ASSERT_NE(loopback, nullptr) << "no loopback sound device"; }

  SoundSource& Source(std::string clip, bool spatial = false, Vec3 at = Vec3(0.0f)) {
    Object& o = rt->CreateObject("Altavoz");
    o.set_position(at);
    auto& s = o.AddScript<SoundSource>();
    s.clip = std::move(clip);
    s.spatial = spatial;
    // Looping keeps the tone going however long a test listens. Tests about the end of a clip
    // switch it off. The source does not start until Play is called.
    s.loop = true;
    return s;
  }

  // Renders `seconds` and returns that stretch of the mix (stereo), after
  // the few milliseconds over which the device glides to new settings.
  std::vector<float> Listen(float seconds) {
    // Two frames are about 31 ms. Their output is dropped by ClearMix, but the sources do move on
    // during them, which matters wherever a test reckons with positions.
    rt->RunFrames(2);
    loopback->ClearMix();
    rt->RunFrames(static_cast<int>(std::lround(seconds / kFrame)));
    return loopback->mix();
  }
  std::vector<float> ListenMono(float seconds) {
    // The stereo result is not needed: Listen has cleared the older mix, so MonoMix covers the
    // same stretch.
    Listen(seconds);
    return loopback->MonoMix();
  }

  std::unique_ptr<Runtime> rt;
  LoopbackAudio* loopback = nullptr;
  Object* camera = nullptr;
};

TEST_F(LoopbackTest, FramesRenderTheirShareOfSamples) {
  const auto mix = Listen(1.0f);
  // 64 frames of 689.0625 samples make exactly 44100 per channel. Dropping the fraction would give
  // 44096.
  EXPECT_EQ(mix.size(), static_cast<std::size_t>(kRate) * LoopbackAudio::kChannels);
}

TEST_F(LoopbackTest, ATonePlaysAtItsPitchAndVolume) {
  SoundSource& s = Source("test/la");
  s.Play();
  const double full = measure::Rms(ListenMono(0.5f));
  // 16384 samples give bins of about 2.7 Hz, so the tolerance is some two bins. Half a second
  // holds 22050 samples, enough to fill the window.
  EXPECT_NEAR(measure::DominantFrequency(loopback->MonoMix(), kRate, 0, 16384), 440.0, 6.0);
  EXPECT_GT(full, 0.1);

  struct Case {
    const char* what;
    float volume, pitch;
    bool mute;
    double hz, level;  // expected, level relative to full
  };
  // The cases run in order on one playing source, so "moving again" shows that pitch 0 held the
  // sound without ending it.
  const Case cases[] = {
      {"half volume", 0.5f, 1.0f, false, 440.0, 0.5},
      {"pitch up an octave", 1.0f, 2.0f, false, 880.0, 1.0},
      {"pitch down an octave", 1.0f, 0.5f, false, 220.0, 1.0},
      {"pitch 0 holds still", 1.0f, 0.0f, false, 0.0, 0.0},
      {"moving again", 1.0f, 1.0f, false, 440.0, 1.0},
      {"muted", 1.0f, 1.0f, true, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    s.volume = c.volume;
    s.pitch = c.pitch;
    s.mute = c.mute;
    const auto mix = ListenMono(0.5f);
    EXPECT_NEAR(measure::Rms(mix) / full, c.level, 0.08);
    // Silence has no dominant frequency worth checking, so those cases are judged by level alone.
    if (c.hz > 0.0) {
      EXPECT_NEAR(measure::DominantFrequency(mix, kRate, 0, 16384), c.hz, c.hz * 0.02);
    }
  }
}

TEST_F(LoopbackTest, ThePausedListenerSilencesTheMixAndContinuingBringsItBack) {
  Source("test/la").Play();
  Source("test/dos_tonos", true, Vec3(0.0f, 0.0f, 3.0f)).Play();
  const double before = measure::Rms(ListenMono(0.5f));
  ASSERT_GT(before, 0.1);
  SetListenerVolume(0.0f);
  // The peak catches even a single stray sample, which an average over half a second would hide.
  EXPECT_LT(measure::Peak(Listen(0.5f)), 1e-4f);
  SetListenerVolume(1.0f);
  EXPECT_NEAR(measure::Rms(ListenMono(0.5f)) / before, 1.0, 0.2);
}

TEST_F(LoopbackTest, JumpsOfThePositionAreHeard) {
  SoundSource& s = Source("test/dos_tonos");
  s.loop = false;
  s.Play();
  EXPECT_NEAR(measure::DominantFrequency(ListenMono(0.25f), kRate, 0, 8192), 300.0, 8.0);
  // The first tone fills 0 to 1 s and the second 1 to 2 s. After the two settling frames the
  // recording covers about 1.23 to 1.48 s, wholly inside the 900 Hz part.
  s.set_time(1.2f);  // into the second tone
  EXPECT_NEAR(measure::DominantFrequency(ListenMono(0.25f), kRate, 0, 8192), 900.0, 8.0);
  s.Play();  // playing: from the start again
  EXPECT_NEAR(measure::DominantFrequency(ListenMono(0.25f), kRate, 0, 8192), 300.0, 8.0);
  s.Stop();
  EXPECT_LT(measure::Peak(Listen(0.1f)), 1e-4f);
  s.set_time(1.5f);
  s.Play();  // from where it was set while stopped, to the end and no further
  const auto tail = ListenMono(1.0f);
  EXPECT_NEAR(measure::DominantFrequency(tail, kRate, 0, 8192), 900.0, 8.0);
  // Half a second of clip was left at the start and the settling frames used 0.03 s of it, so
  // sound ends near 0.47 s. Measuring from 0.6 s leaves a margin.
  EXPECT_LT(measure::Rms(tail, kRate * 6 / 10), 1e-4);
  EXPECT_FALSE(s.playing());
}

// The largest step between two samples: a click stands out as one.
float LargestStep(const std::vector<float>& x) {
  float most = 0.0f;
  for (std::size_t i = 1; i < x.size(); ++i) most = std::max(most, std::fabs(x[i] - x[i - 1]));
  return most;
}

TEST_F(LoopbackTest, JumpsStartsAndStopsDoNotClick) {
  // A low tone moves slowly: at amplitude 0.5 and 220 Hz it changes by at most about 0.016 per
  // output sample, while a cut at its crest would step by 0.5.
  RegisterClip(Tone("test/grave", 220.0, 2.0f));
  SoundSource& s = Source("test/grave");
  s.Play();
  const float steady = LargestStep(ListenMono(0.5f));
  ASSERT_GT(steady, 0.001f);
  struct Case {
    const char* what;
    void (*act)(SoundSource&, int);
  };
  // One cycle lasts about 4.5 ms, so offsets growing by 1.1 ms per step send the jumps to
  // different points of the wave, not just to its zero crossings.
  const Case cases[] = {
      {"jumps of the position", [](SoundSource& x, int k) { x.set_time(0.5f + 0.0011f * static_cast<float>(k)); }},
      {"stops and starts mid-clip",
       [](SoundSource& x, int k) {
         if (k % 2 == 0) {
           x.Stop();
         } else {
           x.set_time(0.7f + 0.0013f * static_cast<float>(k));
           x.Play();
         }
       }},
      {"mute on and off", [](SoundSource& x, int k) { x.mute = k % 2 == 0; }},
      {"the pause", [](SoundSource&, int k) { SetListenerVolume(k % 2 == 0 ? 0.0f : 1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cleared without settling frames, unlike in Listen, because the transitions themselves are
    // what is measured.
    loopback->ClearMix();
    for (int k = 0; k < 12; ++k) {
      c.act(s, k);
      rt->RunFrames(3);
    }
    EXPECT_LT(LargestStep(loopback->MonoMix()), 1.5f * steady);
    // Each case must begin with an audible, playing source, whatever state the previous one ended
    // in.
    s.mute = false;
    SetListenerVolume(1.0f);
    s.Play();
  }
}

TEST_F(LoopbackTest, OneShotsSoundOverTheClipAndEnd) {
  SoundSource& s = Source("test/la");
  s.Play();
  s.volume = 0.5f;
  const double alone = measure::Rms(ListenMono(0.25f));
  s.PlayOneShot("test/golpe", 1.0f);
  const auto mix = ListenMono(0.5f);
  // The settling frames take 0.03 s of the one-shot, and these 8192 samples cover the next 0.19 s,
  // so the window ends before the 0.25 s sound does.
  const auto during = measure::PowerSpectrum(mix, 0, 8192);
  // 600 Hz is there while the one-shot lasts (0.25 s) and gone after it.
  const std::size_t bin = 600 * 8192 / kRate;
  // Sample 13000 is about 0.29 s into the recording, after the one-shot's end, and a window of
  // 8192 from there still fits into the 22050 samples.
  EXPECT_GT(during[bin], 100.0 * measure::PowerSpectrum(mix, 13000, 8192)[bin]);
  EXPECT_NEAR(measure::Rms(mix, 13000), alone, alone * 0.1);
  EXPECT_TRUE(s.voices().empty());
}

TEST_F(LoopbackTest, EachClipIsUploadedOnceHoweverOftenItPlays) {
  SoundSource& a = Source("test/la");
  SoundSource& b = Source("test/la");
  a.Play();
  b.Play();
  Listen(0.1f);
  EXPECT_EQ(loopback->uploaded_clips(), 1u);
  for (int i = 0; i < 5; ++i) {
    a.PlayOneShot("test/golpe");
    b.Play();
    Listen(0.1f);
  }
  // Each round lasts 0.125 s, so the 0.25 s one-shots overlap. Even so, restarts and overlapping
  // voices add just one upload, that of the second clip.
  EXPECT_EQ(loopback->uploaded_clips(), 2u);
}

TEST_F(LoopbackTest, DistanceAndSideFromTheCameraAreHeard) {
  // The camera at the origin looks along +z; +x is its right.
  camera->set_position(Vec3(0.0f));
  camera->LookAt(Vec3(0.0f, 0.0f, 1.0f));
  SoundSource& s = Source("test/la", true, Vec3(0.0f, 0.0f, 2.0f));
  s.min_distance = 1.0f;
  s.Play();
  const double near = measure::Rms(ListenMono(0.25f));
  s.object().set_position(Vec3(0.0f, 0.0f, 16.0f));
  const double far = measure::Rms(ListenMono(0.25f));
  // With a minimum distance of 1, the gain is 1/2 at 2 units and 1/16 at 16, a ratio of 0.125.
  EXPECT_NEAR(far / near, 2.0 / 16.0, 0.05);  // inverse distance

  s.object().set_position(Vec3(4.0f, 0.0f, 0.0f));
  const auto right = Listen(0.25f);
  EXPECT_GT(measure::Rms(measure::Channel(right, 1)), 2.0 * measure::Rms(measure::Channel(right, 0)));
  camera->LookAt(Vec3(0.0f, 0.0f, -1.0f));  // turned round: now on the left
  const auto left = Listen(0.25f);
  EXPECT_GT(measure::Rms(measure::Channel(left, 0)), 2.0 * measure::Rms(measure::Channel(left, 1)));

  s.rolloff = SoundSource::Rolloff::kLinear;
  s.max_distance = 10.0f;
  s.object().set_position(Vec3(0.0f, 0.0f, 12.0f));
  EXPECT_LT(measure::Peak(Listen(0.25f)), 1e-4f);  // past the end of a linear roll-off
}

TEST_F(LoopbackTest, TheListenerRidesTheViewThatFillsTheScreen) {
  camera->set_position(Vec3(0.0f));
  camera->LookAt(Vec3(0.0f, 0.0f, 1.0f));
  // A minimap over it, drawn later, far above.
  Object& minimap = rt->CreateObject("CamaraMinimapa");
  minimap.set_position(Vec3(0.0f, 200.0f, 0.0f));
  minimap.LookAt(Vec3(0.0f));
  ViewCamera& small = minimap.AddScript<ViewCamera>();
  small.viewport = ViewportRect{0.4f, 0.8f, 0.2f, 0.2f};
  small.depth = 1;
  SoundSource& s = Source("test/la", true, Vec3(2.0f, 0.0f, 0.0f));
  s.Play();
  const auto main_view = Listen(0.25f);
  // Channel 1 is the right one. Being clearly louder there places the ears at the main camera, not
  // at the minimap far above.
  EXPECT_GT(measure::Rms(measure::Channel(main_view, 1)), 2.0 * measure::Rms(measure::Channel(main_view, 0)));
  camera->SetActive(false);  // the view switches: the minimap is all there is
  const double from_above = measure::Rms(ListenMono(0.25f));
  // From 2 units to about 200, inverse distance leaves roughly one hundredth of the level, well
  // below the 5% allowed.
  EXPECT_LT(from_above, 0.05 * measure::Rms(main_view)) << "heard from 200 m up";
  camera->SetActive(true);
  EXPECT_NEAR(measure::Rms(Listen(0.25f)) / measure::Rms(main_view), 1.0, 0.05);
}

TEST_F(LoopbackTest, ASourceTurnedOffOrDestroyedFallsSilent) {
  SoundSource& s = Source("test/la");
  s.Play();
  ASSERT_GT(measure::Rms(ListenMono(0.25f)), 0.1);
  s.object().SetActive(false);
  EXPECT_LT(measure::Peak(Listen(0.25f)), 1e-4f);
  s.object().SetActive(true);
  s.Play();
  ASSERT_GT(measure::Rms(ListenMono(0.25f)), 0.1);
  rt->Destroy(s.object());
  // The frame lets the destruction take effect. The reference s must not be used from here on.
  rt->Frame();
  EXPECT_LT(measure::Peak(Listen(0.25f)), 1e-4f);
}

// --- the device backend itself

TEST(DeviceAudio, WithoutASoundDeviceTheGameRunsOnSilent) {
  Runtime rt;
  EXPECT_FALSE(PlaysOnDevice(*MakeAudio(rt))) << "a headless run opens no device";
  auto audio = MakeDeviceAudio(rt, "no such sound device");
  EXPECT_FALSE(PlaysOnDevice(*audio));
  rt.AddSystem(std::move(audio));
  RegisterClip(Tone("test/la", 440.0, 1.0f));
  auto& s = rt.CreateObject("Altavoz").AddScript<SoundSource>();
  s.clip = "test/la";
  s.Play();
  rt.RunFrames(30);
  EXPECT_TRUE(s.playing());
  // The default frame is 1/60 s here, so 30 frames put the position halfway through the one-second
  // clip, without any sound device.
  EXPECT_NEAR(s.time(), 30.0f / 60.0f, 1e-3f);
}

// In a fresh process: the sound library reads its drivers once.
TEST(DeviceAudio, TheNullDriverOpensASilentDeviceThatPlays) {
  // This style runs the test binary anew for the child process, so the driver setting is in place
  // before the sound library looks for it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Expectations that fail in the child are not seen by the parent, so the verdict travels as the
  // exit code. 90 frames of 1/60 s are 1.5 s, which a looped one-second clip shows as 0.5 s.
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "null", 1);
        Runtime rt;
        auto audio = MakeDeviceAudio(rt);
        const bool on_device = PlaysOnDevice(*audio);
        rt.AddSystem(std::move(audio));
        RegisterClip(Tone("test/la", 440.0, 1.0f));
        auto& s = rt.CreateObject("Altavoz").AddScript<SoundSource>();
        s.clip = "test/la";
        s.loop = true;
        s.Play();
        rt.RunFrames(90);
        const bool advanced = s.playing() && std::fabs(s.time() - 0.5f) < 1e-3f;
        std::exit(on_device && advanced ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rc
