#pragma once
// A minimap marker: keeps itself over the object with a given tag (its own
// height stays), optionally turned with it.
#include <string>

#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class ObjetoMiniMap : public Script {
 public:
  std::string TagObjetivo;        // editor
  ObjectRef Target;
  bool SeguirObjetivo = false;    // true from the first frame
  bool activar_rotacion = false;  // editor: also copy the target's yaw every frame

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void Seguir(bool con_giro);
};

}  // namespace rc
