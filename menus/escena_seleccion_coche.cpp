/*
 * Keeps one index, contador_coche, that the arrows step round in a ring, and redraws the unlock
 * text, the lock state, the bars and the model from it. In each frame presses set flags first,
 * hover handling follows, and releases then act on the two scene buttons; the arrows act in the
 * frame of their press, without waiting for a release. The experience is read once, on the first
 * frame. The lock state worked out from it decides whether the continue button accepts a press.
 */
#include "menus/escena_seleccion_coche.h"

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/variables_globales.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

// Height of every show model over its turntable.
constexpr float kAlturaModelo = 0.6f;

// Guards the fixed threshold table only; the model and bar lists are filled in the editor and are
// checked against their own sizes.
bool EnRango(int c) { return c >= 0 && c < EscenaSeleccionCoche::kNumeroCoches; }

void Activar(const ObjectRef& o, bool activo) {
  if (Object* p = o.get()) p->SetActive(activo);
}

}  // namespace

std::string EscenaSeleccionCoche::TextoDesbloqueo(int c) {
  if (!EnRango(c) || c == 0) return "";
  return std::to_string(kUmbralesDesbloqueo[static_cast<std::size_t>(c)]) + " EXP UNLOCK";
}

bool EscenaSeleccionCoche::Desbloqueado(int c, std::int32_t experiencia) {
  if (!EnRango(c)) return false;
  // Car 0 passes before the comparison, so even a negative total opens it. Car 3 needs 20000:
  // 19999 keeps it locked and 20000 opens it.
  return c == 0 || experiencia >= kUmbralesDesbloqueo[static_cast<std::size_t>(c)];
}

void EscenaSeleccionCoche::OnFirstFrame() {
  // Read before the calls below, because ComprobarCocheDesbloqueado compares this copy and not the
  // stored total.
  experiencia = VariablesGlobales::GetExperiencia();
  AjustarGUI();
  EstablecerBarrasCocheActual(0);
  EstablecerTextoDesbloqueo(0);
  ComprobarCocheDesbloqueado(0);
}

void EscenaSeleccionCoche::AjustarGUI() {
  if (ScreenLabel* l = guitext_boton_iniciar_carrera.get()) l->text = TextoJuego::boton_continuar;
  if (ScreenLabel* l = guitext_boton_menu_principal.get()) l->text = TextoJuego::boton_menu_principal;
}

// Has to run before ComprobarCocheDesbloqueado, which blanks the text of an open car; in the other
// order an unlocked car would still show its threshold. An index out of range leaves the old text.
void EscenaSeleccionCoche::EstablecerTextoDesbloqueo(int c) {
  ScreenLabel* texto = texto_desbloqueo.get();
  if (texto != nullptr && EnRango(c)) texto->text = TextoDesbloqueo(c);
  // The shadow copies the label instead of building its own text, so the two agree even when the
  // index was rejected.
  if (ScreenLabel* sombra = texto_desbloqueo_sombra.get(); sombra != nullptr && texto != nullptr) {
    sombra->text = texto->text;
  }
}

// Also refreshes coche_desbloqueado, which OnFrame reads before it lets the continue button be
// pressed, so it must be called whenever the shown car changes.
void EscenaSeleccionCoche::ComprobarCocheDesbloqueado(int c) {
  coche_desbloqueado = Desbloqueado(c, experiencia);
  if (coche_desbloqueado) {
    if (ScreenLabel* t = texto_desbloqueo.get()) t->text.clear();
  }
  if (icono_experiencia_desbloqueo) icono_experiencia_desbloqueo->object().SetActive(!coche_desbloqueado);
  ScreenLabel* texto = texto_desbloqueo.get();
  // Copied again because the label may just have been cleared; otherwise the shadow would keep
  // showing the threshold by itself.
  if (ScreenLabel* sombra = texto_desbloqueo_sombra.get(); sombra != nullptr && texto != nullptr) {
    sombra->text = texto->text;
  }
}

void EscenaSeleccionCoche::EstablecerBarrasCocheActual(int numero_coche) {
  // Switching every panel off first means the previous index need not be known, and an index out
  // of range leaves no panel shown.
  for (const ObjectRef& o : array_barras_caracteristicas_coches) Activar(o, false);
  if (numero_coche >= 0 && numero_coche < static_cast<int>(array_barras_caracteristicas_coches.size())) {
    Activar(array_barras_caracteristicas_coches[static_cast<std::size_t>(numero_coche)], true);
  }
}

