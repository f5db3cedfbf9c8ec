// Track-limit volumes: the player's car (by its own tag or its root's) is
// disqualified and the race ends once; opponents and scenery change nothing,
// and neither does anything after the race is over.
#include <gtest/gtest.h>

#include <string>

#include "platform/game.h"
#include "race/game_logic.h"
#include "state/claves.h"
#include "state/variables_globales.h"
#include "track/trigger_limitador.h"

namespace rc {
namespace {

constexpr int kCarrera = 4;

struct LimitadorTest : ::testing::Test {
  Runtime rt;
  GameLogic* director = nullptr;
  TriggerLimitador* limite = nullptr;
  ObjectRef volumen;

  void SetUp() override {
    VariablesGlobales::descalificado = true;  // left over: the director resets it
    Settings().SetInt(claves::kNumeroCarreraActual, kCarrera);
    rt.RegisterScene(GameLogic::kEscenaSiguiente, [](Runtime& r) { r.CreateObject("Interstitial"); });
    rt.RegisterScene("CIRCUITO", [this](Runtime& r) {
      director = &r.CreateObject("GameLogic").AddScript<GameLogic>();
      Object& v = r.CreateObject("Limite_03");
      limite = &v.AddScript<TriggerLimitador>();
      volumen = v.ref();
    });
    rt.LoadSceneNow("CIRCUITO");
    rt.Frame();
  }
  void TearDown() override { VariablesGlobales::descalificado = false; }

  // A car root with `tag` and its body box child; returns the part named.
  ObjectRef Coche(const std::string& tag, bool carroceria) {
    Object& raiz = rt.CreateObject(tag == "Player" ? "Coche_Rally_0" : "PlayerIA");
    raiz.set_tag(tag);
    Object& caja = rt.CreateObject("Carroceria", &raiz);
    return carroceria ? caja.ref() : raiz.ref();
  }
  void Entrar(ObjectRef quien) { rt.DeliverTriggerEntry(volumen, TriggerEntry{quien}); }
  int PuntosTotales() { return Settings().GetInt(claves::kPuntosTotalesGlobales, 0); }
};

struct PartePlayer : LimitadorTest, ::testing::WithParamInterface<bool> {};

TEST_P(PartePlayer, DisqualifiesOnceAndTheVolumeRunsTheEnd) {
  ASSERT_FALSE(VariablesGlobales::descalificado);
  ASSERT_EQ(limite->script_gamelogic.get(), director);
  GameLogic::array_variables_contador = {3, 2, 2, 2, 2, 2};  // the player ahead
  rt.Frame();
  const ObjectRef coche = Coche("Player", GetParam());

  Entrar(coche);
  EXPECT_TRUE(VariablesGlobales::descalificado);
  EXPECT_TRUE(director->GetFinalCarrera());
  EXPECT_EQ(limite->running_sequences(), 1);
  // A disqualified player keeps the points of his position.
  EXPECT_EQ(Settings().GetInt(claves::PuntuacionPlayer(0, kCarrera), -1), 10);
  EXPECT_EQ(PuntosTotales(), 10);

  Entrar(coche);
  Entrar(coche);
  EXPECT_EQ(limite->running_sequences(), 1);
  EXPECT_EQ(PuntosTotales(), 10);

  rt.RunFrames(5 * 60 + 2);
  EXPECT_EQ(rt.active_scene(), GameLogic::kEscenaSiguiente);
  EXPECT_TRUE(VariablesGlobales::descalificado);
}

INSTANTIATE_TEST_SUITE_P(RaizOCarroceria, PartePlayer, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Carroceria" : "Raiz"; });

TEST_F(LimitadorTest, AfterTheRaceEndsNothingHappens) {
  GameLogic::array_variables_contador[0] = 9;
  rt.Frame();
  ASSERT_TRUE(director->GetFinalCarrera());
  const int puntos = PuntosTotales();
  Entrar(Coche("Player", true));
  EXPECT_FALSE(VariablesGlobales::descalificado);
  EXPECT_EQ(limite->running_sequences(), 0);
  EXPECT_EQ(PuntosTotales(), puntos);
}

// Opponents cutting the track, and anything else, leave the player alone.
struct OtroObjeto : LimitadorTest, ::testing::WithParamInterface<const char*> {};

TEST_P(OtroObjeto, DoesNotDisqualify) {
  Entrar(Coche(GetParam(), true));
  Entrar(Coche(GetParam(), false));
  Entrar(ObjectRef{});
  rt.RunFrames(3);
  EXPECT_FALSE(VariablesGlobales::descalificado);
  EXPECT_FALSE(director->GetFinalCarrera());
  EXPECT_EQ(limite->running_sequences(), 0);
}

INSTANTIATE_TEST_SUITE_P(Tags, OtroObjeto,
                         ::testing::Values("Player_IA_0", "Player_IA_1", "Player_IA_2", "Player_IA_3", "Player_IA_4",
                                           "Untagged", "MuroDerecha", "player"));

}  // namespace
}  // namespace rc
