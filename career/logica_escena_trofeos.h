#pragma once
// The trophies screen: the number of championships won, and one trophy
// shown per championship, in order; wins beyond the trophies are counted
// in the label only.
#include <vector>

#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class LogicaEscenaTrofeos : public Script {
 public:
  std::vector<ObjectRef> array_trofeos;
  ScriptRef<ScreenLabel> guitext_datos_campeonatos_ganados;

  void OnCreate() override;
  void OnFirstFrame() override;
};

}  // namespace rc
