#pragma once
// The checkpoint chain of one car: its checkpoint objects in crossing order,
// of which only the current one is active.
#include <vector>

#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class GestionPosicionadores : public Script {
 public:
  // Editor: the car's checkpoints in crossing order; as the scene is loaded
  // entry 0 is active and every later one inactive.
  std::vector<ObjectRef> array_posicionadores;
  int contador = 0;  // index of the checkpoint now active

  // Moves on to the next checkpoint and switches it on; past the last one
  // nothing is switched on.
  void ActivarSiguientePosicionador();
};

}  // namespace rc
