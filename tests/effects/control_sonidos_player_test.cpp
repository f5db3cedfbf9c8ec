// The player car's sounds: the engine clip of each car, the set-up of the
// five sources, the engine's delayed start at 5 s, the start-line revving,
// the pitch from the revolutions, the impact one-shot and the sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/sounds/game_sounds.h"
#include "effects/control_sonidos_player.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "race/gestionar_salida.h"
#include "state/variables_globales.h"
#include "vehicle/rpm.h"

namespace rc {
namespace {

// Builds a car with five sound sources and checks what ControlSonidosPlayer does with them as
// frames pass, as the revolutions change and as the sounds are switched off and on. EscenaSonidos
// registers the clips when it is made; Construir then builds the scene, after which a test sets
// the revolutions and the start by hand and steps frames of a fixed length. The runtime has no
// audio system, so a playing position moves when a script or the test sets it and not by itself.
// That makes the engine's jumps visible and exact.
constexpr const char* kClipEscena = "PruebasSonidos/MotorDeEscena";
constexpr const char* kClipCorto = "PruebasSonidos/Corto";

// Makes a clip of one constant level, counted at 22050 samples a second, so 8 s are 176400
// samples. The content does not matter, the length does: the scene's engine clip must reach beyond
// the 5 s mark.
void RegistrarClip(const char* path, float segundos) {
  auto clip = std::make_shared<SoundClip>();
  clip->path = path;
  clip->samples.assign(static_cast<std::size_t>(segundos * 22050.0f), SoundClip::ToPcm(0.2f));
  RegisterClip(clip);
}

// A car with its five sound objects and a "GameLogic" whose start the test gives.
struct EscenaSonidos {
  Runtime rt;
  // Read when the scene is made, before Construir changes the global, so that the destructor can
  // put it back. This also holds for a second scene inside one test.
  int coche_guardado = VariablesGlobales::coche_seleccionado;
  // These pointers refer to scripts owned by rt and are null until Construir has run.
  GestionarSalida* salida = nullptr;
  RPM* rpm = nullptr;
  ControlSonidosPlayer* sonidos = nullptr;
  SoundSource *motor = nullptr, *ralenti = nullptr, *gravilla = nullptr, *derrape = nullptr, *impacto = nullptr;

  EscenaSonidos() {
    RegisterGameSounds();
    RegistrarClip(kClipEscena, 8.0f);
    RegistrarClip(kClipCorto, 1.0f);
  }
  ~EscenaSonidos() { VariablesGlobales::coche_seleccionado = coche_guardado; }

  // Creates the source on a child object of the car. The tests never hand the sources to the
  // controller, so the object's name and its place under the car have to be right for it to pick
  // them up.
  SoundSource& Fuente(Object& coche, std::string_view nombre, std::string clip) {
    SoundSource& s = rt.CreateObject(std::string(nombre), &coche).AddScript<SoundSource>();
    s.clip = std::move(clip);
    return s;
  }

  // Builds the scene for one car. The chosen car must be set before EndBuild, because the engine
  // clip is picked while the scene starts; the fixed seed and frame length make the random revving
  // repeatable.
  void Construir(int coche_elegido, float frame = 1.0f / 60.0f) {
    VariablesGlobales::coche_seleccionado = coche_elegido;
    rt.Seed(7);
    rt.set_frame_time(frame);
    rt.BeginBuild();
    salida = &rt.CreateObject("GameLogic").AddScript<GestionarSalida>();
    Object& coche = rt.CreateObject("Coche");
    motor = &Fuente(coche, ControlSonidosPlayer::kObjetoMotor, kClipEscena);
    motor->loop = true;
    ralenti = &Fuente(coche, ControlSonidosPlayer::kObjetoMotorRalenti, std::string(kIdleClip));
    ralenti->volume = 0.33f;
    gravilla = &Fuente(coche, ControlSonidosPlayer::kObjetoGravilla, std::string(kGravelClip));
    derrape = &Fuente(coche, ControlSonidosPlayer::kObjetoDerrape, std::string(kSkidClip));
    impacto = &Fuente(coche, ControlSonidosPlayer::kObjetoImpacto, std::string(kImpactClip));
    rpm = &coche.AddScript<RPM>();
    rpm->rpm_modo_0 = rpm->rpm_modo_1 = false;  // the test sets the revolutions
    sonidos = &coche.AddScript<ControlSonidosPlayer>();
    rt.EndBuild();
    // Disabled after the build, so that it exists for the controller to find but cannot open the
    // start on its own.
    salida->set_enabled(false);  // the test gives the start
  }

