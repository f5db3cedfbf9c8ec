/*
 * Shows the stored count of championships won as a number and as trophies: creation hides every
 * trophy and the first frame reveals the earned ones.
 */
#include "career/logica_escena_trofeos.h"

#include <string>

#include "platform/game.h"
#include "platform/object.h"
#include "state/claves.h"
#include "state/valores_guardados.h"

namespace rc {

namespace {

int CampeonatosGanados() { return valores_guardados::LeerEntero(Settings(), claves::kCampeonatosGanados, 0); }

}  // namespace

void LogicaEscenaTrofeos::OnCreate() {
  if (ScreenLabel* l = guitext_datos_campeonatos_ganados.get()) l->text = std::to_string(CampeonatosGanados());
  for (const ObjectRef& t : array_trofeos) {
    if (Object* o = t.get()) o->SetActive(false);
  }
}

void LogicaEscenaTrofeos::OnFirstFrame() {
  const int ganados = CampeonatosGanados();
  // The index is compared as a signed number, so a negative count would reveal nothing instead of
  // turning into a huge unsigned one.
  for (std::size_t i = 0; i < array_trofeos.size() && static_cast<long>(i) < ganados; ++i) {
    if (Object* o = array_trofeos[i].get()) o->SetActive(true);
  }
}

}  // namespace rc
