#pragma once
// The showroom's turntable: turns slowly about its own vertical axis,
// carrying the show cars on it.
#include "platform/script.h"

namespace rc {

class GiroPlataformaExposicion : public Script {
 public:
  float grados_por_segundo = 12.0f;  // editor: positive turns +z toward +x

  void OnFrame() override;
};

}  // namespace rc
