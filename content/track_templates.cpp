#include "content/track_templates.h"

#include "content/cars/car_templates.h"
#include "platform/game.h"
#include "platform/physics.h"
#include "track/trigger_limitador.h"

namespace rc {
namespace {

// A static wall piece tagged "Muro"; the ring builder re-tags it by side.
void BuildMuro(Object& root) {
  root.set_tag("Muro");
  root.set_layer(kWallLayer);
  root.set_local_scale(Vec3(kGrosorMuro, 1.0f, 1.0f));
  BoxCollider& caja = root.AddScript<BoxCollider>();
  caja.centre = Vec3(0.0f, 0.5f, 0.0f);  // stands on its point
  caja.size = Vec3(1.0f);
  caja.friction = 0.3f;
}

// A board on a post beside the wall; nothing to collide with.
void BuildLetrero(Object& root) {
  Runtime& rt = root.runtime();
  Object& poste = rt.CreateObject("Poste", &root);
  poste.set_local_position(Vec3(0.0f, 1.0f, 0.0f));
  poste.set_local_scale(Vec3(0.15f, 2.0f, 0.15f));
  Object& tablero = rt.CreateObject("Tablero", &root);
  tablero.set_local_position(Vec3(0.0f, 2.6f, 0.0f));
  tablero.set_local_scale(Vec3(2.0f, 1.2f, 0.1f));  // faces along the wall
}

// A track-limit volume on the trigger layer: the player's car inside it is
// disqualified.
void BuildMuroTrigger(Object& root) {
  root.set_layer(kTriggerLayer);
  BoxCollider& caja = root.AddScript<BoxCollider>();
  caja.is_trigger = true;
  caja.centre = Vec3(0.0f, 0.5f, 0.0f);
  caja.size = Vec3(1.0f);
  root.AddScript<TriggerLimitador>();
}

}  // namespace

void RegisterTrackTemplates(Runtime& runtime) {
  runtime.RegisterTemplate(kPlantillaMuro, BuildMuro);
  runtime.RegisterTemplate(kPlantillaLetrero20, BuildLetrero);
  runtime.RegisterTemplate(kPlantillaLetrero70, BuildLetrero);
  runtime.RegisterTemplate(kPlantillaLetrero200, BuildLetrero);
  runtime.RegisterTemplate(kPlantillaMuroTrigger, BuildMuroTrigger);
}

}  // namespace rc
