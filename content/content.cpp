/*
 * Hands the runtime one builder after another through the registration functions, and readies the
 * texts for a run that skips the first scene.
 */
#include "content/content.h"

#include "content/cars/car_templates.h"
#include "content/scenes/pista_pruebas.h"
#include "content/scenes/publicidad.h"
#include "content/sounds/game_sounds.h"
#include "content/track_templates.h"
#include "content/tracks/circuit_builder.h"
#include "content/visuals/visuals.h"
#include "texts/texto_juego.h"

namespace rc {

void RegisterContent(Runtime& runtime) {
  RegisterGameSounds();
  RegisterPublicidad(runtime);
  RegisterEscenaInicio(runtime);
  RegisterPistaPruebas(runtime);
  RegisterEscenaIntermedia(runtime);
  RegisterEscenaPresentacion(runtime);
  RegisterEscenaIdioma(runtime);
  RegisterEscenaPromocion(runtime);
  RegisterMenuPrincipal(runtime);
  RegisterEscenaIntroducirNombre(runtime);
  RegisterEscenaOpcionesControl(runtime);
  RegisterEscenaSeleccionCoche(runtime);
  RegisterEscenaSeleccionCircuitos(runtime);
  RegisterEscenaPrecarga(runtime);
  RegisterEscenaResultado(runtime);
  RegisterEscenaClasificacion(runtime);
  RegisterEscenaLogros(runtime);
  RegisterEscenaAlertaBorrarDatos(runtime);
  RegisterCarTemplates(runtime);
  RegisterTrackTemplates(runtime);
  // Last: a track file may not take the name of a scene registered above.
  RegisterCircuits(runtime);
  // A headless run goes without the visuals, so scene builders must work without them; the
  // backdrop holders, for one, then stay without models.
  if (!runtime.headless()) RegisterVisuals(runtime);
}

// Call before the scene is built, since builders such as the alert's read their TextoJuego
// captions as they run.
void PrepareStartAt(std::string_view scene) {
  // Compares the characters, not the pointers: "ESCENA_INICIO" changes nothing here, while another
  // name, even an empty or unregistered one, applies the language.
  if (scene != kFirstScene) TextoJuego::AplicarIdiomaGuardado();
}

}  // namespace rc
