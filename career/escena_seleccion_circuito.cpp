/*
 * Keeps one mark per stage, both in memory and in the settings store, and turns a touch on an open
 * stage into the load of the pre-race scene. Creation restarts a finished championship if needed
 * and then reads the marks; each frame handles the restart button first and the stages after it.
 * Both ways out share cargando_escena, so once one has started loading, the other is held back.
 */
#include "career/escena_seleccion_circuito.h"

#include "career/superficie_etapa.h"
#include "gui/boton_menu.h"
#include "platform/game.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/valores_guardados.h"
#include "state/variables_globales.h"

namespace rc {

// The name is taken by value because it is used after the wait, when a caller's string could be
// gone.
Sequence EscenaSeleccionCircuito::MarcarYCargar(std::string escena) {
  if (cargando_escena) co_return;
  EstablecerCarreraDisputada();
  // Set before the first suspension, so sequences started on later frames find it and neither
  // count the stage again nor repeat the click.
  cargando_escena = true;
  SonarClic(efecto_sonido_boton);
  co_await Wait(DuracionClip(efecto_sonido_boton));
  LoadScene(escena);
}

void EscenaSeleccionCircuito::OnCreate() {
  // The race numbered 17 was the eighteenth: a new championship starts.
  if (valores_guardados::LeerEntero(Settings(), claves::kNumeroCarreraActual, 0) > 16) {
    VariablesGlobales::ReiniciarCampeonato();
  }
  // Read after any restart, so the buttons show the marks as the restart leaves them.
  EstablecerCarrerasDisputadas();
}

void EscenaSeleccionCircuito::EstablecerCarrerasDisputadas() {
  for (int c = 0; c < kEtapas; ++c) {
    if (valores_guardados::LeerEntero(Settings(), claves::CarreraCircuitoDisputada(c), 0) != 1) continue;
    // Marked before the button is looked up, so a stage without a button still counts as disputed.
    array_indice_carreras_disputadas[c] = true;
    ScreenImage* boton = array_botones_circuitos[c].get();
    if (boton == nullptr) continue;
    switch (SuperficieDeEtapa(c)) {
      case SuperficieEtapa::Tierra: boton->texture = textura_carrera_disputada_tierra; break;
      case SuperficieEtapa::Asfalto: boton->texture = textura_carrera_disputada_asfalto; break;
      case SuperficieEtapa::Nieve: boton->texture = textura_carrera_disputada_nieve; break;
    }
  }
}

void EscenaSeleccionCircuito::EstablecerCarreraDisputada() {
  SettingsStore& store = Settings();
  // Relies on SetCircuitoActual having run first, as OnFrame does, because the key is built from
  // the current circuit.
  store.SetInt(claves::CarreraCircuitoDisputada(VariablesGlobales::circuito_actual_campeonato), 1);
  const int elegidas = valores_guardados::LeerEntero(store, claves::kCarrerasDisputadas, 0);
  store.SetInt(claves::kCarrerasDisputadas, valores_guardados::SumaSaturada(elegidas, 1));
}

void EscenaSeleccionCircuito::CargarEscena(std::string escena) { StartSequence(MarcarYCargar(std::move(escena))); }

void EscenaSeleccionCircuito::BotonReiniciar() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    if (!cargando_escena && BotonActivo(boton_reiniciar_campeonato) &&
        TocaBoton(boton_reiniciar_campeonato, t.position)) {
      PulsarBoton(boton_reiniciar_campeonato, boton_reiniciar_campeonato_pulsado);
    }
  }
  for (const Touch& t : Touches()) QuitarHover({&boton_reiniciar_campeonato}, t.position);
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Ended || !boton_reiniciar_campeonato_pulsado) continue;
    // A true result means the press was completed on the button; only then does the way to the
    // alert begin.
    if (SoltarBoton(boton_reiniciar_campeonato, boton_reiniciar_campeonato_pulsado, t.position)) {
      // Nothing is disputed on the way to the alert.
      StartSequence(CargarEscenaTrasClic(cargando_escena, efecto_sonido_boton,
                                         std::string(escenas::kAlertaBorrarDatos)));
    }
  }
}

void EscenaSeleccionCircuito::OnFrame() {
  BotonReiniciar();
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    // A disputed stage lets the touch through to the stages after it.
    for (int c = 0; c < kEtapas; ++c) {
      if (!array_indice_carreras_disputadas[c] && TocaBoton(array_botones_circuitos[c], input_position)) {
        boton_circuito_pulsado[c] = true;
        break;
      }
    }
  }
  if (HayToques()) return;
  for (int c = 0; c < kEtapas; ++c) {
    // With several stages touched by different fingers the lowest index wins: 3 and 7 together
    // load stage 3, and the return leaves 7 unmarked.
    if (!boton_circuito_pulsado[c]) continue;
    // The flags stay set: later frames choose the same stage again, and
    // their loads end at once behind cargando_escena.
    VariablesGlobales::SetCircuitoActual(c);
    array_indice_carreras_disputadas[c] = true;
    CargarEscena(std::string(escenas::kPrecarga));
    return;
  }
}

}  // namespace rc
