/*
 * Takes a name from the on-screen keyboard, mirrors it in a large label and stores it on request.
 * Each frame reads touches, copies the keyboard's text to the label, saves if due, and last writes
 * the cleaned text back to the keyboard. The label can therefore show uncleaned text for one
 * frame.
 */
#include "menus/escena_introducir_nombre.h"

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/nombre_piloto.h"
#include "state/valores_guardados.h"
#include "texts/texto_juego.h"

namespace rc {

void EscenaIntroducirNombre::OnCreate() {
  if (nombre_piloto_grande) {
    nombre_piloto_grande->text = valores_guardados::LeerTexto(Settings(), claves::kNombrePiloto, "---");
  }
  efecto_sonido_boton = object().GetScript<SoundSource>();
  EstablecerParametrosOnGUI();
}

void EscenaIntroducirNombre::OnFirstFrame() {
  AjustarGUI();
  texto_teclado = AbrirTecladoPantalla("", false, true, false, true);
}

void EscenaIntroducirNombre::AjustarGUI() {
  if (guitext_boton_guardar_configuracion) {
    guitext_boton_guardar_configuracion->text = TextoJuego::boton_guardar_configuracion;
  }
}

void EscenaIntroducirNombre::EstablecerParametrosOnGUI() {
  // Two percent of the screen width, cut to a whole number: 1920 pixels give 38.
  mi_skin.text_field.font_size = static_cast<int>(static_cast<float>(ScreenWidth()) * 0.02f);
}

void EscenaIntroducirNombre::OnFrame() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    if (TocaBoton(boton_guardar_configuracion, input_position)) boton_guardar_configuracion_pulsado = true;
  }
  // Without a keyboard the name counts as empty.
  const std::string texto = texto_teclado ? texto_teclado->texto : std::string();
  if (nombre_piloto_grande) nombre_piloto_grande->text = texto;
  if (!HayToques() && boton_guardar_configuracion_pulsado) {
    boton_guardar_configuracion_pulsado = false;
    // Cleaned here as well, because the text was taken before this frame's clean-up below.
    Settings().SetString(claves::kNombrePiloto, nombre_piloto::Limpiar(texto));
    // The hand-over scene would hand out a stage result again.
    CargarEscena(std::string(escenas::kMenuPrincipal));
  }
  if (texto_teclado) {
    const std::string limpio = nombre_piloto::Limpiar(texto_teclado->texto);
    // Written back only when cleaning changed something.
    if (limpio != texto_teclado->texto) texto_teclado->texto = limpio;
  }
}

void EscenaIntroducirNombre::CargarEscena(std::string escena) {
  StartSequence(CargarEscenaTrasClic(cargando_escena, efecto_sonido_boton, std::move(escena)));
}

}  // namespace rc
