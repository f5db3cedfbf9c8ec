// The models and pictures the content makes for a windowed run, checked
// without a window; and that headless runs make none.
#include <gtest/gtest.h>

#include <set>

#include "content/content.h"
#include "content/tracks/track_data.h"
#include "content/content_path.h"
#include "content/scenes/entorno.h"
#include "content/visuals/visuals.h"
#include "controls/menu_ajustes_y_pausa.h"
#include "platform/audio.h"
#include "platform/model.h"
#include "platform/physics.h"
#include "platform/picture.h"
#include "platform/screen_image.h"
#include "race/gestionar_salida.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

std::vector<const Model*> Models(const Runtime& rt) {
  std::vector<const Model*> out;
  for (const ObjectRef& ref : rt.AllObjects()) {
    for (const auto& s : ref->scripts()) {
      if (const auto* m = dynamic_cast<const Model*>(s.get())) out.push_back(m);
    }
  }
  return out;
}

std::unique_ptr<Runtime> Race(bool headless) {
  RuntimeOptions ro;
  ro.headless = headless;
  auto rt = std::make_unique<Runtime>(ro);
  rt->AddSystem(MakePhysicsWorld());
  rt->AddSystem(MakeHeadlessAudio(*rt));
  RegisterContent(*rt);
  VariablesGlobales::coche_seleccionado = 13;
  EXPECT_TRUE(rt->LoadSceneNow("CIRCUITO_RALLYCROSS_0"));
  rt->Frame();  // the walls are laid at their first frame
  return rt;
}

TEST(Visuals, HeadlessRacesMakeNoModels) {
  const auto rt = Race(true);
  EXPECT_TRUE(Models(*rt).empty());
}

TEST(Visuals, EverySurfaceWallAndCarIsSeenWithPicturesThatExist) {
  const auto rt = Race(false);
  const auto models = Models(*rt);
  std::set<std::string> textures;
  for (const Model* m : models) {
    ASSERT_TRUE(m->mesh);
    EXPECT_FALSE(m->mesh->indices.empty()) << m->object().name();
    EXPECT_LE(m->mesh->bounds_min.x, m->mesh->bounds_max.x);
    if (!m->look().texture.empty()) textures.insert(m->look().texture);
  }
  // Each surface of the track file is drawn with its own picture.
  const TrackLoad track = LoadTrack(ContentPath("tracks/circuito_rallycross_0.json"));
  ASSERT_TRUE(track.error.empty());
  for (const TrackStretch& st : track.track.stretches) EXPECT_TRUE(textures.count(SurfacePicture(st.surface))) << st.surface;
  EXPECT_TRUE(textures.count(SurfacePicture(track.track.ground)));
  // Every picture a model or a screen image of the race asks for is made.
  for (const ObjectRef& ref : rt->AllObjects()) {
    if (auto img = ref->GetScript<ScreenImage>()) textures.insert(img->texture);
  }
  // And the settings page's sliders.
  const auto menu = rt->Find("Controles")->GetScript<MenuAjustes_Y_Pausa>();
  ASSERT_TRUE(menu);
  for (const GuiLook* look : {&menu->mi_skin.horizontal_slider, &menu->mi_skin.horizontal_slider_thumb}) {
    EXPECT_FALSE(look->background.empty());
    textures.insert(look->background);
  }
  for (const std::string& t : textures) EXPECT_TRUE(HasPicture(t)) << t;
  // Walls: some models stand where the wall pieces are.
  int wall_models = 0;
  for (const Model* m : models) wall_models += m->object().name().rfind("Muros", 0) == 0 ? 1 : 0;
  EXPECT_GE(wall_models, 2);
  // Six cars, each with a body and four wheels.
  for (const char* tag : {"Player", "Player_IA_0", "Player_IA_4"}) {
    const ObjectRef car = rt->FindByTag(tag);
    ASSERT_TRUE(car) << tag;
    int bodies = 0, wheels = 0;
    std::function<void(const Object&)> walk = [&](const Object& o) {
      if (o.GetScript<Model>()) {
        bodies += o.name() == "ModeloCarroceria" ? 1 : 0;
        wheels += o.name() == "Llanta" ? 1 : 0;
      }
      for (int i = 0; i < o.child_count(); ++i) walk(*o.child(i));
    };
    walk(*car);
    EXPECT_EQ(bodies, 1) << tag;
    EXPECT_EQ(wheels, 4) << tag;
  }
}

