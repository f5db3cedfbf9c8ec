#pragma once
// One row of the championship standings: a pilot's name, points per race
// (as numbers and as texts) and total. It keeps copies, so the caller may
// reuse its work row for the next pilot.
#include <string>
#include <vector>

namespace rc {

class ElementoListadoClasificacion {
 public:
  static constexpr int kCarreras = 18;

  std::string nombre;
  std::vector<int> array_puntuaciones;
  std::vector<std::string> array_puntuaciones_texto;
  int puntuacion_total = 0;
  std::string puntuacion_total_texto;

  ElementoListadoClasificacion() = default;
  // Copies entries 0..17 of `arr_p` (the rest, if any, stay 0 and "0").
  ElementoListadoClasificacion(std::string n, const std::vector<int>& arr_p, int p_total);
};

}  // namespace rc
