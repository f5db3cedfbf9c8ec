/*
 * Reads the stored total once on the first frame; a later change shows only when
 * ActualizarHUDExperiencia is called again.
 */
#include "menus/hud_dinero_barra_superior.h"

#include <string>

#include "state/variables_globales.h"

namespace rc {

void HUDDineroBarraSuperior::ActualizarHUDExperiencia() {
  if (!guitext_experiencia) return;
  const int experiencia = VariablesGlobales::GetExperiencia();
  // Zero still counts as normal; only a total below it changes colour.
  guitext_experiencia->color = experiencia < 0 ? color_numeros_rojos : color_normal;
  guitext_experiencia->text = "EXP " + std::to_string(experiencia);
}

}  // namespace rc
