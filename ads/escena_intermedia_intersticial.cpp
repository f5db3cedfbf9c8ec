/*
 * Undoes any altered time scale or volume before the wait, so both are already at 1 when the
 * result scene loads.
 */
#include "ads/escena_intermedia_intersticial.h"

#include "platform/audio.h"
#include "platform/game.h"
#include "state/escenas.h"

namespace rc {

Sequence EscenaIntermediaIntersticial::Continuar() {
  SetTimeScale(1.0f);
  SetListenerVolume(1.0f);
  co_await Wait(2.0f);
  LoadScene(escenas::kResultado);
}

}  // namespace rc