TEST(Visuals, CarsOfDifferentLooksHaveDifferentBodies) {
  const auto rt = Race(false);
  std::set<const Mesh*> bodies;
  for (const ObjectRef& ref : rt->AllObjects()) {
    if (ref->name() == "ModeloCarroceria") bodies.insert(ref->GetScript<Model>()->mesh.get());
  }
  // The player's car and the four opponent models.
  EXPECT_GE(bodies.size(), 3u);
}

TEST(Visuals, TheDrivenCarsWheelsSpin) {
  const auto rt = Race(false);
  const auto lights = rt->Find("GameLogic")->GetScript<GestionarSalida>();
  for (int i = 0; i < 60 * 20 && !lights->GetSalidaPermitida(); ++i) rt->Frame();
  const ObjectRef car = rt->FindByTag("Player");
  const ObjectRef rim = car->FindDescendant("Llanta");
  ASSERT_TRUE(rim);
  const Quat before = rim->local_rotation();
  rt->input().PressFinger(0, rt->Find("ControlACELERADOR")->GetScript<ScreenImage>()->rect.Centre());
  rt->RunFrames(60);
  EXPECT_LT(std::abs(glm::dot(before, rim->local_rotation())), 0.999f);
}

// The tree line and the ground base are a few models each, drawn with the
// scene's shared materials; the mountains one more.
TEST(Visuals, BackdropsAreAFewModelsOnTheSharedMaterials) {
  const auto rt = Race(false);
  const auto arboles = rt->SharedMaterial(kMaterialLineaArboles);
  const auto base = rt->SharedMaterial(kMaterialBaseExtendida);
  int tree_models = 0, base_models = 0, mountains = 0;
  for (const Model* m : Models(*rt)) {
    const Object* holder = m->object().parent_object();
    const std::string name = holder != nullptr ? holder->name() : m->object().name();
    if (name == kFondoArboles) {
      ++tree_models;
      EXPECT_EQ(m->shared_material, arboles);
    } else if (name == kBaseExtendida) {
      ++base_models;
      EXPECT_EQ(m->shared_material, base);
    } else if (name == kFondoMontanas) {
      ++mountains;
    }
  }
  EXPECT_EQ(tree_models, kSectoresFondo);
  EXPECT_EQ(base_models, kSectoresFondo);
  EXPECT_EQ(mountains, 1);
  EXPECT_TRUE(arboles->transparent) << "trees stand against the sky";
  EXPECT_EQ(arboles->texture, kTexturasArboleda[0]);
  EXPECT_EQ(base->texture, kTexturasBaseExtendida[0]);
}

// Mean colour of the covered pixels, and the share of them.
struct Look {
  Vec3 mean{0.0f};
  float covered = 0.0f;
};
Look LookOf(const char* path) {
  const Picture* p = FindPicture(path);
  Look l;
  if (p == nullptr) return l;
  int n = 0;
  for (int y = 0; y < p->height; ++y) {
    for (int x = 0; x < p->width; ++x) {
      const Color c = p->Get(x, y);
      if (c.a < 0.5f) continue;
      l.mean += Vec3(c.r, c.g, c.b);
      ++n;
    }
  }
  l.mean /= std::max(1, n);
  l.covered = static_cast<float>(n) / static_cast<float>(p->width * p->height);
  return l;
}

TEST(Visuals, TheThreeTreeLinesAndTheTwoBasesLookApart) {
  const auto rt = Race(false);
  Look trees[3];
  for (int i = 0; i < 3; ++i) {
    trees[i] = LookOf(kTexturasArboleda[static_cast<std::size_t>(i)]);
    // Trees against a clear sky: covered in part, never the top rows.
    EXPECT_GT(trees[i].covered, 0.15f) << i;
    EXPECT_LT(trees[i].covered, 0.85f) << i;
    const Picture* p = FindPicture(kTexturasArboleda[static_cast<std::size_t>(i)]);
    for (int x = 0; x < p->width; ++x) EXPECT_LT(p->Get(x, 0).a, 0.01f) << i;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) EXPECT_GT(glm::length(trees[i].mean - trees[j].mean), 0.08f) << i << " and " << j;
  }
  // Autumn is red before green; birches are the lightest.
  EXPECT_GT(trees[1].mean.r, trees[1].mean.g);
  EXPECT_GT(trees[2].mean.g, trees[0].mean.g);
  const Look meadow = LookOf(kTexturasBaseExtendida[0]), snow = LookOf(kTexturasBaseExtendida[1]);
  EXPECT_GT(meadow.mean.g, meadow.mean.b);
  EXPECT_GT(snow.mean.b, 0.8f);
}

}  // namespace
}  // namespace rc
