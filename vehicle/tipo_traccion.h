#pragma once
#include <cstdint>

namespace rc {

// Which wheels the engine drives.
enum class TipoTraccion : std::int32_t {
  Delantera = 0,  // front-wheel drive
  Trasera = 1,    // rear-wheel drive
  Total = 2,      // four-wheel drive
};

}  // namespace rc
