// Scene music and the sound switches: the menu music that outlives the
// scenes and gives way to nothing new, a scene's music that waits and fades
// in, and the race's switches for music and car sounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/sounds/game_sounds.h"
#include "effects/control_sonidos_player.h"
#include "effects/gestion_sonidos_escena.h"
#include "effects/musica_escena.h"
#include "effects/musica_fondo.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

constexpr float kFrame = 1.0f / 64.0f;  // exact in binary

// Registers a clip of constant level, 22050 samples for each second asked for, so 20 s gives
// 441000 samples. The lengths matter to the tests that read time(): the menu clip is far longer
// than the 2.5 s it is followed for, so its position does not wrap.
void RegistrarClip(const char* path, float seconds) {
  auto clip = std::make_shared<SoundClip>();
  clip->path = path;
  clip->samples.assign(static_cast<std::size_t>(seconds * 22050.0f), SoundClip::ToPcm(0.2f));
  RegisterClip(clip);
}

struct MusicaTest : ::testing::Test {
  MusicaTest() {
    RuntimeOptions o;
    o.frame_time = kFrame;
    rt = std::make_unique<Runtime>(o);
    rt->AddSystem(MakeHeadlessAudio(*rt));
    RegistrarClip("PruebasMusica/Menu", 20.0f);
    RegistrarClip("PruebasMusica/Carrera", 10.0f);
    RegistrarClip("PruebasMusica/Efecto", 4.0f);
  }
  // The flag is a static that outlives the test, so the value read before the constructor body ran
  // is put back for the tests that follow.
  ~MusicaTest() override { VariablesGlobales::reproducir_musica_menus = bandera_guardada; }

  // The cast drops a part frame: 1.98 s is 126.72 frames and runs 126, while 0.5 s is exactly 32.
  // Spans that are multiples of 1/64 s lose nothing, because kFrame is exact.
  void Seconds(float s) { rt->RunFrames(static_cast<int>(s / kFrame)); }

  std::unique_ptr<Runtime> rt;
  bool bandera_guardada = VariablesGlobales::reproducir_musica_menus;
};

// --- menu music

struct MusicaFondoTest : MusicaTest {
  // The menu builds a new music object at each load and gives it no SoundSource, so the script has
  // to add its own. The race scene has no music at all, so what is found there has come through
  // from the menu.
  MusicaFondoTest() {
    rt->RegisterScene("Menu", [](Runtime& r) {
      Object& o = r.CreateObject("MusicaFondo");
      o.set_tag(std::string(MusicaFondo::kTag));
      o.AddScript<MusicaFondo>().sound_clip = "PruebasMusica/Menu";
    });
    rt->RegisterScene("Carrera", [](Runtime& r) { r.CreateObject("Coche"); });
  }
  // Returns null unless exactly one object carries the tag, so a non-null result also proves that
  // no second music object is alive.
  SoundSource* Musica() {
    auto all = rt->FindAllByTag(MusicaFondo::kTag);
    return all.size() == 1 ? all[0]->GetScript<SoundSource>().get() : nullptr;
  }
};

TEST_F(MusicaFondoTest, PlaysItsLoopAtHalfVolumeOnASourceOfItsOwn) {
  VariablesGlobales::reproducir_musica_menus = true;
  rt->LoadSceneNow("Menu");
  Seconds(1.0f);
  SoundSource* s = Musica();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->clip, "PruebasMusica/Menu");
  EXPECT_TRUE(s->playing());
  EXPECT_TRUE(s->loop);
  EXPECT_FLOAT_EQ(s->volume, 0.5f);
  EXPECT_FALSE(s->mute);
  EXPECT_FALSE(s->spatial);
}

