#include "content/content.h"

namespace rc {

void RegisterContent(Runtime& runtime) { RegisterEscenaInicio(runtime); }

}  // namespace rc
