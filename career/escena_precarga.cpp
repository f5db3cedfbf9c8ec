/*
 * Advances the stored race number on creation, prepares the labels on the first frame, then waits
 * for the continue button. A press and a release on that button start a sequence that swaps the
 * video offer for the loading panel, waits, and loads the circuit. The circuit and its picture
 * come from the shared globals.
 */
#include "career/escena_precarga.h"

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/claves.h"
#include "state/valores_guardados.h"
#include "state/variables_globales.h"
#include "texts/texto_juego.h"

namespace rc {

namespace {

void Mostrar(const ObjectRef& o, bool si) {
  if (Object* obj = o.get()) obj->SetActive(si);
}

}  // namespace

void EscenaPrecarga::OnCreate() {
  // Once per arrival, raced or not: the creation hook runs once per load of
  // the scene, however often continue is pressed.
  SettingsStore& store = Settings();
  // The stored number counts from 0, with -1 for no race yet: a missing key reads -1, is stored as
  // 0 and shows as race 1.
  const int anterior = valores_guardados::LeerEntero(store, claves::kNumeroCarreraActual, -1);
  store.SetInt(claves::kNumeroCarreraActual, anterior + 1);
  numero_carrera_actual = valores_guardados::LeerEntero(store, claves::kNumeroCarreraActual, -1) + 1;
}

void EscenaPrecarga::OnFirstFrame() {
  // Dropped on every arrival, so a doubling earned for an earlier race does not carry over to this
  // one.
  VariablesGlobales::recompensa_mas_experiencia = false;
  if (guitext_nombre_circuito) guitext_nombre_circuito->text = "Prueba Rally Cross " + std::to_string(numero_carrera_actual);
  if (guitext_etapa) guitext_etapa->text = TextoJuego::etapa + " " + std::to_string(numero_carrera_actual);
  Mostrar(video_recompensa, true);
  Mostrar(gui_cargando_circuito, false);
  // The title already has its text; Continuar only has to show the object again.
  if (guitext_nombre_circuito) guitext_nombre_circuito->object().SetActive(false);
  if (gui_circuito) gui_circuito->object().SetActive(false);
}

void EscenaPrecarga::EstablecerImagenCircuito() {
  const int i = VariablesGlobales::imagen_circuito;
  // An index without a picture leaves the current texture in place.
  if (gui_circuito && i >= 0 && i < static_cast<int>(array_imagenes_circuitos.size())) {
    gui_circuito->texture = array_imagenes_circuitos[static_cast<std::size_t>(i)];
  }
}

void EscenaPrecarga::ControlOnOverBotones() {
  for (const Touch& t : Touches()) {
    input_position = t.position;
    QuitarHover({&boton_continuar}, input_position);
  }
}

Sequence EscenaPrecarga::Continuar() {
  Mostrar(video_recompensa, false);
  Mostrar(gui_cargando_circuito, true);
  if (guitext_nombre_circuito) guitext_nombre_circuito->object().SetActive(true);
  if (gui_circuito) gui_circuito->object().SetActive(true);
  // Must come before the next call, which reads imagen_circuito to pick the picture.
  VariablesGlobales::SetImagenCircuitoSeleccionado();
  EstablecerImagenCircuito();
  co_await Wait(kEsperaCarga);
  // A second press during the wait runs this too; both ask for the same
  // circuit, so it loads once.
  cargando_escena = true;
  VariablesGlobales::CargarCircuitoSeleccionado();
}

void EscenaPrecarga::OnFrame() {
  for (const Touch& t : Touches()) {
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    if (TocaBoton(boton_continuar, input_position) && !cargando_escena && BotonActivo(boton_continuar)) {
      PulsarBoton(boton_continuar, boton_continuar_pulsado);
    }
  }
  ControlOnOverBotones();
  for (const Touch& t : Touches()) {
    // The press loop ran first, so a press noted this very frame already counts here.
    if (t.phase != TouchState::Ended || !boton_continuar_pulsado) continue;
    input_position = t.position;
    if (SoltarBoton(boton_continuar, boton_continuar_pulsado, input_position)) {
      SonarClic(sonido_boton);
      StartSequence(Continuar());
    }
  }
}

}  // namespace rc
