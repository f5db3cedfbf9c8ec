// The scripts that dress a circuit scene at its first frame: the backdrops
// centred on the terrain, the pictures of the tree line and the ground base
// by scene name (kept across scenes by their shared materials), the terrain
// settings, and the air and light.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/configuracion_entorno.h"
#include "effects/configuracion_render_setting.h"
#include "effects/configuracion_terrain.h"
#include "platform/environment.h"
#include "platform/model.h"
#include "platform/runtime.h"
#include "platform/terrain.h"

namespace rc {
namespace {

// A scene of the pieces the script expects: the terrain, the two backdrops,
// the ground base, and the script with two shared materials.
struct EntornoTest : ::testing::Test {
  Runtime rt;
  // Read when a scene is built, not when it is registered, so a test sets it before calling Load.
  Vec3 terrain_at{0.0f};
  // Members are initialised in the order of declaration, so rt must stay above the two materials.
  // The fixture holds them for the whole test, which lets a texture set in one scene be seen in
  // the next.
  std::shared_ptr<Material> arboles = rt.SharedMaterial("LineaArboles");
  std::shared_ptr<Material> base = rt.SharedMaterial("Base");

  void Register(const std::string& name) {
    // The builder captures the fixture by this and runs at each load, so the fixture has to
    // outlive the runtime's use of the scene.
    rt.RegisterScene(name, [this](Runtime& r) {
      r.CreateObject("Terrain").set_position(terrain_at);
      // The backdrops and the base start at different places, none of them an expected centre, so
      // a piece that moved can be told from one that stayed.
      r.CreateObject("FondoMontanas").set_position(Vec3(7, 7, 7));
      r.CreateObject("FondoArboles").set_position(Vec3(8, 8, 8));
      r.CreateObject("BaseExtendida").set_position(Vec3(9, 9, 9));
      ConfiguracionEntorno& c = r.CreateObject("Entorno").AddScript<ConfiguracionEntorno>();
      // Find works by name on what has been created so far, so the pieces come before the script.
      c.fondo_montanas = r.Find("FondoMontanas");
      c.fondo_arboles = r.Find("FondoArboles");
      c.base_extendida = r.Find("BaseExtendida");
      c.material_linea_arboles = arboles;
      c.material_base_extendida = base;
      c.array_texturas_arboleda = {"arboleda_0", "arboleda_1", "arboleda_2"};
      c.array_texturas_base_extendida = {"base_0", "base_1"};
    });
  }
  // Registers the standard scene unless the test has already registered its own under that name,
  // then runs the one frame in which the scripts do their work. A failed ASSERT here leaves this
  // helper, not the calling test.
  void Load(const std::string& name) {
    if (!rt.HasScene(name)) Register(name);
    ASSERT_TRUE(rt.LoadSceneNow(name));
    rt.Frame();
  }
  Vec3 At(const char* name) const { return rt.Find(name)->position(); }
};

// The centre is the terrain's corner plus 500 on x and z, at height 0. A corner at (120, 35, -40)
// gives (620, 0, 460): the 35 is dropped.
TEST_F(EntornoTest, TheBackdropsMoveToTheTerrainsCentreAndTheBaseStays) {
  struct Caso {
    Vec3 terrain, centre;
    const char* why;
  };
  const Caso casos[] = {
      {{-500, 0, -500}, {0, 0, 0}, "a terrain whose corner is 500 m short of the origin"},
      {{120, 35, -40}, {620, 0, 460}, "the terrain's height is not the centre's"},
  };
  for (const Caso& c : casos) {
    terrain_at = c.terrain;
    // Gives the second case a scene name of its own, so the check of escena also shows that the
    // script read the new scene's name.
    const std::string name = std::string("CIRCUITO_RALLYCROSS_0") + (c.terrain.y > 0 ? "_1" : "");
    Load(name);
    for (const char* fondo : {"FondoMontanas", "FondoArboles"}) {
      const Vec3 p = At(fondo);
      EXPECT_NEAR(glm::length(p - c.centre), 0.0f, 1e-3f) << fondo << ": " << c.why;
    }
    // Exact equality is right here, as the base is expected not to be moved at all.
    EXPECT_EQ(At("BaseExtendida"), Vec3(9, 9, 9)) << c.why;
    const auto script = rt.Find("Entorno")->GetScript<ConfiguracionEntorno>();
    EXPECT_EQ(script->escena, name);
    EXPECT_EQ(script->terrain, rt.Find("Terrain"));
    EXPECT_NEAR(glm::length(script->centro_terrain - c.centre), 0.0f, 1e-3f);
  }
}

// Scene after scene in one runtime, as a player goes from circuit to
// circuit: a scene that is not a circuit leaves the tree line as the last
// circuit set it, and takes ground base 0.
TEST_F(EntornoTest, EachSceneSetsItsPicturesAndTheOthersKeepTheLastTreeLine) {
  struct Fila {
    const char* escena;
    int arboleda, base;
  };
  // For circuit n, the tree picture is (2n + v) mod 3, with v = 1 for names ending in a further _1
  // and 0 otherwise: 5_1 gives 11 mod 3 = 2. Ground base 1 belongs to circuits 7 and 8. The order
  // of the last rows matters, since the scenes that are not circuits expect the tree line of the
  // row before.
  const Fila tabla[] = {
      {"CIRCUITO_RALLYCROSS_0", 0, 0},   {"CIRCUITO_RALLYCROSS_0_1", 1, 0}, {"CIRCUITO_RALLYCROSS_1", 2, 0},
      {"CIRCUITO_RALLYCROSS_1_1", 0, 0}, {"CIRCUITO_RALLYCROSS_2", 1, 0},   {"CIRCUITO_RALLYCROSS_2_1", 2, 0},
      {"CIRCUITO_RALLYCROSS_3", 0, 0},   {"CIRCUITO_RALLYCROSS_3_1", 1, 0}, {"CIRCUITO_RALLYCROSS_4", 2, 0},
      {"CIRCUITO_RALLYCROSS_4_1", 0, 0}, {"CIRCUITO_RALLYCROSS_5", 1, 0},   {"CIRCUITO_RALLYCROSS_5_1", 2, 0},
      {"CIRCUITO_RALLYCROSS_6", 0, 0},   {"CIRCUITO_RALLYCROSS_6_1", 1, 0}, {"CIRCUITO_RALLYCROSS_7", 2, 1},
      {"CIRCUITO_RALLYCROSS_7_1", 0, 1}, {"CIRCUITO_RALLYCROSS_8", 1, 1},   {"CIRCUITO_RALLYCROSS_8_1", 2, 1},
      {"OTRA_ESCENA", 2, 0},  // after 8_1: its tree line stays
      {"CIRCUITO_RALLYCROSS_7_1", 0, 1},
      {"circuito_rallycross_7_1", 0, 0},  // names are exact: not a circuit, tree line as 7_1 left it
  };
  // A name found in neither list, so the first row can pass only if the script sets the picture.
  arboles->texture = "previa";
  for (const Fila& f : tabla) {
    Load(f.escena);
    EXPECT_EQ(arboles->texture, "arboleda_" + std::to_string(f.arboleda)) << f.escena;
    EXPECT_EQ(base->texture, "base_" + std::to_string(f.base)) << f.escena;
  }
}

// The scene is registered here first, so Load doesn't build the standard one. It also leaves the
// other backdrop, the base and the base's material and pictures unset, and the script must cope
// with that. Circuit 8 gives 16 mod 3 = 1, hence arboleda_1.
TEST_F(EntornoTest, WithoutATerrainTheBackdropsStayAndThePicturesAreStillChosen) {
  rt.RegisterScene("CIRCUITO_RALLYCROSS_8", [this](Runtime& r) {
    r.CreateObject("FondoMontanas").set_position(Vec3(7, 7, 7));
    ConfiguracionEntorno& c = r.CreateObject("Entorno").AddScript<ConfiguracionEntorno>();
    c.fondo_montanas = r.Find("FondoMontanas");
    c.material_linea_arboles = arboles;
    c.array_texturas_arboleda = {"arboleda_0", "arboleda_1", "arboleda_2"};
  });
  Load("CIRCUITO_RALLYCROSS_8");
  EXPECT_EQ(At("FondoMontanas"), Vec3(7, 7, 7));
  EXPECT_EQ(arboles->texture, "arboleda_1");
}

// Settings are written only to a terrain that is active at the first frame. An inactive one keeps
// its defaults, and a scene with none must simply get through the frame.
TEST(ConfiguracionTerrain, SetsTheActiveTerrainAndSkipsAScenesWithout) {
  struct Caso {
    bool terrain, active;
    bool set;
  };
  const Caso casos[] = {{true, true, true}, {true, false, false}, {false, false, false}};
  for (const Caso& c : casos) {
    // A new runtime for each case, so that no terrain is left over from the one before.
    Runtime rt;
    TerrainSettings* settings = nullptr;
    if (c.terrain) {
      Object& t = rt.CreateObject("Terrain");
      settings = &t.AddScript<TerrainSettings>();
      t.SetActive(c.active);
    }
    ConfiguracionTerrain& ct = rt.CreateObject("Entorno").AddScript<ConfiguracionTerrain>();
    ct.pixel_error = 12.0f;
    ct.distancia_detalles = 45.0f;
    ct.densidad_detalles = 0.25f;
    ct.base_map_distance = 300.0f;
    rt.Frame();
    if (settings == nullptr) continue;  // nothing to set, and nothing went wrong
    // A default-made object supplies the expected values, so the test needs no copy of the
    // defaults.
    const TerrainSettings untouched;
    EXPECT_FLOAT_EQ(settings->pixel_error, c.set ? 12.0f : untouched.pixel_error);
    EXPECT_FLOAT_EQ(settings->detail_distance, c.set ? 45.0f : untouched.detail_distance);
    EXPECT_FLOAT_EQ(settings->detail_density, c.set ? 0.25f : untouched.detail_density);
    EXPECT_FLOAT_EQ(settings->base_map_distance, c.set ? 300.0f : untouched.base_map_distance);
  }
}

struct RenderSettingTest : ::testing::Test {
  Runtime rt;
  Environment& env = rt.CreateObject("Entorno").AddScript<Environment>();
  // Finds the object created by the line above, so env must be declared before r.
  ConfiguracionRenderSetting& r = rt.Find("Entorno")->AddScript<ConfiguracionRenderSetting>();

