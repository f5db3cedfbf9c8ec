// What a player hears, rendered through the loopback device: a race of stage
// 0 from the menu through the lights and two minutes of driving, and the
// two music loops as the scenes play them. Neither clips, neither falls
// silent, both sit at a sensible level. With RC_SOUND_WAV_DIR set, the mixes
// are also written there as WAV files for listening and for outside tools.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content.h"
#include "content/content_path.h"
#include "content/sounds/game_sounds.h"
#include "content/sounds/music.h"
#include "content/sounds/wav_writer.h"
#include "content/tracks/track_data.h"
#include "content/tracks/track_path.h"
#include "harness/autopilot.h"
#include "platform/audio.h"
#include "platform/audio_device.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "state/variables_globales.h"
#include "tests/audio/mix_measure.h"

namespace rc {
namespace {

constexpr int kRate = 44100;

double Db(double level) { return 20.0 * std::log10(std::max(level, 1e-12)); }

struct Figures {
  float peak;
  double rms_db;
  std::size_t clipped;      // samples at full scale
  double quietest_db;       // the quietest second
};

Figures Measure(const std::vector<float>& stereo, std::size_t from_frame = 0) {
  std::vector<float> x(stereo.begin() + static_cast<std::ptrdiff_t>(std::min(stereo.size(), 2 * from_frame)), stereo.end());
  Figures f{measure::Peak(x), Db(measure::Rms(x)), 0, 0.0};
  f.clipped = static_cast<std::size_t>(std::count_if(x.begin(), x.end(), [](float v) { return std::fabs(v) >= 0.999f; }));
  double quietest = 1e9;
  const std::size_t second = 2 * kRate;
  for (std::size_t at = 0; at + second <= x.size(); at += second) quietest = std::min(quietest, measure::Rms(x, at, at + second));
  f.quietest_db = Db(quietest);
  return f;
}

void Report(const char* what, const Figures& f) {
  ::testing::Test::RecordProperty(what, fmt::format("peak {:.3f} ({:.1f} dBFS), rms {:.1f} dBFS, quietest second {:.1f} dBFS, "
                                                    "{} samples at full scale",
                                                    f.peak, Db(f.peak), f.rms_db, f.quietest_db, f.clipped));
  std::printf("%s: peak %.3f (%.1f dBFS), rms %.1f dBFS, quietest second %.1f dBFS, %zu samples at full scale\n", what,
              f.peak, Db(f.peak), f.rms_db, f.quietest_db, f.clipped);
}

void MaybeWrite(const std::vector<float>& stereo, const std::string& name) {
  const char* dir = std::getenv("RC_SOUND_WAV_DIR");
  if (dir == nullptr || *dir == '\0') return;
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(WriteWav(stereo, LoopbackAudio::kChannels, kRate, (std::filesystem::path(dir) / name).string()));
}

TEST(RaceMix, TheRaceSoundsCleanFromTheLightsOn) {
  const int coche = VariablesGlobales::coche_seleccionado;
  RuntimeOptions o;
  o.seed = 7;
  Runtime rt(o);
  rt.AddSystem(MakePhysicsWorld());
  auto audio = LoopbackAudio::Open(rt, kRate);
  ASSERT_NE(audio, nullptr);
  LoopbackAudio& loopback = *audio;
  rt.AddSystem(std::move(audio));
  RegisterContent(rt);
  VariablesGlobales::coche_seleccionado = 8;  // the turbo: whistle and pops in the mix

  rt.LoadSceneNow(kFirstScene);
  VariablesGlobales::SetCircuitoActual(0);
  VariablesGlobales::CargarCircuitoSeleccionado();
  rt.Frame();
  const std::string scene(VariablesGlobales::NombreEscenaCircuito(0));
  ASSERT_EQ(rt.active_scene(), scene);
  std::string file = scene;
  std::transform(file.begin(), file.end(), file.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const TrackLoad track = LoadTrack(ContentPath("tracks/" + file + ".json"));
  ASSERT_TRUE(track.error.empty()) << track.error;
  rt.AddSystem(std::make_unique<Autopilot>(rt, TrackPath(track.track), track.track.limits, track.track.width));

  loopback.ClearMix();
  rt.RunFrames(60 * 120);
  ASSERT_EQ(rt.active_scene(), scene) << "still racing";
  const std::vector<float>& mix = loopback.mix();
  MaybeWrite(mix, "race_mix.wav");

  // From two seconds in: the engine starts a second after the car.
  const Figures f = Measure(mix, 2 * kRate);
  Report("race_mix", f);
  EXPECT_EQ(f.clipped, 0u);
  EXPECT_LT(f.peak, 0.99f);
  EXPECT_GT(f.rms_db, -30.0);
  EXPECT_LT(f.rms_db, -8.0);
  EXPECT_GT(f.quietest_db, -45.0) << "the engine is heard all the time";
  VariablesGlobales::coche_seleccionado = coche;
}

struct Piece {
  std::string_view clip;
  float volume;  // as its scene plays it
  double seconds;
  const char* file;
};

TEST(RaceMix, TheMusicSoundsCleanAndLoopsWithoutAGap) {
  RegisterGameSounds();
  const Piece pieces[] = {
      {kMenuMusicClip, 0.5f, kMenuMusic.seconds(), "menu_music.wav"},
      {kRaceMusicClip, 0.4f, kRaceMusic.seconds(), "race_music.wav"},
  };
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.clip);
    Runtime rt;
    auto audio = LoopbackAudio::Open(rt, kRate);
    ASSERT_NE(audio, nullptr);
    LoopbackAudio& loopback = *audio;
    rt.AddSystem(std::move(audio));
    SoundSource& s = rt.CreateObject("Musica").AddScript<SoundSource>();
    s.clip = std::string(p.clip);
    s.spatial = false;
    s.loop = true;
    s.volume = p.volume;
    s.Play();
    // Twice round, so the seam is heard too.
    rt.RunFrames(static_cast<int>(std::ceil(2.0 * p.seconds * 60.0)));
    MaybeWrite(loopback.mix(), p.file);
    const Figures f = Measure(loopback.mix());
    Report(p.file, f);
    EXPECT_EQ(f.clipped, 0u);
    EXPECT_GT(f.rms_db, -35.0);
    EXPECT_LT(f.rms_db, -10.0);
    EXPECT_GT(f.quietest_db, -40.0) << "no gap, at the seam or anywhere";
  }
}

}  // namespace
}  // namespace rc
