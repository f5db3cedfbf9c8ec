/*
 * Turns a stage number into its labels: stage 5 gives track 5 / 2 + 1 = 3 and "B".
 */
#include "career/nombre_etapa.h"

#include "texts/texto_juego.h"

namespace rc {

std::string NombreCircuitoEtapa(int etapa) {
  return TextoJuego::circuito + " " + std::to_string(etapa / 2 + 1) + (etapa % 2 == 0 ? "A" : "B");
}

std::string NumeroYCircuitoEtapa(int etapa) {
  return std::to_string(etapa + 1) + " \xc2\xb7 " + NombreCircuitoEtapa(etapa);
}

}  // namespace rc