  // The frames in `segundos` at which the engine jumped back to the 5 s mark.
  std::vector<float> SaltosEn(float segundos) {
    std::vector<float> saltos;
    const float fin = TimeSinceStart() + segundos;
    while (TimeSinceStart() < fin) {
      // The position is parked at 7 s before each frame, so a reading of 5 s afterwards can only
      // come from a jump in that frame. Comparing floats exactly is sound here because the
      // constant is stored and read back unchanged.
      motor->set_time(7.0f);
      rt.Frame();
      if (motor->time() == ControlSonidosPlayer::kPosicionRevolucion) saltos.push_back(TimeSinceStart());
    }
    return saltos;
  }
};

// The scene is a separate base and not part of the fixture, which lets a test create a second one
// beside its own.
struct ControlSonidosTest : ::testing::Test, EscenaSonidos {};

// The pair holds the car number and the index of its clip in kEngineClips.
class ClipMotorPorCoche : public ControlSonidosTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(ClipMotorPorCoche, CargaElClipDeSuFamilia) {
  const auto [coche, familia] = GetParam();
  Construir(coche);
  // The source was built with the scene's clip, so a match shows that it was replaced.
  EXPECT_EQ(motor->clip, kEngineClips[static_cast<std::size_t>(familia)]);
}

// Several cars share a clip: 0, 10, 12 and 13 use the first, for example.
INSTANTIATE_TEST_SUITE_P(CatorceCoches, ClipMotorPorCoche,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 1}, std::pair{3, 2},
                                           std::pair{4, 2}, std::pair{5, 4}, std::pair{6, 3}, std::pair{7, 1},
                                           std::pair{8, 4}, std::pair{9, 2}, std::pair{10, 0}, std::pair{11, 3},
                                           std::pair{12, 0}, std::pair{13, 0}),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& i) {
                           // Names must be unique and free of punctuation; the car number alone is
                           // enough, as no car is listed twice.
                           return "Coche" + std::to_string(i.param.first);
                         });

TEST_F(ControlSonidosTest, FueraDeLosCatorceCochesQuedaElClipDeLaEscena) {
  // The two neighbours of the valid range 0 to 13. The empty answer means no replacement, which
  // the scene built below confirms.
  for (int coche : {-1, 14}) {
    EXPECT_EQ(ControlSonidosPlayer::ClipMotor(coche), "") << coche;
  }
  Construir(14);
  EXPECT_EQ(motor->clip, kClipEscena);
}

TEST_F(ControlSonidosTest, LosClipsDeMotorExistenYDuranMasDeCincoSegundos) {
  for (int coche = 0; coche < 14; ++coche) {
    const auto clip = FindClip(ControlSonidosPlayer::ClipMotor(coche));
    ASSERT_NE(clip, nullptr) << coche;
    // The engine starts and revs from the 5 s mark, so a shorter clip would have nothing to play
    // there.
    EXPECT_GT(clip->length(), ControlSonidosPlayer::kPosicionRevolucion) << coche;
  }
}