void EscenaSeleccionCoche::MostrarModeloCoche(int numero_coche) {
  // Hides each model and sets its height, keeping x and z, before one is shown; empty entries are
  // skipped so a gap in the list does no harm.
  for (const ObjectRef& o : array_modelos_coches) {
    Object* m = o.get();
    if (m == nullptr) continue;
    m->SetActive(false);
    Vec3 p = m->local_position();
    p.y = kAlturaModelo;
    m->set_local_position(p);
  }
  if (numero_coche >= 0 && numero_coche < static_cast<int>(array_modelos_coches.size())) {
    Activar(array_modelos_coches[static_cast<std::size_t>(numero_coche)], true);
  }
}

void EscenaSeleccionCoche::ActivarSonidoBoton() { SonarClic(sonido_boton); }

void EscenaSeleccionCoche::ControlOnOverBotones() {
  for (const Touch& t : Touches()) {
    input_position = t.position;
    QuitarHover({&boton_menu_principal, &boton_iniciar_carrera}, input_position);
  }
}

void EscenaSeleccionCoche::CargarEscena(std::string escena) {
  StartSequence(CargarEscenaTrasClic(cargando_escena, sonido_boton, std::move(escena)));
}

void EscenaSeleccionCoche::OnFrame() {
  for (const Touch& t : Touches()) {
    // Once a scene load is under way new presses are ignored, arrows included.
    if (t.phase != TouchState::Began || cargando_escena) continue;
    input_position = t.position;
    if (BotonActivo(boton_menu_principal) && TocaBoton(boton_menu_principal, input_position)) {
      // The tests form one chain, so a touch presses at most one button. The continue button is
      // skipped while the shown car is locked, and its flag is then not set.
      PulsarBoton(boton_menu_principal, boton_menu_principal_pulsado);
    } else if (coche_desbloqueado && BotonActivo(boton_iniciar_carrera) &&
               TocaBoton(boton_iniciar_carrera, input_position)) {
      PulsarBoton(boton_iniciar_carrera, boton_iniciar_carrera_pulsado);
    } else if (BotonActivo(boton_flecha_derecha) && TocaBoton(boton_flecha_derecha, input_position)) {
      boton_flecha_derecha_pulsado = true;
    } else if (BotonActivo(boton_flecha_izquierda) && TocaBoton(boton_flecha_izquierda, input_position)) {
      boton_flecha_izquierda_pulsado = true;
    }
  }
  ControlOnOverBotones();
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Ended) continue;
    input_position = t.position;
    if (boton_menu_principal_pulsado) {
      if (SoltarBoton(boton_menu_principal, boton_menu_principal_pulsado, input_position)) CargarEscena(std::string(escenas::kMenuPrincipal));
    } else if (boton_iniciar_carrera_pulsado) {
      if (SoltarBoton(boton_iniciar_carrera, boton_iniciar_carrera_pulsado, input_position)) {
        // Takes the car shown at the moment of release, before the load to the circuit selection
        // is started.
        VariablesGlobales::coche_seleccionado = contador_coche;
        CargarEscena(std::string(escenas::kSeleccionCircuitos));
      }
    }
  }

  // The ring is as long as the model list, not kNumeroCoches, so browsing follows what the editor
  // filled in.
  const int modelos = static_cast<int>(array_modelos_coches.size());
  if (boton_flecha_derecha_pulsado) {
    // Both arrows pressed in one tick: forward only, and the other press is
    // spent too, or it would step back on the next tick.
    boton_flecha_derecha_pulsado = false;
    boton_flecha_izquierda_pulsado = false;
    ActivarSonidoBoton();
    // With 14 models, 5 steps to 6 and 13 wraps to 0.
    contador_coche = contador_coche + 1 == modelos ? 0 : contador_coche + 1;
  } else if (boton_flecha_izquierda_pulsado) {
    boton_flecha_izquierda_pulsado = false;
    ActivarSonidoBoton();
    // Wraps the other way: with 14 models, 0 goes to 13 and 13 to 12.
    contador_coche = contador_coche == 0 ? modelos - 1 : contador_coche - 1;
  } else {
    // No arrow was pressed, so the labels, bars and models need no refresh in this frame.
    return;
  }
  EstablecerTextoDesbloqueo(contador_coche);
  ComprobarCocheDesbloqueado(contador_coche);
  EstablecerBarrasCocheActual(contador_coche);
  MostrarModeloCoche(contador_coche);
}

}  // namespace rc
