// Checkpoint chains: crossing order, one count per checkpoint, only the
// chain's own car counts (by its tag or its root's), and a short chain never
// ends the race.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/game.h"
#include "race/game_logic.h"
#include "track/gestion_posicionadores.h"
#include "track/posicionador.h"

namespace rc {
namespace {

using Contadores = std::array<int, GameLogic::kNumeroPilotos>;
const std::array<std::string, GameLogic::kNumeroPilotos> kTags = {"Player",      "Player_IA_0", "Player_IA_1",
                                                                  "Player_IA_2", "Player_IA_3", "Player_IA_4"};

struct Cadena {
  GestionPosicionadores* gestion = nullptr;
  std::vector<ObjectRef> puntos;
  bool Activo(std::size_t i) const { return puntos.at(i)->active_self(); }
};

// A car as the car templates make it: the tag on the root, the body box on
// the child "Carroceria", a bumper below that.
struct Coche {
  ObjectRef raiz;
  ObjectRef carroceria;
  ObjectRef paragolpes;
};

struct PosicionadoresTest : ::testing::Test {
  Runtime rt;
  GameLogic* director = nullptr;

  void SetUp() override {
    GameLogic::array_variables_contador = {4, 4, 4, 4, 4, 4};  // the director must reset them
    rt.RegisterScene("CIRCUITO", [this](Runtime& r) { director = &r.CreateObject("GameLogic").AddScript<GameLogic>(); });
    rt.LoadSceneNow("CIRCUITO");
    rt.Frame();
  }

  // n checkpoints counting `tag`, only the first one active.
  Cadena CrearCadena(const std::string& tag, int n) {
    Cadena c;
    rt.BeginBuild();
    Object& g = rt.CreateObject("Posicionadores_" + tag);
    c.gestion = &g.AddScript<GestionPosicionadores>();
    for (int i = 0; i < n; ++i) {
      Object& p = rt.CreateObject("Posicionador_" + tag + "_" + std::to_string(i));
      Posicionador& pos = p.AddScript<Posicionador>();
      pos.tag_coche = tag;
      pos.script_gestion_posicionadores = g.GetScript<GestionPosicionadores>();
      c.gestion->array_posicionadores.push_back(p.ref());
      c.puntos.push_back(p.ref());
      if (i > 0) p.SetActive(false);
    }
    rt.EndBuild();
    return c;
  }

  Coche CrearCoche(const std::string& tag) {
    Object& raiz = rt.CreateObject(tag == "Player" ? "Coche_Rally_3" : "PlayerIA");
    raiz.set_tag(tag);
    Object& carroceria = rt.CreateObject("Carroceria", &raiz);
    Object& paragolpes = rt.CreateObject("Paragolpes", &carroceria);
    return Coche{raiz.ref(), carroceria.ref(), paragolpes.ref()};
  }

  // What the physics world does when a collider of `quien` enters `punto`.
  void Entrar(ObjectRef punto, ObjectRef quien) { rt.DeliverTriggerEntry(punto, TriggerEntry{quien}); }

