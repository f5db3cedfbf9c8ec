#include "content/scenes/minimap.h"

#include "cameras/mini_map.h"
#include "cameras/objeto_mini_map.h"
#include "platform/camera.h"
#include "race/game_logic.h"

namespace rc {

void BuildMinimap(Runtime& rt, Object& minimap, const TrackPath& path) {
  Vec3 lo(1e9f), hi(-1e9f);
  for (const auto& s : path.samples()) {
    lo = glm::min(lo, s.position);
    hi = glm::max(hi, s.position);
  }
  // Looking straight down over the site's middle, north up, low enough that
  // the air's fog hardly greys the ground.
  Object& camara = rt.CreateObject("CamaraMiniMap", &minimap);
  camara.set_position(Vec3((lo.x + hi.x) * 0.5f, 150.0f, (lo.z + hi.z) * 0.5f));
  camara.set_euler_angles(Vec3(90.0f, 0.0f, 0.0f));
  ViewCamera& vista = camara.AddScript<ViewCamera>();
  vista.orthographic = true;
  vista.depth = 1;
  vista.culling_mask = 1u << kMinimapLayer;
  MiniMap& mapa = camara.AddScript<MiniMap>();
  mapa.camara = ScriptRef<ViewCamera>(camara.ref(), &vista);

  // The markers are there only to be seen: a headless run makes none, and
  // spends nothing keeping them over the cars.
  if (rt.headless()) return;
  for (const std::string_view tag : GameLogic::kTagsPilotos) {
    Object& marca = rt.CreateObject(std::string(kMarcadorMiniMap) + std::string(tag), &minimap);
    marca.set_layer(kMinimapLayer);
    marca.set_position(Vec3(0.0f, kAlturaMarcadores, 0.0f));
    ObjetoMiniMap& sigue = marca.AddScript<ObjetoMiniMap>();
    sigue.TagObjetivo = std::string(tag);
    sigue.activar_rotacion = true;
  }
}

}  // namespace rc
