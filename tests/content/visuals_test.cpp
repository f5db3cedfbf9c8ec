// The models and pictures the content makes for a windowed run, checked
// without a window; and that headless runs make none.
#include <gtest/gtest.h>

#include <set>

#include "content/content.h"
#include "content/tracks/track_data.h"
#include "content/content_path.h"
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
    if (!m->material.texture.empty()) textures.insert(m->material.texture);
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

}  // namespace
}  // namespace rc
