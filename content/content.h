#pragma once
// Registers every scene and object template of the game with a runtime.
#include "platform/runtime.h"

namespace rc {

// The scene a plain launch opens.
inline constexpr const char* kFirstScene = "ESCENA_INICIO";

void RegisterContent(Runtime& runtime);

// A run that starts at another scene than the first (--scene) gets what the
// start-up scene would have done on the way: the saved language applied.
void PrepareStartAt(std::string_view scene);

// Scene builders, one file each under content/scenes/.
void RegisterEscenaInicio(Runtime& runtime);
void RegisterEscenaIntermedia(Runtime& runtime);
void RegisterEscenaPresentacion(Runtime& runtime);
void RegisterEscenaIdioma(Runtime& runtime);
void RegisterEscenaPromocion(Runtime& runtime);
void RegisterMenuPrincipal(Runtime& runtime);
void RegisterEscenaIntroducirNombre(Runtime& runtime);
void RegisterEscenaOpcionesControl(Runtime& runtime);
void RegisterEscenaSeleccionCoche(Runtime& runtime);
void RegisterEscenaSeleccionCircuitos(Runtime& runtime);
void RegisterEscenaPrecarga(Runtime& runtime);
void RegisterEscenaResultado(Runtime& runtime);
void RegisterEscenaClasificacion(Runtime& runtime);
void RegisterEscenaLogros(Runtime& runtime);
void RegisterEscenaAlertaBorrarDatos(Runtime& runtime);

}  // namespace rc
