/*
 * Instantiates the two advertising objects at the origin, unrotated, and names them; the video
 * button's script finds its partner by that name.
 */
#include "ads/gestionador_publicidad_versiones.h"

#include <string>

#include "platform/game.h"
#include "platform/log.h"
#include "platform/object.h"
#include "state/nombres.h"

namespace rc {
namespace {

void Crear(const ObjectTemplate* plantilla, std::string_view nombre) {
  // A missing template is logged and skipped, so the other object is still made.
  if (plantilla == nullptr) {
    LogError("the advertising set-up has no template for '{}'", nombre);
    return;
  }
  if (ObjectRef o = Instantiate(*plantilla, Vec3(0.0f), Quat(1.0f, 0.0f, 0.0f, 0.0f))) o->set_name(std::string(nombre));
}

}  // namespace

void GestionadorPublicidadVersiones::OnCreate() {
  Crear(ad_video, nombres::kAdVideo);
  Crear(ad_manager, nombres::kAdManager);
}

}  // namespace rc
