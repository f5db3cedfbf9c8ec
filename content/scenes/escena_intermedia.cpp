// The hand-over scene after a race. It will show the interstitial; until
// the advertising exists it only marks the race's end.
#include "content/content.h"
#include "platform/log.h"

namespace rc {

void RegisterEscenaIntermedia(Runtime& runtime) {
  runtime.RegisterScene("ESCENA_INTERMEDIA_INTERSTICIAL", [](Runtime& rt) { rt.CreateObject("AdManager"); });
}

}  // namespace rc
