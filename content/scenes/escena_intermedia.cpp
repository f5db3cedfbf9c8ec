// The hand-over scene after a race: the backdrop and the loading label while
// the stage result is on its way (the interstitial, when one is ready,
// covers it meanwhile).
#include "ads/escena_intermedia_intersticial.h"
#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "platform/object.h"
#include "state/escenas.h"

namespace rc {

void RegisterEscenaIntermedia(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kIntermedia), [](Runtime& rt) {
    MenuKit kit(rt);
    kit.Fondo();
    kit.Loading()->SetActive(true);
    rt.CreateObject("EscenaIntermediaIntersticial").AddScript<EscenaIntermediaIntersticial>();
  });
}

}  // namespace rc
