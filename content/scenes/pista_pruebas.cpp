// The proving ground: a flat field whose main surface can be chosen, patches
// of every surface tag, a wall, the race logic with its start lights and
// clock, and the touch zones. The chosen car starts at the origin facing +z.
#include "content/scenes/pista_pruebas.h"

#include <fmt/format.h>

#include "content/cars/car_templates.h"
#include "content/content.h"
#include "content/scenes/race_logic.h"
#include "content/scenes/scene_music.h"
#include "content/scenes/touch_zones.h"
#include "platform/game.h"
#include "platform/physics.h"
#include "state/variables_globales.h"

namespace rc {

std::string PistaPruebas::superficie = "Tierra";

namespace {

void Slab(Runtime& rt, const std::string& name, const std::string& tag, Vec3 centre, Vec3 size) {
  Object& o = rt.CreateObject(name);
  o.set_tag(tag);
  o.set_layer(kGroundLayer);
  o.set_position(centre - Vec3(0.0f, size.y * 0.5f, 0.0f));  // top face at centre.y
  o.AddScript<BoxCollider>().size = size;
}

}  // namespace

void RegisterPistaPruebas(Runtime& runtime) {
  runtime.RegisterScene(PistaPruebas::kEscena, [](Runtime& rt) {
    // Main field, 3 km square, top at y = 0.
    Slab(rt, "Terrain", PistaPruebas::superficie, Vec3(0.0f), Vec3(3000.0f, 2.0f, 3000.0f));
    // One patch of each surface 1 cm proud of the field, well to the side.
    const char* tags[] = {"Tierra", "Asfalto", "Nieve", "BaseTierra", "BaseNieve"};
    for (int i = 0; i < 5; ++i) {
      Slab(rt, fmt::format("Parche_{}", tags[i]), tags[i], Vec3(-400.0f + 60.0f * i, 0.01f, -400.0f),
           Vec3(50.0f, 0.5f, 50.0f));
    }
    Object& muro = rt.CreateObject("Muro");
    muro.set_tag("Muro");
    muro.set_layer(kWallLayer);
    muro.set_position(Vec3(600.0f, 1.0f, 0.0f));
    muro.AddScript<BoxCollider>().size = Vec3(1.0f, 2.0f, 400.0f);

    BuildGameLogic(rt);
    BuildTouchZones(rt);
    BuildRaceSounds(rt);
    Object& spawn = rt.CreateObject("PuntoInstanciarPlayer");
    spawn.set_position(Vec3(0.0f, 0.05f, 0.0f));
    rt.Instantiate(fmt::format("Coches_Player/Coche_Rally_{}", VariablesGlobales::coche_seleccionado),
                   spawn.position(), spawn.rotation());
  });
}

}  // namespace rc
