/*
 * Fills three labels on the first frame; a later language change needs the assignments run again
 * to reach them.
 */
#include "texts/texto_escena_previa_partida.h"

#include "texts/texto_juego.h"

namespace rc {

void TextoEscenaPreviaPartida::OnFirstFrame() {
  if (ScreenLabel* l = guitext_info_ver_video.get()) l->text = TextoJuego::info_ver_video;
  if (ScreenLabel* l = guitext_experiencia_x2.get()) l->text = TextoJuego::experiencia_x2;
  if (ScreenLabel* l = guitext_boton_continuar.get()) l->text = TextoJuego::boton_continuar;
}

}  // namespace rc
