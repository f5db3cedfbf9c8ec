/*
 * Runs as a sequence started on the first frame, so the three-second wait spans frames, and the
 * saved language is applied only after it, as the next scene is chosen.
 */
#include "menus/escena_presentacion.h"

#include "platform/game.h"
#include "state/escenas.h"
#include "texts/texto_juego.h"

namespace rc {

void EscenaPresentacion::OnFirstFrame() { StartSequence(Continuar()); }

void EscenaPresentacion::AjustarGUI() {
  if (subtitulo) subtitulo->text = TextoJuego::desarrollador_independiente;
}

Sequence EscenaPresentacion::Continuar() {
  co_await Wait(3.0f);
  LoadScene(TextoJuego::AplicarIdiomaGuardado() ? escenas::kMenuPrincipal : escenas::kIdioma);
}

}  // namespace rc