TEST_F(ControlSonidosTest, PreparaLasFuentesAlCrearse) {
  Construir(3);
  EXPECT_EQ(sonidos->sonido_motor.get(), motor);
  EXPECT_EQ(sonidos->sonido_motor_ralenti.get(), ralenti);
  EXPECT_EQ(sonidos->sonido_gravilla.get(), gravilla);
  EXPECT_EQ(sonidos->sonido_derrape.get(), derrape);
  EXPECT_EQ(sonidos->sonido_impacto.get(), impacto);
  EXPECT_EQ(sonidos->script_gestionar_salida.get(), salida);
  EXPECT_EQ(sonidos->script_rpm.get(), rpm);
  // Gravel and skid run from the beginning in silence, so that unmuting is enough to hear them.
  for (SoundSource* s : {gravilla, derrape}) {
    EXPECT_TRUE(s->mute);
    EXPECT_TRUE(s->loop);
    EXPECT_TRUE(s->playing());
    EXPECT_EQ(s->rolloff, SoundSource::Rolloff::kLinear);  // fades out within its distance
  }
  EXPECT_FLOAT_EQ(gravilla->volume, 0.1f);
  EXPECT_FLOAT_EQ(derrape->volume, 0.6f);
  EXPECT_FLOAT_EQ(impacto->pitch, 0.5f);
  EXPECT_FLOAT_EQ(impacto->volume, 0.5f);
  EXPECT_FALSE(impacto->playing());
  EXPECT_FLOAT_EQ(ralenti->volume, 0.33f);  // the scene's settings
}

TEST_F(ControlSonidosTest, ElMotorArrancaUnSegundoDespuesDesdeLosCincoSegundos) {
  Construir(0, 0.25f);
  // Set after the build, so the check below shows that the volume is applied on a frame and not
  // just at the start.
  sonidos->volumen = 0.7f;
  rt.Frame();
  EXPECT_FLOAT_EQ(motor->volume, 0.7f);
  EXPECT_FALSE(motor->playing());
  rt.Frame();
  rt.Frame();  // 0.75 s
  EXPECT_FALSE(motor->playing());
  // The delay of one second ends between the two checks, at 0.75 s and 1.25 s. Quarter seconds add
  // up exactly in binary, so no rounding disturbs the count.
  rt.Frame();
  rt.Frame();  // 1.25 s
  EXPECT_TRUE(motor->playing());
  EXPECT_FLOAT_EQ(motor->time(), 5.0f);  // no audio system here, so the position stays
}

TEST_F(ControlSonidosTest, RevolucionaEnLaSalidaCadaTresACincoDecimas) {
  Construir(0);
  rt.Frame();
  rpm->rpm = 2500.0f;
  const std::vector<float> saltos = SaltosEn(4.0f);
  ASSERT_GE(saltos.size(), 8u);
  // Both start outside the possible gaps, so the first gap replaces each of them.
  float menor = 1.0f, mayor = 0.0f;
  for (std::size_t i = 1; i < saltos.size(); ++i) {
    const float d = saltos[i] - saltos[i - 1];
    EXPECT_GT(d, 0.3f - 1e-4f);
    // A drawn moment is noticed on the next frame, so a gap may exceed 0.5 s by one frame: a draw
    // of 0.41 s shows up after 25 frames, at about 0.417 s. The 1e-4 covers float rounding.
    EXPECT_LE(d, 0.5f + 1.0f / 60.0f + 1e-4f);
    menor = std::min(menor, d);
    mayor = std::max(mayor, d);
  }
  EXPECT_GT(mayor - menor, 0.05f);  // drawn, not fixed
}

TEST_F(ControlSonidosTest, LaMismaSemillaRepiteLasRevoluciones) {
  Construir(0);
  rt.Frame();
  rpm->rpm = 2500.0f;
  const std::vector<float> primera = SaltosEn(3.0f);

  EscenaSonidos segunda;
  segunda.Construir(0);
  segunda.rt.Frame();
  segunda.rpm->rpm = 2500.0f;
  // Exact equality is possible because both scenes use the same seed and frame length and take the
  // same steps, down to the frame run before the revolutions are set.
  EXPECT_EQ(segunda.SaltosEn(3.0f), primera);
}

