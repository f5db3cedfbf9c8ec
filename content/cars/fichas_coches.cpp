/*
 * Keeps the showroom figures as a constant table and turns a row into display text. The rows run
 * from the slowest car to the quickest.
 */
#include "content/cars/fichas_coches.h"

#include <cmath>

#include <fmt/format.h>

namespace rc {

const std::array<FichaCoche, 14>& FichasCoches() {
  static const std::array<FichaCoche, 14> fichas = {{
      {110, 8.60f, 0.87f, 36.25f},
      {110, 8.23f, 0.88f, 35.38f},
      {111, 7.87f, 0.88f, 35.00f},
      {113, 7.47f, 0.88f, 34.87f},
      {114, 7.12f, 0.87f, 34.28f},
      {117, 6.72f, 0.87f, 33.45f},
      {120, 6.33f, 0.87f, 33.15f},
      {123, 5.97f, 0.87f, 32.51f},
      {127, 5.62f, 0.87f, 31.95f},
      {130, 5.20f, 0.86f, 30.66f},
      {131, 4.83f, 0.87f, 29.96f},
      {135, 4.45f, 0.86f, 28.62f},
      {142, 4.10f, 0.86f, 28.07f},
      {150, 3.70f, 0.85f, 26.27f},
  }};
  return fichas;
}

std::array<std::string, 4> TextosFicha(const FichaCoche& f) {
  // Speed and braking are rounded to whole numbers, the rest to fixed decimals: the second row
  // gives "+- 110 K/h", "8.2 seg", "0.88 g" and "35 mts".
  return {fmt::format("+- {} K/h", std::lround(f.velocidad_kmh)), fmt::format("{:.1f} seg", f.cero_cien_s),
          fmt::format("{:.2f} g", f.agarre_g), fmt::format("{} mts", std::lround(f.frenada_m))};
}

}  // namespace rc