TEST_F(MusicaFondoTest, OutlivesTheRaceMutedAndTheMenuDoesNotBringASecond) {
  VariablesGlobales::reproducir_musica_menus = true;
  rt->LoadSceneNow("Menu");
  Seconds(1.0f);
  SoundSource* s = Musica();
  ASSERT_NE(s, nullptr);

  VariablesGlobales::reproducir_musica_menus = false;  // the race director clears it
  rt->LoadSceneNow("Carrera");
  Seconds(1.0f);
  ASSERT_EQ(Musica(), s);
  EXPECT_TRUE(s->playing());
  EXPECT_TRUE(s->mute);

  VariablesGlobales::reproducir_musica_menus = true;  // the end of the race sets it again
  rt->LoadSceneNow("Menu");
  Seconds(0.5f);
  ASSERT_EQ(Musica(), s) << "the newcomer gives way";
  EXPECT_FALSE(s->mute);
  // 1 s in the menu, 1 s muted in the race and 0.5 s back in the menu make 2.5 s. A restart would
  // read 0.5, and a pause during the race 1.5.
  EXPECT_NEAR(s->time(), 2.5f, 0.05f) << "the music goes on from where it was";
}

// --- a scene's music

TEST_F(MusicaTest, SceneMusicWaitsThenFadesIn) {
  Object& o = rt->CreateObject("MusicaCarrera");
  SoundSource& s = o.AddScript<SoundSource>();
  s.clip = "PruebasMusica/Carrera";
  s.loop = true;
  MusicaEscena& m = o.AddScript<MusicaEscena>();
  m.retardo_desde_inicio_escena = 2.0f;
  m.volumen_inicio = 0.2f;
  m.volumen_final = 0.8f;

  // Runs 126 frames, 1.97 s, just short of the 2 s delay. The next call adds 3 frames and reaches
  // 2.016 s, just past it.
  Seconds(1.98f);
  EXPECT_FALSE(s.playing());
  EXPECT_FALSE(m.audio_iniciado);
  Seconds(0.05f);
  EXPECT_TRUE(s.playing());
  EXPECT_TRUE(m.audio_iniciado);
  EXPECT_NEAR(s.volume, 0.2f, 0.05f);
  float reached_at = -1.0f;
  for (int i = 0; i < 128 && reached_at < 0.0f; ++i) {
    rt->Frame();
    // Notes the first frame at the final volume. If none comes within 128 frames, 2 s, reached_at
    // stays at -1 and the check below fails.
    if (s.volume >= 0.8f) reached_at = TimeSinceStart();
  }
  // The volume climbs by 1 for each second, so going from 0.2 to 0.8 takes 0.6 s after the 2 s
  // delay.
  EXPECT_NEAR(reached_at, 2.6f, 0.05f);
  Seconds(0.5f);
  // The last step may pass 0.8 by up to one frame's rise, 1/64, so the bound allows for it and for
  // a little rounding.
  EXPECT_LT(s.volume, 0.8f + kFrame + 1e-4f) << "the fade stops at the final volume";

  // The fade counts game time: it holds while the game is paused.
  Object& o2 = rt->CreateObject("Otra");
  SoundSource& s2 = o2.AddScript<SoundSource>();
  s2.clip = "PruebasMusica/Carrera";
  MusicaEscena& m2 = o2.AddScript<MusicaEscena>();
  m2.volumen_inicio = 0.1f;
  m2.volumen_final = 1.0f;
  rt->Frame();
  rt->Frame();
  const float v = s2.volume;
  rt->set_time_scale(0.0f);
  // These 32 frames would add 0.5 to the volume if the fade went on, still below the final 1.0, so
  // the comparison would notice.
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(s2.volume, v);
}

// --- the race's switches