  static Contadores& Cuenta() { return GameLogic::array_variables_contador; }
};

TEST_F(PosicionadoresTest, PlayerChainCountsInCrossingOrderOnceEachAndEndsTheRace) {
  const Cadena c = CrearCadena("Player", 9);
  const Coche coche = CrearCoche("Player");
  EXPECT_EQ(Cuenta(), (Contadores{}));

  // Skipping ahead does nothing: the later checkpoints are switched off.
  Entrar(c.puntos[1], coche.carroceria);
  Entrar(c.puntos[5], coche.carroceria);
  EXPECT_EQ(Cuenta()[0], 0);
  EXPECT_FALSE(c.Activo(1));

  for (std::size_t i = 0; i < 9; ++i) {
    Entrar(c.puntos[i], coche.carroceria);
    EXPECT_EQ(Cuenta()[0], static_cast<int>(i) + 1) << "checkpoint " << i;
    EXPECT_EQ(c.gestion->contador, static_cast<int>(i) + 1);
    EXPECT_FALSE(c.Activo(i));
    if (i + 1 < 9) {
      EXPECT_TRUE(c.Activo(i + 1));
    }
    // Going back through it, or through an earlier one, counts nothing.
    Entrar(c.puntos[i], coche.carroceria);
    Entrar(c.puntos[0], coche.raiz);
    EXPECT_EQ(Cuenta()[0], static_cast<int>(i) + 1);
    if (i == 7) {
      rt.Frame();
      EXPECT_FALSE(director->GetFinalCarrera());
    }
  }
  for (std::size_t i = 0; i < 9; ++i) EXPECT_FALSE(c.Activo(i));
  EXPECT_EQ(Cuenta(), (Contadores{9, 0, 0, 0, 0, 0}));
  rt.Frame();
  EXPECT_TRUE(director->GetFinalCarrera());
}

TEST_F(PosicionadoresTest, ShortChainStopsBelowNineAndTheRaceGoesOn) {
  const Cadena c = CrearCadena("Player", 8);
  const Coche coche = CrearCoche("Player");
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (const ObjectRef& p : c.puntos) Entrar(p, coche.carroceria);
  }
  EXPECT_EQ(Cuenta()[0], 8);
  EXPECT_EQ(c.gestion->contador, 8);  // one past the end, nothing switched on
  rt.RunFrames(3);
  EXPECT_FALSE(director->GetFinalCarrera());
  EXPECT_EQ(director->GetLap(), 3);
}

// Every car's chain, crossed by every car: only the chain's own car counts,
// into its own pilot slot, and the others leave the checkpoint on.
struct CadenaPorTag : PosicionadoresTest, ::testing::WithParamInterface<int> {};

TEST_P(CadenaPorTag, OnlyTheOwnCarCountsIntoItsSlot) {
  const int slot = GetParam();
  const Cadena c = CrearCadena(kTags[static_cast<std::size_t>(slot)], 9);
  std::vector<Coche> coches;
  for (const std::string& tag : kTags) coches.push_back(CrearCoche(tag));
  Object& farola = rt.CreateObject("Farola");  // untagged scenery

  Entrar(c.puntos[0], farola.ref());
  Entrar(c.puntos[0], ObjectRef{});  // a collider destroyed in the same step
  for (int otro = 0; otro < GameLogic::kNumeroPilotos; ++otro) {
    if (otro == slot) continue;
    const Coche& coche = coches[static_cast<std::size_t>(otro)];
    for (ObjectRef parte : {coche.raiz, coche.carroceria, coche.paragolpes}) Entrar(c.puntos[0], parte);
  }
  EXPECT_EQ(Cuenta(), (Contadores{}));
  EXPECT_TRUE(c.Activo(0));
  EXPECT_EQ(c.gestion->contador, 0);

  // The own car is known by its root's tag from any of its parts.
  const Coche& propio = coches[static_cast<std::size_t>(slot)];
  Entrar(c.puntos[0], propio.paragolpes);
  Entrar(c.puntos[1], propio.raiz);
  Entrar(c.puntos[2], propio.carroceria);
  Contadores esperado{};
  esperado[static_cast<std::size_t>(slot)] = 3;
  EXPECT_EQ(Cuenta(), esperado);
  EXPECT_TRUE(c.Activo(3));
}

INSTANTIATE_TEST_SUITE_P(SeisCoches, CadenaPorTag, ::testing::Range(0, GameLogic::kNumeroPilotos),
                         [](const ::testing::TestParamInfo<int>& i) { return kTags[static_cast<std::size_t>(i.param)]; });

// A checkpoint given a tag that is none of the six cars': even a car carrying
// exactly that tag neither counts nor switches it off.
struct TagDesconocido : PosicionadoresTest, ::testing::WithParamInterface<const char*> {};

TEST_P(TagDesconocido, NeverCountsNorSwitchesOff) {
  const Cadena c = CrearCadena(GetParam(), 9);
  const Coche coche = CrearCoche(GetParam());
  Entrar(c.puntos[0], coche.raiz);
  Entrar(c.puntos[0], coche.carroceria);
  EXPECT_EQ(Cuenta(), (Contadores{}));
  EXPECT_TRUE(c.Activo(0));
  EXPECT_FALSE(c.Activo(1));
  EXPECT_EQ(c.gestion->contador, 0);
}

INSTANTIATE_TEST_SUITE_P(Tags, TagDesconocido,
                         ::testing::Values("Player_IA_5", "player", "PlayerIA", "Untagged", " Player"));

}  // namespace
}  // namespace rc