TEST_F(ControlSonidosTest, SinRevolucionarPorDebajoDe2000NiTrasLaSalida) {
  Construir(0);
  rt.Frame();
  rpm->rpm = 1500.0f;
  // One second is long enough to prove silence, since jumps are at most about 0.52 s apart while
  // the engine revs.
  EXPECT_TRUE(SaltosEn(1.0f).empty());
  rpm->rpm = 2500.0f;
  salida->salida_permitida = true;
  EXPECT_TRUE(SaltosEn(1.0f).empty());
}

TEST_F(ControlSonidosTest, ElTonoSigueLasRevoluciones) {
  Construir(0);
  rt.Frame();
  struct Caso {
    float rpm, pitch;
  };
  // The pitch is the size of the revolutions over 6000: 12000 would give 2 and is held at 1.5,
  // while -3000 gives 0.5 because the sign is dropped.
  for (const Caso c : {Caso{1000.0f, 1000.0f / 6000.0f}, Caso{6000.0f, 1.0f}, Caso{8000.0f, 8000.0f / 6000.0f},
                       Caso{12000.0f, 1.5f}, Caso{-3000.0f, 0.5f}, Caso{0.0f, 0.0f}}) {
    rpm->rpm = c.rpm;
    rt.Frame();
    EXPECT_NEAR(motor->pitch, c.pitch, 1e-5f) << c.rpm;
  }
  // With a lower limit of 0.3 the 0.167 that 1000 revolutions give is raised to the limit.
  sonidos->min_pitch = 0.3f;
  rpm->rpm = 1000.0f;
  rt.Frame();
  EXPECT_FLOAT_EQ(motor->pitch, 0.3f);
}

TEST_F(ControlSonidosTest, ElImpactoSuenaUnaVezSoloConLosSonidosEncendidos) {
  Construir(0);
  rt.Frame();
  sonidos->EfectoSonidoImpacto();
  ASSERT_EQ(impacto->one_shot_count(), 1u);
  EXPECT_EQ(impacto->one_shots().back().clip, kImpactClip);
  // The one-shot is asked for at full volume; the source's own 0.5 is a separate setting.
  EXPECT_FLOAT_EQ(impacto->one_shots().back().volume, 1.0f);

  sonidos->ActivarEfectos(false);
  for (SoundSource* s : {motor, ralenti, gravilla, derrape, impacto}) EXPECT_FALSE(s->object().active_self());
  // With the sounds off, both calls must have no effect: the count stays at 1 and the gravel does
  // not start.
  sonidos->EfectoSonidoImpacto();
  sonidos->SetMuteSonidoGravilla(false);
  EXPECT_EQ(impacto->one_shot_count(), 1u);
  EXPECT_FALSE(gravilla->playing());
}

TEST_F(ControlSonidosTest, EncenderLosSonidosLosReiniciaDesdeElPrincipio) {
  Construir(0, 0.25f);
  // Six frames make 1.5 s, past the delayed start, so the engine stands at 5 s and the gravel is
  // moved to 0.5 s. Positions of 0 afterwards therefore show a restart and not a resume.
  for (int i = 0; i < 6; ++i) rt.Frame();
  gravilla->set_time(0.5f);
  sonidos->ActivarEfectos(false);
  sonidos->ActivarEfectos(true);
  for (SoundSource* s : {motor, ralenti, gravilla, derrape, impacto}) {
    EXPECT_TRUE(s->object().active_self());
    EXPECT_TRUE(s->playing()) << s->object().name();
    EXPECT_FLOAT_EQ(s->time(), 0.0f) << s->object().name();
  }
  sonidos->EfectoSonidoImpacto();
  EXPECT_EQ(impacto->one_shot_count(), 1u);
}

TEST_F(ControlSonidosTest, SilenciarGravillaYDerrape) {
  Construir(0);
  sonidos->SetMuteSonidoGravilla(false);
  sonidos->SetMuteSonidoDerrape(false);
  EXPECT_FALSE(gravilla->mute);
  EXPECT_FALSE(derrape->mute);
  // Muting one again must leave the other as it was.
  sonidos->SetMuteSonidoDerrape(true);
  EXPECT_TRUE(derrape->mute);
  EXPECT_FALSE(gravilla->mute);
}

}  // namespace
}  // namespace rc
