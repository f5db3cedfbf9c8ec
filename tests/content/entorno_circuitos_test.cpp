// Every circuit scene carries its surroundings: the backdrops move to the
// centre of the site (where the ground base stands), the shared materials
// take the scene's pictures, the terrain gets its settings, the air follows
// the circuit's weather, and the rainy circuits have rain on the player.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "content/content.h"
#include "content/content_path.h"
#include "content/scenes/entorno.h"
#include "content/tracks/track_data.h"
#include "effects/lluvia.h"
#include "platform/audio.h"
#include "platform/environment.h"
#include "platform/model.h"
#include "platform/physics.h"
#include "platform/terrain.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

// One Runtime serves all the circuits: each pass loads the next scene into it, so the checks also
// cover a circuit that follows another one.
TEST(EntornoCircuitos, EveryCircuitIsDressedByItsSceneAndWeather) {
  Runtime rt;
  rt.AddSystem(MakePhysicsWorld());
  rt.AddSystem(MakeHeadlessAudio(rt));
  RegisterContent(rt);
  VariablesGlobales::coche_seleccionado = 13;
  int rainy = 0;
  // The dry maxima start at 0 and the rain minima at 1e9, so the first circuit of each weather
  // replaces them. The closing comparisons then set the thickest rain against the clearest dry
  // day. A weather other than "lluvia" or "seco" counts on neither side.
  float dry_fog = 0.0f, rain_fog = 1e9f, dry_light = 0.0f, rain_light = 1e9f;
  for (int etapa = 0; etapa < VariablesGlobales::kNumeroEtapas; ++etapa) {
    const std::string escena(VariablesGlobales::NombreEscenaCircuito(etapa));
    SCOPED_TRACE(escena);
    // The track file is named after the scene in lower case. The cast to unsigned char is needed
    // because std::tolower is undefined for negative char values.
    const TrackLoad pista = LoadTrack(ContentPath(fmt::format("tracks/{}.json", [&] {
      std::string lower = escena;
      for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      return lower;
    }())));
    ASSERT_EQ(pista.error, "");
    ASSERT_TRUE(rt.LoadSceneNow(escena));
    rt.Frame();

    const Vec3 centre = rt.Find(kBaseExtendida)->position();
    const Vec3 terrain = rt.Find("Terrain")->position();
    EXPECT_NEAR(glm::length(centre - (terrain + Vec3(500, 0, 500))), 0.0f, 1e-3f) << "the terrain's corner is its origin";
    for (const char* fondo : {kFondoMontanas, kFondoArboles}) {
      EXPECT_NEAR(glm::length(rt.Find(fondo)->position() - centre), 0.0f, 1e-3f) << fondo;
    }
    // The tree-line pictures repeat every three circuits: circuits 1 and 4 both take index 1. The
    // ground base has only one switch, at circuit 14.
    EXPECT_EQ(rt.SharedMaterial(kMaterialLineaArboles)->texture, kTexturasArboleda[static_cast<std::size_t>(etapa % 3)]);
    EXPECT_EQ(rt.SharedMaterial(kMaterialBaseExtendida)->texture, kTexturasBaseExtendida[etapa >= 14 ? 1 : 0]);
    EXPECT_FLOAT_EQ(rt.Find("Terrain")->GetScript<TerrainSettings>()->pixel_error, 8.0f);

    const auto env = rt.Find("Entorno")->GetScript<Environment>();
    const auto light = rt.Find("Luz_1")->GetScript<DirectionalLight>();
    EXPECT_FALSE(light->shadows);
    const ObjectRef lluvia = rt.Find("Lluvia");
    // Compared as two booleans, so the check fails both for a rainy circuit without the rain
    // object and for a dry one that has it.
    EXPECT_EQ(static_cast<bool>(lluvia), pista.track.weather == "lluvia");
    if (pista.track.weather == "lluvia") {
      ++rainy;
      rain_fog = std::min(rain_fog, env->fog_end);
      rain_light = std::min(rain_light, light->intensity);
      EXPECT_EQ(lluvia->GetScript<Lluvia>()->player, rt.FindByTag("Player")) << "the rain finds the car made before it";
    } else if (pista.track.weather == "seco") {
      dry_fog = std::max(dry_fog, env->fog_end);
      dry_light = std::max(dry_light, light->intensity);
    }
  }
  EXPECT_GE(rainy, 2);
  EXPECT_LT(rain_fog, dry_fog) << "rain closes the view in";
  EXPECT_LT(rain_light, dry_light);
}

}  // namespace
}  // namespace rc