struct SwitchesTest : MusicaTest {
  SwitchesTest() {
    RegisterGameSounds();  // the engine takes the clip of the chosen car
    // The scene is put together as a whole before EndBuild: fields such as play_on_create and
    // musica_fondo are filled in after AddScript and have to be set before the scripts start to
    // use them.
    rt->BeginBuild();
    Object& car = rt->CreateObject("Coche");
    car.set_tag("Player");
    // The tests depend on this order: sounds.front() is the engine and sounds.back() the impact.
    // The names must match the constants, which is how ControlSonidosPlayer can find its sources
    // under the car.
    for (auto name : {ControlSonidosPlayer::kObjetoMotor, ControlSonidosPlayer::kObjetoMotorRalenti,
                      ControlSonidosPlayer::kObjetoGravilla, ControlSonidosPlayer::kObjetoDerrape,
                      ControlSonidosPlayer::kObjetoImpacto}) {
      SoundSource& s = rt->CreateObject(std::string(name), &car).AddScript<SoundSource>();
      s.clip = "PruebasMusica/Efecto";
      s.loop = true;
      sounds.push_back(&s);
    }
    car_sounds = &car.AddScript<ControlSonidosPlayer>();
    Object& musica = rt->CreateObject("MusicaCarrera");
    music = &musica.AddScript<SoundSource>();
    music->clip = "PruebasMusica/Carrera";
    music->loop = true;
    music->play_on_create = true;
    switches = &rt->CreateObject("Controles").AddScript<GestionSonidosEscena>();
    switches->musica_fondo = musica.ref();
    rt->EndBuild();
    Seconds(2.0f);
    EXPECT_TRUE(sounds.front()->playing()) << "the engine has started";
  }
  std::vector<SoundSource*> sounds;
  ControlSonidosPlayer* car_sounds = nullptr;
  SoundSource* music = nullptr;
  GestionSonidosEscena* switches = nullptr;
};

TEST_F(SwitchesTest, MusicSwitchesOffAndBackOnFromTheStart) {
  // This is the state of the switch, not of the source: the music has play_on_create, and the
  // effects test finds it playing without ActivarMusica having been called.
  EXPECT_FALSE(switches->GetMusicaActivada()) << "every race starts with music off";
  EXPECT_TRUE(switches->GetEfectosActivados());
  EXPECT_EQ(switches->script_control_sonidos_player.get(), car_sounds);

  switches->DesactivarMusica();
  EXPECT_FALSE(switches->GetMusicaActivada());
  EXPECT_FALSE(music->object().active_self());
  EXPECT_FALSE(music->playing());
  Seconds(0.5f);

  switches->ActivarMusica();
  EXPECT_TRUE(switches->GetMusicaActivada());
  EXPECT_TRUE(music->playing());
  EXPECT_FLOAT_EQ(music->time(), 0.0f);
  // Moves the position off zero, so that the next check can tell a restart from a call that did
  // nothing.
  Seconds(0.5f);
  switches->ActivarMusica();  // switched on while on: from the start again
  EXPECT_FLOAT_EQ(music->time(), 0.0f);
  EXPECT_TRUE(music->playing());
}

TEST_F(SwitchesTest, EffectsSwitchOffSilencesTheCarAndOnRestartsAllFive) {
  switches->DesactivarSonidosFX();
  EXPECT_FALSE(switches->GetEfectosActivados());
  for (SoundSource* s : sounds) {
    EXPECT_FALSE(s->object().active_self()) << s->object().name();
    EXPECT_FALSE(s->playing()) << s->object().name();
  }
  car_sounds->EfectoSonidoImpacto();
  EXPECT_TRUE(sounds.back()->voices().empty()) << "an impact while switched off plays nothing";
  EXPECT_TRUE(music->playing()) << "the music is not an effect";

  // Time passes while the sounds are off, and the checks after ActivarSonidosFX run before another
  // frame, so the exact zero is the restart itself.
  Seconds(0.5f);
  switches->ActivarSonidosFX();
  EXPECT_TRUE(switches->GetEfectosActivados());
  for (SoundSource* s : sounds) {
    EXPECT_TRUE(s->object().active_self()) << s->object().name();
    EXPECT_TRUE(s->playing()) << s->object().name();
    EXPECT_FLOAT_EQ(s->time(), 0.0f) << s->object().name();
  }
  car_sounds->EfectoSonidoImpacto();
  // voices() counts one-shots apart from the source's own loop: the loop is playing here as well,
  // yet the size is 1.
  EXPECT_EQ(sounds.back()->voices().size(), 1u);
}

}  // namespace
}  // namespace rc
