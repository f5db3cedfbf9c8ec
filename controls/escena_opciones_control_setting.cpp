/*
 * Lets the player pick a control scheme and saves it as an integer mode. On creation the stored
 * mode becomes a scheme name, which drives the description and the marks. After that, a touch only
 * sets a button's flag, and the action waits until the touches are gone. Picking a scheme changes
 * just the name held here; the save button turns it back into a mode, stores it and loads the main
 * menu.
 */
#include "controls/escena_opciones_control_setting.h"

#include "gui/boton_menu.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/variables_globales.h"
#include "texts/texto_juego.h"

namespace rc {

namespace {

struct Esquema {
  const char* valor;
  int modo;
  const char* descripcion;
};

// The single mapping between names, modes and descriptions; lookups take the first match, so names
// and modes must stay unique. The accelerometer row lets a stored 2 survive a visit: saving
// without picking anything writes 2 back.
constexpr Esquema kEsquemas[] = {
    {EscenaOpcionesControlSetting::kBotones0, 0, "Buttons mode 1 - Accelerator Manual"},
    {EscenaOpcionesControlSetting::kBotones1, 1, "Buttons mode 2 - Accelerator Auto"},
    {EscenaOpcionesControlSetting::kAcelerometro, 2, "Accelerometer"},
    {EscenaOpcionesControlSetting::kVolante, 3, "Steering Wheel"},
};

// The result points into the constant table, so it stays valid and nobody frees it.
const Esquema* Buscar(const std::string& valor) {
  for (const Esquema& e : kEsquemas)
    if (valor == e.valor) return &e;
  return nullptr;
}

void Mostrar(const ScriptRef<ScreenImage>& marca, bool si) {
  if (marca) marca->object().SetActive(si);
}

}  // namespace

std::string EscenaOpcionesControlSetting::EsquemaDeModo(int modo) {
  for (const Esquema& e : kEsquemas)
    if (e.modo == modo) return e.valor;
  return "";
}

int EscenaOpcionesControlSetting::ModoDeEsquema(const std::string& esquema) {
  const Esquema* e = Buscar(esquema);
  return e != nullptr ? e->modo : -1;
}

void EscenaOpcionesControlSetting::OnCreate() {
  // The race's own reading of the mode: anything it cannot use reads as 0.
  control_seleccionado = EsquemaDeModo(VariablesGlobales::GetControlSeleccionadoGuardado());
  if (control_seleccionado.empty()) control_seleccionado = kBotones0;
  if (info_control) info_control->text = control_seleccionado;
  AjustarGUI();
  MostrarSimboloBotonesActivos();
  EstablecerTextoInfo();
  efecto_sonido_boton = object().GetScript<SoundSource>();
}

void EscenaOpcionesControlSetting::AjustarGUI() {
  if (guitext_boton_guardar_configuracion) {
    guitext_boton_guardar_configuracion->text = TextoJuego::boton_guardar_configuracion;
  }
}

void EscenaOpcionesControlSetting::EstablecerTextoInfo() {
  // An unknown scheme leaves the previous text in place.
  if (const Esquema* e = Buscar(control_seleccionado); e != nullptr && info_control) info_control->text = e->descripcion;
}

void EscenaOpcionesControlSetting::MostrarSimboloBotonesActivos() {
  // Returning here keeps the marks as they were, where the comparisons below would switch all
  // three off.
  if (Buscar(control_seleccionado) == nullptr) return;
  // Tilt has no button here: no mark.
  Mostrar(simbolo_activo_buttons_0, control_seleccionado == kBotones0);
  Mostrar(simbolo_activo_buttons_1, control_seleccionado == kBotones1);
  Mostrar(simbolo_activo_joystick, control_seleccionado == kVolante);
}

void EscenaOpcionesControlSetting::OnFrame() {
  for (const Touch& t : Touches()) {
    // Only where a finger lands counts; sliding off the button afterwards does not cancel it.
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    if (TocaBoton(boton_control_botones_0, input_position)) {
      boton_control_botones_0_pulsado = true;
    } else if (TocaBoton(boton_control_botones_1, input_position)) {
      boton_control_botones_1_pulsado = true;
    } else if (TocaBoton(boton_control_volante_joystick, input_position)) {
      boton_control_volante_joystick_pulsado = true;
    } else if (TocaBoton(boton_guardar_configuracion, input_position)) {
      boton_guardar_configuracion_pulsado = true;
    }
  }
  if (HayToques()) return;
  // Takes the flag by reference so that the member itself is cleared and the choice runs once.
  const auto elegir = [this](bool& pulsado, const char* valor) {
    SonarClic(efecto_sonido_boton);
    pulsado = false;
    control_seleccionado = valor;
    EstablecerTextoInfo();
    MostrarSimboloBotonesActivos();
  };
  // One action per frame, with save last: if mode 1 and save were both touched, the first free
  // frame picks Botones_1 and the next one stores 1.
  if (boton_control_botones_0_pulsado) {
    elegir(boton_control_botones_0_pulsado, kBotones0);
  } else if (boton_control_botones_1_pulsado) {
    elegir(boton_control_botones_1_pulsado, kBotones1);
  } else if (boton_control_volante_joystick_pulsado) {
    elegir(boton_control_volante_joystick_pulsado, kVolante);
  } else if (boton_guardar_configuracion_pulsado) {
    boton_guardar_configuracion_pulsado = false;
    // Stored as the race's integer mode: a text would read as mode 0 there.
    if (const int modo = ModoDeEsquema(control_seleccionado); modo >= 0) {
      VariablesGlobales::SetControlSeleccionadoGuardado(modo);
    }
    // The hand-over scene would hand out a stage result again.
    CargarEscena(std::string(escenas::kMenuPrincipal));
  }
}

void EscenaOpcionesControlSetting::CargarEscena(std::string escena) {
  // The save button plays no click of its own in OnFrame; its sound source is handed over here.
  StartSequence(CargarEscenaTrasClic(cargando_escena, efecto_sonido_boton, std::move(escena)));
}

}  // namespace rc
