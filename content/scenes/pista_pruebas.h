#pragma once
#include <string>

#include "platform/runtime.h"

namespace rc {

struct PistaPruebas {
  static constexpr const char* kEscena = "PISTA_PRUEBAS";
  // Tag of the main field ("Tierra", "Asfalto", "Nieve", "BaseTierra", "BaseNieve").
  static std::string superficie;
};

void RegisterPistaPruebas(Runtime& runtime);

}  // namespace rc
