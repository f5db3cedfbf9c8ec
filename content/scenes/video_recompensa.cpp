#include "content/scenes/video_recompensa.h"

#include <string>

#include "platform/object.h"
#include "state/nombres.h"

namespace rc {

ObjectRef BuildVideoRecompensa(MenuKit& kit) {
  // The group alone for now: the advertising's scripts fill it.
  return kit.rt.CreateObject(std::string(nombres::kGestionadorRecompensaVideo)).ref();
}

}  // namespace rc
