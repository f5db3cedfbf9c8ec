#pragma once
// Stacks the row backgrounds of a result table downwards from 0.85 H, each
// row `separacion` below the one above it.
#include <vector>

#include "platform/screen_image.h"

namespace rc {

// The gap above row `hueco_ancho_en` is four times wider (it sets off the
// lower rows); pass a negative index for none. An absent row is left out and
// the next one stacks under the last row placed, so one missing background
// does not move the rest of the table to the bottom of the screen.
void ApilarFilas(const std::vector<ScriptRef<ScreenImage>>& filas, float separacion, int hueco_ancho_en);

}  // namespace rc
