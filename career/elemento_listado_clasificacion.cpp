/*
 * Builds a standings row, preparing the number texts once so that drawing it needs no conversion.
 */
#include "career/elemento_listado_clasificacion.h"

#include <algorithm>

namespace rc {

// The total is stored as given, not summed from the entries, so the caller keeps the two in step.
ElementoListadoClasificacion::ElementoListadoClasificacion(std::string n, const std::vector<int>& arr_p, int p_total)
    : nombre(std::move(n)),
      array_puntuaciones(arr_p.size(), 0),
      array_puntuaciones_texto(arr_p.size(), "0"),
      puntuacion_total(p_total),
      puntuacion_total_texto(std::to_string(p_total)) {
  const std::size_t usadas = std::min<std::size_t>(arr_p.size(), kCarreras);
  for (std::size_t r = 0; r < usadas; ++r) {
    array_puntuaciones[r] = arr_p[r];
    array_puntuaciones_texto[r] = std::to_string(arr_p[r]);
  }
}

}  // namespace rc
