#pragma once
// Marks a boundary point for the designer: the link to the following point
// is drawn in the scene tools only; the game never reads it.
#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class ConexionPuntoMuro : public Script {
 public:
  ObjectRef next;  // editor: the following point
};

}  // namespace rc
