/*
 * Adds a small yaw each frame, scaled by the frame's duration so that the speed does not depend on
 * the frame rate: 12 a second over half a second gives 6.
 */
#include "menus/giro_plataforma_exposicion.h"

#include "platform/game.h"
#include "platform/object.h"

namespace rc {

void GiroPlataformaExposicion::OnFrame() {
  Object& o = object();
  o.set_local_rotation(YawToQuat(grados_por_segundo * FrameDuration()) * o.local_rotation());
}

}  // namespace rc
