/*
 * Refreshes the race read-outs every frame and runs the fade of one message at a time on the
 * physics tick. MostrarNuevoMensaje starts a message at zero alpha and raises aumentar_alpha;
 * OnPhysicsTick lifts the alpha to full, then starts DisminuirAlpha, whose wait ends by setting
 * disminuir_alpha, and the tick fades the message out and hides it. The scripts behind the
 * read-outs are looked up once in OnFirstFrame, and one that is not found leaves its labels
 * untouched.
 */
#include "race/gui_carrera.h"

#include <cmath>
#include <string>

#include "platform/game.h"
#include "race/cronometro.h"
#include "race/game_logic.h"
#include "vehicle/control_coche_player.h"

namespace rc {
namespace {

void Mostrar(ObjectRef o, bool visible) {
  if (Object* obj = o.get()) obj->SetActive(visible);
}

}  // namespace

void GUICarrera::MostrarNuevoMensaje(const std::string& msj, float t) {
  duracion_mensaje = t;
  ++mensaje_;
  // A new message gets its whole fade-in, stay and fade-out, even when it
  // replaces one that was already fading out.
  disminuir_alpha = false;
  if (ScreenLabel* texto = guitext_mensaje.get()) {
    texto->text = msj;
    texto->color.a = 0.0f;
  }
  if (ScreenImage* fondo = fondo_mensaje.get()) fondo->color.a = 0.0f;
  aumentar_alpha = true;
  Mostrar(guitext_mensaje.object(), true);
  Mostrar(fondo_mensaje.object(), true);
}

void GUICarrera::DesactivarMinimaps() { Mostrar(minimap_rallycross, false); }

Sequence GUICarrera::DisminuirAlpha(float t) {
  // The number is copied before the wait. If message 1 waits 3 s and message 2 arrives after 2 s,
  // the copy (1) no longer equals mensaje_ (2) when the wait ends, so nothing fades.
  const std::uint32_t mensaje = mensaje_;
  co_await Wait(t);
  if (mensaje == mensaje_) disminuir_alpha = true;
}

void GUICarrera::AjustarGUI() {
  ScreenLabel* texto = guitext_mensaje.get();
  ScreenImage* fondo = fondo_mensaje.get();
  if (texto == nullptr || fondo == nullptr) return;
  // Half the height is taken off so that the background's middle meets the label's offset: offset
  // 100 and height 40 give y = 80.
  fondo->rect.y = texto->pixel_offset.y - 0.5f * fondo->rect.height;
}

void GUICarrera::OnCreate() {
  objeto_gamelogic = Find("GameLogic");
  Mostrar(guitext_mensaje.object(), false);
  Mostrar(fondo_mensaje.object(), false);
}

void GUICarrera::OnFirstFrame() {
  AjustarGUI();
  player = FindByTag("Player");
  if (Object* gl = objeto_gamelogic.get()) {
    script_cronometro = gl->GetScript<Cronometro>();
    script_gamelogic = gl->GetScript<GameLogic>();
  }
  if (Object* coche = player.get()) script_control_coche_player = coche->GetScript<ControlCochePlayer>();
}

void GUICarrera::OnFrame() {
  // Each read-out on its own: a missing car must not stop the clock display.
  if (ControlCochePlayer* control = script_control_coche_player.get()) {
    if (ScreenLabel* l = hud_velocimetro.get()) {
      // Metres per second to whole km/h, rounded down: 27.7 m/s is 99.72 and shows 99.
      const int kmh = static_cast<int>(std::floor(control->GetVelocidadRigidbody() * 3.6f));
      if (kmh != velocidad_mostrada || l->text != texto_velocidad) {
        texto_velocidad = std::to_string(kmh);
        l->text = texto_velocidad;
        velocidad_mostrada = kmh;
      }
    }
    const int marcha = control->GetMarchaActual();
    // The label shows the index plus one. marcha_actual starts at 1, so a car at index 0 gets its
    // "1" written on the first frame.
    if (marcha != marcha_actual) {
      if (ScreenLabel* l = hud_marchas.get()) l->text = std::to_string(marcha + 1);
      marcha_actual = marcha;
    }
  }
  if (Cronometro* crono = script_cronometro.get()) {
    if (ScreenLabel* l = hud_crono.get()) l->text = crono->TiempoCronoTexto();
  }
  if (const GameLogic* gl = script_gamelogic.get()) {
    if (ScreenLabel* l = hud_lap_y_posicion.get()) {
      const int vuelta = gl->GetLap(), posicion = gl->GetPosicion();
      if (vuelta != vuelta_mostrada || posicion != posicion_mostrada || l->text != texto_vuelta) {
        texto_vuelta = "Lap: " + std::to_string(vuelta) + "/3 | Pos " + std::to_string(posicion) + "/6";
        l->text = texto_vuelta;
        vuelta_mostrada = vuelta;
        posicion_mostrada = posicion;
      }
    }
  }
}

void GUICarrera::OnPhysicsTick() {
  ScreenLabel* texto = guitext_mensaje.get();
  if (texto == nullptr || !texto->shown()) return;
  ScreenImage* fondo = fondo_mensaje.get();
  if (aumentar_alpha) {
    // The text's alpha alone decides when a fade ends; the background takes the same steps from
    // the same zero. A fade takes about 100 ticks.
    if (texto->color.a < 1.0f) {
      texto->color.a += kPasoAlpha;
      if (fondo != nullptr) fondo->color.a += kPasoAlpha;
    } else {
      // Cleared before the wait starts, so only one wait runs per message; with both flags down
      // the message stays fully shown.
      aumentar_alpha = false;
      StartSequence(DisminuirAlpha(duracion_mensaje));
    }
  } else if (disminuir_alpha) {
    texto->color.a -= kPasoAlpha;
    if (fondo != nullptr) fondo->color.a -= kPasoAlpha;
    if (texto->color.a <= 0.0f) {
      disminuir_alpha = false;
      Mostrar(guitext_mensaje.object(), false);
      Mostrar(fondo_mensaje.object(), false);
    }
  }
}

}  // namespace rc
