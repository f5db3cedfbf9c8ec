#pragma once
// Per-car materials of the body and wings. The look comes from the car
// template, so choosing the materials changes nothing for now.
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class MaterialesCoche : public Script {
 public:
  ObjectRef carroceria, aleron_delantero, aleron_trasero;  // editor
  std::vector<std::string> array_materiales;              // editor: material names

  void OnCreate() override;
  void EstablecerMateriales(int m);
};

}  // namespace rc
