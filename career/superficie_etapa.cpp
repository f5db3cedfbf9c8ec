/*
 * Sorts stages into surfaces by two inclusive ranges; the last return takes the rest, negatives
 * included.
 */
#include "career/superficie_etapa.h"

namespace rc {

SuperficieEtapa SuperficieDeEtapa(int etapa) {
  if (etapa >= 10 && etapa <= 13) return SuperficieEtapa::Asfalto;
  if (etapa >= 14 && etapa <= 17) return SuperficieEtapa::Nieve;
  return SuperficieEtapa::Tierra;
}

}  // namespace rc
