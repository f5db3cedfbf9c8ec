/*
 * Turns a path node towards its successor when it is created, and logs a warning naming any node
 * without one.
 */
#include "ai/waypoint.h"

#include "platform/log.h"
#include "platform/object.h"

namespace rc {

void Waypoint::AlinearWaypoint() {
  const Waypoint* siguiente = next.get();
  if (siguiente == nullptr) return;
  object().LookAt(siguiente->object().position(), Vec3(0.0f, 1.0f, 0.0f));
}

void Waypoint::OnCreate() {
  if (!next) LogWarning("{} ({})", kMensajeSinConectar, object().name());
  AlinearWaypoint();
}

}  // namespace rc
