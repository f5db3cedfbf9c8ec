// The game's scenes carry their music: the start-up scene the menu music,
// which plays on muted through a race; a circuit its race music, which
// fades in after the start, and the sound switches beside the controls.
#include <gtest/gtest.h>

#include "content/content.h"
#include "content/sounds/music.h"
#include "effects/control_sonidos_player.h"
#include "effects/gestion_sonidos_escena.h"
#include "effects/musica_fondo.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

TEST(SceneSounds, MenuMusicPlaysOnMutedThroughARaceWhoseOwnMusicWaitsForItsSwitch) {
  const bool flag = VariablesGlobales::reproducir_musica_menus;
  VariablesGlobales::reproducir_musica_menus = true;
  Runtime rt;
  rt.AddSystem(MakePhysicsWorld());
  rt.AddSystem(MakeHeadlessAudio(rt));
  RegisterContent(rt);

  rt.LoadSceneNow(kFirstScene);
  rt.RunFrames(60);
  ObjectRef menu = rt.FindByTag(MusicaFondo::kTag);
  ASSERT_TRUE(menu);
  SoundSource* menu_music = menu->GetScript<SoundSource>().get();
  ASSERT_NE(menu_music, nullptr);
  EXPECT_EQ(menu_music->clip, kMenuMusicClip);
  EXPECT_TRUE(menu_music->playing());
  EXPECT_FALSE(menu_music->mute);

  VariablesGlobales::SetCircuitoActual(0);
  VariablesGlobales::CargarCircuitoSeleccionado();
  rt.Frame();
  ASSERT_EQ(rt.active_scene(), VariablesGlobales::NombreEscenaCircuito(0));
  rt.Frame();
  EXPECT_EQ(rt.FindAllByTag(MusicaFondo::kTag).size(), 1u);
  EXPECT_TRUE(menu_music->playing());
  EXPECT_TRUE(menu_music->mute) << "the race director lowers the menus' flag";

  // The race starts without its music: the pause menu switches it off at its
  // first frame, and its switch brings it in.
  EXPECT_FALSE(rt.Find("MusicaCarrera")) << "inactive";
  ObjectRef controles = rt.Find("Controles");
  ASSERT_TRUE(controles);
  GestionSonidosEscena* switches = controles->GetScript<GestionSonidosEscena>().get();
  ASSERT_NE(switches, nullptr);
  EXPECT_FALSE(switches->GetMusicaActivada());
  Object* race = switches->musica_fondo.get();
  ASSERT_NE(race, nullptr);
  EXPECT_EQ(race->name(), "MusicaCarrera");
  SoundSource* race_music = race->GetScript<SoundSource>().get();
  ASSERT_NE(race_music, nullptr);
  EXPECT_EQ(race_music->clip, kRaceMusicClip);
  rt.RunFrames(120);
  EXPECT_FALSE(race_music->playing());
  switches->ActivarMusica();
  rt.RunFrames(120);
  EXPECT_TRUE(race_music->playing());
  EXPECT_NEAR(race_music->volume, 0.4f, 0.02f) << "heard at its own volume";

  ObjectRef player = rt.FindByTag("Player");
  ASSERT_TRUE(player);
  EXPECT_EQ(switches->script_control_sonidos_player.get(), player->GetScript<ControlSonidosPlayer>().get());

  switches->DesactivarMusica();
  EXPECT_FALSE(race_music->playing());
  switches->DesactivarSonidosFX();
  const ObjectRef engine = player->FindDescendant(ControlSonidosPlayer::kObjetoMotor);
  ASSERT_TRUE(engine);
  EXPECT_FALSE(engine->active_in_hierarchy());
  VariablesGlobales::reproducir_musica_menus = flag;
}

}  // namespace
}  // namespace rc
