// The player's engine as heard through the sound device: as the car revs the
// sound rises with the revolutions, and the pause silences it.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/sounds/game_sounds.h"
#include "effects/control_sonidos_player.h"
#include "platform/audio.h"
#include "platform/audio_device.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "race/gestionar_salida.h"
#include "state/variables_globales.h"
#include "tests/audio/mix_measure.h"
#include "vehicle/rpm.h"

namespace rc {
namespace {

constexpr int kRate = 44100;

struct EngineHeard : ::testing::Test {
  std::unique_ptr<Runtime> runtime;
  LoopbackAudio* loopback = nullptr;
  RPM* rpm = nullptr;
  SoundSource* motor = nullptr;
  int coche_guardado = VariablesGlobales::coche_seleccionado;

  EngineHeard() { RegisterGameSounds(); }
  ~EngineHeard() override {
    VariablesGlobales::coche_seleccionado = coche_guardado;
    SetListenerVolume(1.0f);
  }

  // The car with its five sound objects, and the chase camera 5 m behind.
  void Build(int coche) {
    runtime.reset();
    runtime = std::make_unique<Runtime>();
    Runtime& rt = *runtime;
    auto audio = LoopbackAudio::Open(rt, kRate);
    loopback = audio.get();
    ASSERT_NE(loopback, nullptr) << "no loopback sound device";
    rt.AddSystem(std::move(audio));
    VariablesGlobales::coche_seleccionado = coche;
    rt.BeginBuild();
    auto& salida = rt.CreateObject("GameLogic").AddScript<GestionarSalida>();
    Object& car = rt.CreateObject("Coche");
    const std::pair<std::string_view, std::string_view> sounds[] = {
        {ControlSonidosPlayer::kObjetoMotor, kEngineClips[0]},
        {ControlSonidosPlayer::kObjetoMotorRalenti, kIdleClip},
        {ControlSonidosPlayer::kObjetoGravilla, kGravelClip},
        {ControlSonidosPlayer::kObjetoDerrape, kSkidClip},
        {ControlSonidosPlayer::kObjetoImpacto, kImpactClip},
    };
    for (const auto& [name, clip] : sounds) {
      auto& s = rt.CreateObject(std::string(name), &car).AddScript<SoundSource>();
      s.clip = std::string(clip);
      if (name == ControlSonidosPlayer::kObjetoMotor) {
        s.loop = true;
        motor = &s;
      }
    }
    rpm = &car.AddScript<RPM>();
    rpm->rpm_modo_0 = rpm->rpm_modo_1 = false;  // the test sets the revolutions
    car.AddScript<ControlSonidosPlayer>();
    Object& cam = rt.CreateObject("CamaraExterior");
    cam.set_position(Vec3(0.0f, 1.5f, -5.0f));
    cam.LookAt(Vec3(0.0f));
    cam.AddScript<ViewCamera>();
    rt.EndBuild();
    salida.set_enabled(false);
    salida.salida_permitida = true;  // racing: no start-line revving
    rpm->rpm = 1000.0f;
    rt.RunFrames(75);  // the engine starts a second after the car
    ASSERT_TRUE(motor->playing());
  }

  // The mix over `seconds` at these revolutions, after a moment to settle.
  std::vector<float> At(float revoluciones, float seconds) {
    rpm->rpm = revoluciones;
    runtime->RunFrames(6);
    loopback->ClearMix();
    runtime->RunFrames(static_cast<int>(seconds * 60.0f));
    return loopback->MonoMix();
  }
};

TEST_F(EngineHeard, TheSoundRisesWithTheRevolutions) {
  for (int coche : {0, 8}) {  // a four-cylinder and the turbo
    SCOPED_TRACE(coche);
    Build(coche);
    std::vector<double> centroid, dominant;
    const float revs[] = {1500.0f, 3000.0f, 4500.0f, 6000.0f, 7500.0f};
    for (float r : revs) {
      const auto mix = At(r, 0.5f);
      ASSERT_GT(measure::Rms(mix), 0.01) << r << " rpm: the engine is heard";
      // Averaged over overlapping windows of the half second.
      double c = 0.0, d = 0.0;
      int windows = 0;
      for (std::size_t from = 0; from + 8192 <= mix.size(); from += 4096, ++windows) {
        c += measure::SpectralCentroid(mix, kRate, from, 8192);
        d += measure::DominantFrequency(mix, kRate, from, 8192);
      }
      c /= windows;
      d /= windows;
      centroid.push_back(c);
      dominant.push_back(d);
      RecordProperty("car" + std::to_string(coche) + "_at_" + std::to_string(static_cast<int>(r)) + "rpm",
                     fmt::format("centroid {:.0f} Hz, strongest {:.0f} Hz", c, d));
    }
    for (std::size_t i = 1; i < centroid.size(); ++i) {
      EXPECT_GT(centroid[i], centroid[i - 1] * 1.1) << revs[i] << " rpm against " << revs[i - 1];
    }
    // The pitch is revolutions / 6000, so the spectrum scales with it.
    EXPECT_NEAR(centroid[3] / centroid[0], 4.0, 1.0);
    EXPECT_NEAR(dominant[3] / dominant[0], 4.0, 0.5);
    EXPECT_NEAR(dominant[4] / dominant[0], 5.0, 0.6);
  }
}

TEST_F(EngineHeard, ThePauseSilencesTheEngineAndContinuingBringsItBack) {
  Build(0);
  const double racing = measure::Rms(At(5000.0f, 0.5f));
  ASSERT_GT(racing, 0.01);
  SetListenerVolume(0.0f);
  EXPECT_LT(measure::Peak(At(5000.0f, 0.5f)), 1e-4f);
  SetListenerVolume(1.0f);
  EXPECT_NEAR(measure::Rms(At(5000.0f, 0.5f)) / racing, 1.0, 0.25);
}

}  // namespace
}  // namespace rc
