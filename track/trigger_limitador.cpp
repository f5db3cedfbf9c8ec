#include "track/trigger_limitador.h"

#include "platform/game.h"
#include "state/director_carrera.h"
#include "state/variables_globales.h"
#include "track/posicionador.h"

namespace rc {

void TriggerLimitador::BuscarGameLogic() {
  if (Object* o = Find("GameLogic").get()) script_gamelogic = o->GetScript<DirectorCarrera>();
}

void TriggerLimitador::OnFirstFrame() { BuscarGameLogic(); }

void TriggerLimitador::OnTriggerEntry(const TriggerEntry& entrada) {
  const Object* otro = entrada.other.get();
  if (otro == nullptr || !PerteneceATag(*otro, kTagPlayer)) return;
  // A volume created during a physics tick can be entered before its first frame.
  if (!script_gamelogic) BuscarGameLogic();
  DirectorCarrera* director = script_gamelogic.get();
  if (director == nullptr || director->GetFinalCarrera()) return;
  VariablesGlobales::descalificado = true;
  // The end of the race runs as this volume's own sequence.
  StartSequence(director->FinalCarrera(false));
}

}  // namespace rc