  // Runs before any frame, so the script sees these values at its first one. The fog's end is left
  // alone on purpose for the test that checks its initial value.
  void SetUp() override {
    r.iluminacion_color_despejado = {0.1f, 0.2f, 0.3f, 1};
    r.color_niebla_despejado = {0.6f, 0.5f, 0.4f, 1};
    r.intensidad_luz_despejado = 0.4f;
    r.inicio_distancia_niebla = 25.0f;
    r.skybox = Cielo{{0.2f, 0.2f, 0.25f, 1}, {0.7f, 0.7f, 0.72f, 1}};
  }
};

TEST_F(RenderSettingTest, FogSkyAmbientAndTheLightOfLuz1) {
  Object& sol = rt.CreateObject("Luz_1");
  DirectionalLight& luz = sol.AddScript<DirectionalLight>();
  // Turned on first, so that finding it off afterwards is the script's doing.
  luz.shadows = true;
  rt.Frame();
  EXPECT_TRUE(env.fog);
  EXPECT_FLOAT_EQ(env.fog_start, 25.0f);
  EXPECT_FLOAT_EQ(env.fog_end, 1000.0f);  // the script's own initial value
  EXPECT_FLOAT_EQ(env.fog_density, 0.001f);
  EXPECT_FLOAT_EQ(env.fog_color.r, 0.6f);
  EXPECT_FLOAT_EQ(env.fog_color.b, 0.4f);
  EXPECT_FLOAT_EQ(env.ambient.g, 0.2f);
  EXPECT_FLOAT_EQ(env.sky_zenith.b, 0.25f);
  EXPECT_FLOAT_EQ(env.sky_horizon.r, 0.7f);
  EXPECT_EQ(r.luz.get(), &luz);
  EXPECT_FLOAT_EQ(luz.intensity, 0.4f);
  EXPECT_FALSE(luz.shadows);
}

// Switching the fog off clears just the flag: the end distance of 450 and the ambient colour are
// still written. The light is looked up by object name, so one on an object called Sol is left
// alone and r.luz stays unset.
TEST_F(RenderSettingTest, FogCanBeSwitchedOffAndASceneWithoutLuz1StillGetsItsAir) {
  r.desactivar_niebla = true;
  r.fin_distancia_niebla = 450.0f;
  DirectionalLight& otra = rt.CreateObject("Sol").AddScript<DirectionalLight>();
  rt.Frame();
  EXPECT_FALSE(env.fog);
  EXPECT_FLOAT_EQ(env.fog_end, 450.0f);
  EXPECT_FLOAT_EQ(env.ambient.b, 0.3f);
  EXPECT_FALSE(r.luz);
  EXPECT_FLOAT_EQ(otra.intensity, DirectionalLight{}.intensity) << "only the light of Luz_1 is set";
}

}  // namespace
}  // namespace rc
