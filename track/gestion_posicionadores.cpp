/*
 * Advances contador even when it runs past the end or the next entry's object is gone; nothing is
 * activated then.
 */
#include "track/gestion_posicionadores.h"

#include "platform/object.h"

namespace rc {

void GestionPosicionadores::ActivarSiguientePosicionador() {
  ++contador;
  if (contador < static_cast<int>(array_posicionadores.size())) {
    if (Object* siguiente = array_posicionadores[static_cast<std::size_t>(contador)].get()) siguiente->SetActive(true);
  }
}

}  // namespace rc
