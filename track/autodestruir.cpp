/*
 * Schedules the object's removal once, at the first frame, tiempo ahead.
 */
#include "track/autodestruir.h"

#include "platform/game.h"

namespace rc {

void Autodestruir::OnFirstFrame() { Destroy(object(), tiempo); }

}  // namespace rc
