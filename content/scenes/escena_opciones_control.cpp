// Scene being built: for now a backdrop and the way back to the main menu.
#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "state/escenas.h"

namespace rc {

void RegisterEscenaOpcionesControl(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kOpcionesControl), [](Runtime& rt) {
    MenuKit kit(rt);
    kit.Fondo();
    kit.BotonMenuPrincipal();
  });
}

}  // namespace rc
