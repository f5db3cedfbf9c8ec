#include "content/scenes/publicidad.h"

namespace rc {

void BuildPublicidad(Runtime& /*rt*/) {
  // The advertising objects come with the advertising's scripts.
}

}  // namespace rc
