/*
 * Carries the camera's pose from one scene to the next through shared statics, restored on the
 * first frame.
 */
#include "cameras/mantener_rotacion_posicion_entre_escenas.h"

#include "platform/object.h"
#include "state/variables_globales.h"

namespace rc {

void MantenerRotacionPosicionEntreEscenas::OnFirstFrame() {
  object().set_rotation(VariablesGlobales::rotacion_camara_menus);
  object().set_position(VariablesGlobales::posicion_camara_menus);
}

void MantenerRotacionPosicionEntreEscenas::OnLateTick() {
  // Saved every late tick, so no scene-exit hook is needed.
  object().GetWorldPose(VariablesGlobales::posicion_camara_menus, VariablesGlobales::rotacion_camara_menus);
}

}  // namespace rc
