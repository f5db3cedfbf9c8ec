/*
 * Holds the start-up scene until the notice is accepted. Empezar, started in the first frame,
 * either waits and leaves or ends at once and lets OnFrame take over. OnFrame remembers which
 * button a touch began on and acts when no touches remain. aviso_cookies_aceptado keeps the two
 * paths apart.
 */
#include "menus/aviso_cookies.h"

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/valores_guardados.h"
#include "texts/texto_juego.h"

namespace rc {

void AvisoCookies::AjustarGUI() {
  if (guitext_mas_info) guitext_mas_info->text = TextoJuego::boton_mas_info;
  if (guitext_boton_aceptar) guitext_boton_aceptar->text = TextoJuego::boton_aceptar;
  if (guitext_mensaje_cookies) guitext_mensaje_cookies->text = TextoJuego::texto_aviso_cookies;
}

Sequence AvisoCookies::Empezar() {
  AjustarGUI();
  // Only the exact text counts: anything else asks again.
  if (valores_guardados::LeerTexto(Settings(), claves::kAvisoCookiesAceptado, "false") == "true") {
    aviso_cookies_aceptado = true;
  }
  if (!aviso_cookies_aceptado) co_return;
  if (ventana) ventana->SetActive(false);
  co_await Wait(3.0f);
  Salir();
}

bool AvisoCookies::TocaMasInfo(Vec2 punto) const {
  if (!guitext_mas_info) return false;
  return TocaBoton(guitext_mas_info->object().GetScript<ScreenImage>(), punto);
}

void AvisoCookies::OnFrame() {
  if (aviso_cookies_aceptado) return;
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    if (TocaBoton(boton_ok, t.position)) {
      boton_ok_pulsado = true;
    } else if (TocaMasInfo(t.position)) {
      guitext_mas_info_pulsado = true;
    }
  }
  if (HayToques()) return;
  // Acceptance wins if both buttons were pressed.
  if (boton_ok_pulsado) {
    Settings().SetString(claves::kAvisoCookiesAceptado, "true");
    // Stops OnFrame from the next frame on, so Salir is not called again while the scene changes.
    aviso_cookies_aceptado = true;
    if (ventana) ventana->SetActive(false);
    Salir();
  } else if (guitext_mas_info_pulsado) {
    // Cleared first, so one tap opens the page once and the notice stays usable.
    guitext_mas_info_pulsado = false;
    OpenUrl(url_politica_privacidad);
  }
}

void AvisoCookies::Salir() {
  LoadScene(TextoJuego::AplicarIdiomaGuardado() ? escenas::kPromocion : escenas::kIdioma);
}

}  // namespace rc
