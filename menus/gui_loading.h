#pragma once
// The loading label: starts inactive and shows "Cargando..." / "Loading..."
// in the language of the moment it is switched on.
#include "platform/script.h"

namespace rc {

class GUILoading : public Script {
 public:
  void OnFirstFrame() override;
};

}  // namespace rc
