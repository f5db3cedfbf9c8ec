// Race set-up: the player's chosen car and the five opponents on their grid
// points with the names, tags, lanes and engine torques of the grid table.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ai/control_coche_ia.h"
#include "platform/game.h"
#include "platform/log.h"
#include "race/configurador_partida.h"
#include "state/variables_globales.h"
#include "vehicle/parametros_coche.h"

namespace rc {
namespace {

// Which template a car was made from, and when its creation hook ran.
struct Huella : Script {
  std::string plantilla;
  int orden = -1;
  bool vio_player = false;  // a car tagged "Player" existed at creation
  inline static int siguiente = 0;
  void OnCreate() override {
    orden = siguiente++;
    vio_player = FindByTag("Player").alive();
  }
};

constexpr const char* kCircuito = "CIRCUITO_PRUEBA";

struct ConfiguradorTest : ::testing::Test {
  Runtime rt;
  float torque_player = 150.0f;
  ConfiguradorPartida* configurador = nullptr;
  std::set<std::string> rotas;  // templates whose builder throws, as a car with broken data does
  std::vector<std::string> intentos;  // every template build begun

  void QuizaRota(const std::string& ruta) {
    intentos.push_back(ruta);
    if (rotas.count(ruta) != 0) throw std::runtime_error(ruta + " cannot be built: bad data");
  }

  void SetUp() override {
    Huella::siguiente = 0;
    // Two traps just outside the car range: the index must be checked.
    for (int n = -1; n <= ConfiguradorPartida::kNumeroCochesPlayer; ++n) {
      const std::string ruta = "Coches_Player/Coche_Rally_" + std::to_string(n);
      rt.RegisterTemplate(ruta, [this, ruta](Object& o) {
        o.set_tag("Player");
        o.AddScript<ParametrosCoche>().engine_torque = torque_player;
        o.AddScript<Huella>().plantilla = ruta;
        QuizaRota(ruta);
      });
    }
    for (int k = 0; k < 4; ++k) {
      const std::string ruta = "Coches_IA/Coche_IA_" + std::to_string(k);
      rt.RegisterTemplate(ruta, [this, ruta](Object& o) {
        o.AddScript<Huella>().plantilla = ruta;
        o.AddScript<ControlCocheIA>();
        QuizaRota(ruta);
      });
    }
    rt.RegisterScene(kCircuito, [this](Runtime& r) {
      Object& p = r.CreateObject("PuntoInstanciarPlayer");
      p.set_position(Vec3(2.0f, 0.5f, -8.0f));
      p.set_euler_angles(Vec3(0.0f, 90.0f, 0.0f));
      for (int k = 1; k <= 5; ++k) {
        Object& g = r.CreateObject("Punto_" + std::to_string(k));
        g.set_position(Vec3(-3.0f * k, 0.5f, 6.0f * k));
        g.set_euler_angles(Vec3(0.0f, 10.0f * k, 0.0f));
      }
      configurador = &r.CreateObject("ConfiguradorPartida").AddScript<ConfiguradorPartida>();
    });
  }
  void TearDown() override { VariablesGlobales::coche_seleccionado = 13; }

