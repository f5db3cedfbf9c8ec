// The track pieces in the physics world: cars driven through checkpoint and
// limit volumes, and into a wall ring built from the game's own templates.
#include <gtest/gtest.h>

#include <string>

#include "content/cars/car_templates.h"
#include "content/track_templates.h"
#include "platform/game.h"
#include "platform/physics.h"
#include "race/game_logic.h"
#include "state/variables_globales.h"
#include "track/creador_muros.h"
#include "track/creador_muros_triggers.h"
#include "track/gestion_posicionadores.h"
#include "track/posicionador.h"

namespace rc {
namespace {

struct PistaFisicaTest : ::testing::Test {
  Runtime rt;
  GameLogic* director = nullptr;

  void SetUp() override {
    rt.AddSystem(MakePhysicsWorld());
    RegisterTrackTemplates(rt);
    rt.RegisterScene(GameLogic::kEscenaSiguiente, [](Runtime& r) { r.CreateObject("Interstitial"); });
    rt.RegisterScene("CIRCUITO", [this](Runtime& r) { director = &r.CreateObject("GameLogic").AddScript<GameLogic>(); });
    rt.LoadSceneNow("CIRCUITO");
    rt.Frame();
  }
  void TearDown() override { VariablesGlobales::descalificado = false; }

  // A car gliding along +z without gravity: the tag on the root, the body box
  // on "Carroceria", as the car templates build it.
  RigidBody& Coche(const std::string& tag, const Vec3& donde, float velocidad) {
    rt.BeginBuild();
    Object& raiz = rt.CreateObject(tag == "Player" ? "Coche_Rally_0" : "PlayerIA");
    raiz.set_tag(tag);
    raiz.set_layer(kCarLayer);
    raiz.set_position(donde);
    RigidBody& cuerpo = raiz.AddScript<RigidBody>();
    cuerpo.mass = 1000.0f;
    cuerpo.use_gravity = false;
    Object& caja = rt.CreateObject("Carroceria", &raiz);
    caja.set_layer(kCarLayer);
    caja.AddScript<BoxCollider>().size = Vec3(1.8f, 1.0f, 4.0f);
    rt.EndBuild();
    cuerpo.set_velocity(Vec3(0.0f, 0.0f, velocidad));
    return cuerpo;
  }

  // One car's chain of checkpoint volumes across the road at the given z.
  GestionPosicionadores& Cadena(const std::string& tag, std::initializer_list<float> zs) {
    rt.BeginBuild();
    Object& g = rt.CreateObject("Posicionadores_" + tag);
    GestionPosicionadores& cadena = g.AddScript<GestionPosicionadores>();
    for (float z : zs) {
      Object& o = rt.CreateObject("Posicionador", &g);
      o.set_layer(kTriggerLayer);
      o.set_position(Vec3(0.0f, 1.0f, z));
      BoxCollider& caja = o.AddScript<BoxCollider>();
      caja.is_trigger = true;
      caja.size = Vec3(20.0f, 4.0f, 1.0f);
      Posicionador& p = o.AddScript<Posicionador>();
      p.tag_coche = tag;
      p.script_gestion_posicionadores = g.GetScript<GestionPosicionadores>();
      if (!cadena.array_posicionadores.empty()) o.SetActive(false);
      cadena.array_posicionadores.push_back(o.ref());
    }
    rt.EndBuild();
    return cadena;
  }

  ObjectRef Punto(const Vec3& p) {
    Object& o = rt.CreateObject("PuntoMuro");
    o.set_position(p);
    return o.ref();
  }

  void Segundos(float s) { rt.RunFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(PistaFisicaTest, PlayerCountsItsCheckpointsAndIsDisqualifiedByALimitWallThatAnOpponentCrossedFirst) {
  Cadena("Player", {10.0f, 20.0f});
  Cadena("Player_IA_0", {12.0f, 22.0f});
  Object& limites = rt.CreateObject("Limites");
  CreadorMurosTriggers& creador = limites.AddScript<CreadorMurosTriggers>();
  creador.prefab_muro_trigger = *rt.FindTemplate(kPlantillaMuroTrigger);
  creador.anchura_muro_trigger = 2.0f;
  creador.altura_muro_trigger = 4.0f;
  creador.array_puntos = {Punto(Vec3(-10.0f, 0.0f, 40.0f)), Punto(Vec3(10.0f, 0.0f, 40.0f))};
  rt.Frame();

  // The opponent starts past its own checkpoints and goes through the limit
  // wall at about 1 s; the player reaches it at about 4 s.
  Coche("Player_IA_2", Vec3(4.0f, 1.0f, 30.0f), 10.0f);
  Coche("Player", Vec3(-4.0f, 1.0f, 0.0f), 10.0f);
  Segundos(2.5f);
  EXPECT_EQ(GameLogic::array_variables_contador[0], 2);
  EXPECT_EQ(GameLogic::array_variables_contador[1], 0);  // the player is not "Player_IA_0"
  EXPECT_FALSE(VariablesGlobales::descalificado);
  EXPECT_FALSE(director->GetFinalCarrera());

  Segundos(2.0f);
  EXPECT_TRUE(VariablesGlobales::descalificado);
  EXPECT_TRUE(director->GetFinalCarrera());
  EXPECT_EQ(GameLogic::array_variables_contador[0], 2);
}

TEST_F(PistaFisicaTest, WallRingFromTheGameTemplatesStopsACar) {
  Object& muros = rt.CreateObject("MurosDerecha");
  CreadorMuros& creador = muros.AddScript<CreadorMuros>();
  creador.prefab_muro = *rt.FindTemplate(kPlantillaMuro);
  creador.prefab_letrero_20 = *rt.FindTemplate(kPlantillaLetrero20);
  creador.prefab_letrero_70 = *rt.FindTemplate(kPlantillaLetrero70);
  creador.prefab_letrero_200 = *rt.FindTemplate(kPlantillaLetrero200);
  creador.altura_muro = 2.0f;
  creador.muro_derecha = true;
  creador.array_puntos = {Punto(Vec3(-20.0f, 0.0f, 15.0f)), Punto(Vec3(20.0f, 0.0f, 15.0f))};
  rt.Frame();
  ASSERT_EQ(muros.child_count(), 2);
  for (int i = 0; i < 2; ++i) {
    const Object& muro = *muros.child(i);
    EXPECT_EQ(muro.tag(), "MuroDerecha");
    EXPECT_EQ(muro.layer(), kWallLayer);
    ASSERT_EQ(muro.child_count(), 1);
    EXPECT_EQ(muro.child(0)->name(), "Letrero_20");
  }

  // Cars' wheels never stand on a wall (a car pressed against one would
  // climb it); the opponents' look-out rays see it.
  PhysicsWorld& mundo = *rt.GetSystem<PhysicsWorld>();
  EXPECT_FALSE(mundo.RayCast(Vec3(0.0f, 1.0f, 10.0f), Vec3(0.0f, 0.0f, 1.0f), 10.0f, kMascaraRuedas).has_value());
  EXPECT_TRUE(mundo.RayCast(Vec3(0.0f, 1.0f, 10.0f), Vec3(0.0f, 0.0f, 1.0f), 10.0f, -513).has_value());

  const RigidBody& coche = Coche("Player", Vec3(0.0f, 1.0f, 0.0f), 8.0f);
  Segundos(4.0f);
  EXPECT_LT(coche.object().position().z + 2.0f, 15.0f - 0.5f + 0.05f);  // the nose against the wall's face
  EXPECT_GT(coche.object().position().z, 5.0f);
}

}  // namespace
}  // namespace rc