  void Cargar(int coche) {
    VariablesGlobales::coche_seleccionado = coche;
    rt.LoadSceneNow(kCircuito);
  }
  std::vector<const Object*> Coches() const {
    std::vector<const Object*> r;
    for (const ObjectRef& o : rt.AllObjects()) {
      if (o->GetScript<Huella>()) r.push_back(o.get());
    }
    return r;
  }
  int Torque(int k) const {
    return configurador->array_coches_ia[static_cast<std::size_t>(k)]->GetScript<ControlCocheIA>()->engine_torque;
  }
};

struct FilaParrilla {
  const char* punto;
  const char* plantilla;
  const char* tag;
};
constexpr std::array<FilaParrilla, 5> kParrilla = {{
    {"Punto_1", "Coches_IA/Coche_IA_2", "Player_IA_0"},
    {"Punto_2", "Coches_IA/Coche_IA_1", "Player_IA_1"},
    {"Punto_3", "Coches_IA/Coche_IA_3", "Player_IA_2"},
    {"Punto_4", "Coches_IA/Coche_IA_1", "Player_IA_3"},
    {"Punto_5", "Coches_IA/Coche_IA_0", "Player_IA_4"},
}};

void ExpectMismaPose(const Object& a, const Object& b) {
  EXPECT_NEAR(glm::length(a.position() - b.position()), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::abs(glm::dot(a.rotation(), b.rotation())), 1.0f, 1e-5f);
}

TEST_F(ConfiguradorTest, GridFollowsTheTable) {
  Cargar(7);
  ASSERT_EQ(Coches().size(), 6u);

  const Object& player = *configurador->player;
  EXPECT_EQ(player.tag(), "Player");
  EXPECT_EQ(player.GetScript<Huella>()->plantilla, "Coches_Player/Coche_Rally_7");
  EXPECT_EQ(configurador->prefab_coche_player.path, "Coches_Player/Coche_Rally_7");
  ExpectMismaPose(player, *Find("PuntoInstanciarPlayer"));
  EXPECT_EQ(FindAllByTag("Player").size(), 1u);

  for (std::size_t k = 0; k < kParrilla.size(); ++k) {
    SCOPED_TRACE("AI car " + std::to_string(k));
    const Object& coche = *configurador->array_coches_ia[k];
    EXPECT_EQ(configurador->array_puntos_instanciar_coches_ia[k], Find(kParrilla[k].punto));
    ExpectMismaPose(coche, *Find(kParrilla[k].punto));
    EXPECT_EQ(coche.GetScript<Huella>()->plantilla, kParrilla[k].plantilla);
    EXPECT_EQ(coche.name(), "PlayerIA");
    EXPECT_EQ(coche.tag(), kParrilla[k].tag);
    EXPECT_EQ(FindAllByTag(kParrilla[k].tag).size(), 1u);
    EXPECT_EQ(coche.GetScript<ControlCocheIA>()->carril, static_cast<int>(k));
  }
}

TEST_F(ConfiguradorTest, PlayersCarIsCreatedBeforeTheOpponents) {
  Cargar(0);
  const Huella& player = *configurador->player->GetScript<Huella>();
  int anterior = player.orden;
  for (const ObjectRef& coche : configurador->array_coches_ia) {
    const Huella& h = *coche->GetScript<Huella>();
    EXPECT_GT(h.orden, anterior);
    EXPECT_TRUE(h.vio_player);
    anterior = h.orden;
  }
  EXPECT_EQ(configurador->script_parametros_coche.get(), configurador->player->GetScript<ParametrosCoche>().get());
}

// Opponent models that cannot be built: each opponent races the next model
// that can in its place, with one line naming both; a broken model is tried
// once per race; with none left the race runs without opponents and says so.
struct ModelosRotos {
  std::vector<int> rotos;
  std::array<int, 5> modelo;  // per opponent; -1 = no car
  int sustituciones;
};

struct OponentesRotos : ConfiguradorTest, ::testing::WithParamInterface<ModelosRotos> {};

TEST_P(OponentesRotos, RaceAnotherModelInTheirPlace) {
  const ModelosRotos& c = GetParam();
  for (int m : c.rotos) rotas.insert("Coches_IA/Coche_IA_" + std::to_string(m));
  SetLogQuiet(true);
  LogCapture log;
  Cargar(7);
  SetLogQuiet(false);
  ASSERT_TRUE(configurador->player);
  for (std::size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE("AI car " + std::to_string(k));
    const ObjectRef& coche = configurador->array_coches_ia[k];
    if (c.modelo[k] < 0) {
      EXPECT_FALSE(coche);
      continue;
    }
    ASSERT_TRUE(coche);
    EXPECT_EQ(coche->GetScript<Huella>()->plantilla, "Coches_IA/Coche_IA_" + std::to_string(c.modelo[k]));
    EXPECT_EQ(coche->tag(), kParrilla[k].tag);
    EXPECT_EQ(coche->name(), "PlayerIA");
    EXPECT_EQ(coche->GetScript<ControlCocheIA>()->carril, static_cast<int>(k));
    EXPECT_GT(Torque(static_cast<int>(k)), 0);
  }
  EXPECT_EQ(log.Count("races in its place"), c.sustituciones);
  for (int m : c.rotos) {
    const std::string ruta = "Coches_IA/Coche_IA_" + std::to_string(m);
    EXPECT_EQ(std::count(intentos.begin(), intentos.end(), ruta), 1) << ruta;
  }
  const bool ninguno = c.modelo == std::array<int, 5>{-1, -1, -1, -1, -1};
  EXPECT_EQ(log.Count("no opponent car can be built"), ninguno ? 1 : 0);
  // Only whole cars are in the scene: the player's and the opponents built.
  const auto creados = std::count_if(c.modelo.begin(), c.modelo.end(), [](int m) { return m >= 0; });
  EXPECT_EQ(Coches().size(), static_cast<std::size_t>(1 + creados));
  EXPECT_EQ(FindAllByTag("Player").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OponentesRotos,
    ::testing::Values(ModelosRotos{{}, {2, 1, 3, 1, 0}, 0},
                      // The model raced twice: both its cars take the next one.
                      ModelosRotos{{1}, {2, 2, 3, 2, 0}, 2},
                      ModelosRotos{{2, 3}, {0, 1, 0, 1, 0}, 2},
                      ModelosRotos{{0, 1, 3}, {2, 2, 2, 2, 2}, 4},
                      ModelosRotos{{0, 1, 2, 3}, {-1, -1, -1, -1, -1}, 0}));

// The chosen car cannot be built: the race runs with the first car that can,
// said in one line naming both; the choice itself is left as it was.
struct PlayerRoto {
  int elegido;
  std::vector<int> rotos;
  int usado;  // -1 = no car at all
};

struct CochePlayerRoto : ConfiguradorTest, ::testing::WithParamInterface<PlayerRoto> {};

TEST_P(CochePlayerRoto, RacesTheFirstCarThatCanBeBuilt) {
  const PlayerRoto& c = GetParam();
  for (int n : c.rotos) rotas.insert("Coches_Player/Coche_Rally_" + std::to_string(n));
  SetLogQuiet(true);
  LogCapture log;
  Cargar(c.elegido);
  SetLogQuiet(false);
  EXPECT_EQ(VariablesGlobales::coche_seleccionado, c.elegido);
  if (c.usado < 0) {
    EXPECT_FALSE(configurador->player);
    EXPECT_FALSE(FindByTag("Player"));
    EXPECT_EQ(log.Count("nor any other car"), 1);
    return;
  }
  ASSERT_TRUE(configurador->player);
  EXPECT_EQ(configurador->player->GetScript<Huella>()->plantilla, "Coches_Player/Coche_Rally_" + std::to_string(c.usado));
  EXPECT_EQ(FindAllByTag("Player").size(), 1u);
  EXPECT_EQ(log.Count(fmt::format("car {} cannot be built; the race runs with car {} instead", c.elegido, c.usado)), 1);
  EXPECT_EQ(Coches().size(), 6u);
  EXPECT_EQ(configurador->script_parametros_coche.get(), configurador->player->GetScript<ParametrosCoche>().get());
}

std::vector<int> Todos() {
  std::vector<int> v;
  for (int n = 0; n < 14; ++n) v.push_back(n);
  return v;
}

INSTANTIATE_TEST_SUITE_P(Casos, CochePlayerRoto,
                         ::testing::Values(PlayerRoto{7, {7}, 0}, PlayerRoto{0, {0}, 1}, PlayerRoto{5, {0, 1, 5}, 2},
                                           PlayerRoto{13, Todos(), -1}));

struct IndiceFuera : ConfiguradorTest, ::testing::WithParamInterface<int> {};

TEST_P(IndiceFuera, CreatesNoCarAndTheSceneRunsOn) {
  Cargar(GetParam());
  EXPECT_FALSE(configurador->prefab_coche_player.build);
  EXPECT_FALSE(configurador->player);
  EXPECT_TRUE(Coches().empty());
  EXPECT_FALSE(FindByTag("Player"));
  EXPECT_FALSE(Find("PlayerIA"));
  rt.RunFrames(3);
  EXPECT_EQ(rt.active_scene(), kCircuito);
}

INSTANTIATE_TEST_SUITE_P(Indices, IndiceFuera, ::testing::Values(-1, 14, 99));

// Torque bands around the player's torque T: per car the two bounds in the
// order they are drawn, and the band of the truncated result.
struct Banda {
  float cota_1, cota_2;
};
constexpr std::array<Banda, 5> kBandas = {{{10, 6}, {6, -4}, {-4, -8}, {-8, -12}, {-12, -16}}};

struct TorqueIA : ConfiguradorTest, ::testing::WithParamInterface<float> {};

TEST_P(TorqueIA, DrawnBetweenTheBoundsAndTruncated) {
  torque_player = GetParam();
  std::array<int, 5> minimo, maximo;
  minimo.fill(1 << 20);
  maximo.fill(-(1 << 20));
  for (std::uint32_t semilla = 1; semilla <= 300; ++semilla) {
    rt.Seed(semilla);
    Cargar(3);
    // The same seed again gives the draws the set-up must have made.
    rt.Seed(semilla);
    for (std::size_t k = 0; k < 5; ++k) {
      const float t = torque_player;
      const int esperado = static_cast<int>(rt.RandomRange(t + kBandas[k].cota_1, t + kBandas[k].cota_2));
      ASSERT_EQ(Torque(static_cast<int>(k)), esperado) << "seed " << semilla << ", car " << k;
      minimo[k] = std::min(minimo[k], esperado);
      maximo[k] = std::max(maximo[k], esperado);
    }
  }
  for (std::size_t k = 0; k < 5; ++k) {
    SCOPED_TRACE("AI car " + std::to_string(k));
    const float t = torque_player;
    const int bajo = static_cast<int>(t + std::min(kBandas[k].cota_1, kBandas[k].cota_2));
    const int alto = static_cast<int>(t + std::max(kBandas[k].cota_1, kBandas[k].cota_2));
    EXPECT_EQ(minimo[k], bajo);
    EXPECT_LE(maximo[k], alto);
    EXPECT_GE(maximo[k], alto - 1);
  }
  EXPECT_GT(minimo[0], static_cast<int>(torque_player));  // "Punto_1" always beats the player
}

INSTANTIATE_TEST_SUITE_P(T, TorqueIA, ::testing::Values(150.0f, 150.5f));

TEST_F(ConfiguradorTest, FractionalTorqueBandsAsTheTableSays) {
  torque_player = 150.5f;
  std::array<std::array<bool, 200>, 5> vistos{};
  for (std::uint32_t semilla = 1; semilla <= 400; ++semilla) {
    rt.Seed(semilla);
    Cargar(3);
    for (int k = 0; k < 5; ++k) {
      const int v = Torque(k);
      ASSERT_GE(v, 0);
      ASSERT_LT(v, 200);
      vistos[static_cast<std::size_t>(k)][static_cast<std::size_t>(v)] = true;
    }
  }
  // Every integer of the band turns up, and nothing outside it.
  const std::array<std::pair<int, int>, 5> bandas = {{{156, 160}, {146, 156}, {142, 146}, {138, 142}, {134, 138}}};
  for (std::size_t k = 0; k < 5; ++k) {
    for (int v = 0; v < 200; ++v) {
      const bool dentro = v >= bandas[k].first && v <= bandas[k].second;
      EXPECT_EQ(vistos[k][static_cast<std::size_t>(v)], dentro) << "car " << k << ", torque " << v;
    }
  }
}

}  // namespace
}  // namespace rc
