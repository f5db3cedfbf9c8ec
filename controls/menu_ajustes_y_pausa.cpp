/*
 * Runs the settings page in two stages: LeerTouches turns new touches into pressed flags, and
 * EjecutarAccion consumes them once the screen is free of fingers. AbrirMenu and CerrarMenu are
 * mirror images that switch the page, the race controls, game time and sound. The slider and
 * assist values are working copies: read from the car on the first frame, changed while the page
 * is open, and written back by CerrarMenu. OnGuiPass draws the sliders, while the buttons are
 * screen images belonging to the scene.
 */
#include "controls/menu_ajustes_y_pausa.h"

#include "controls/controles.h"
#include "effects/gestion_sonidos_escena.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/variables_globales.h"
#include "texts/texto_juego.h"
#include "vehicle/parametros_coche.h"

namespace rc {
namespace {

void Show(const ScriptRef<ScreenImage>& image, bool on) {
  if (image) image->object().SetActive(on);
}
void Show(const ScriptRef<ScreenLabel>& label, bool on) {
  if (label) label->object().SetActive(on);
}
void Show(const ObjectRef& object, bool on) {
  if (Object* o = object.get()) o->SetActive(on);
}
// An unset image counts as not touched.
bool Hit(const ScriptRef<ScreenImage>& image, Vec2 p) { return image && image->HitTest(p); }

// The menu offers the manual buttons, the automatic accelerator and the
// steering wheel; the tilt entry keeps the scene's state.
constexpr int kModosOfrecidos[] = {0, 1, 3};

}  // namespace

void MenuAjustes_Y_Pausa::OnCreate() {
  EstablecerParametrosOnGUI();
  AjustarGUI();
}

// Sizes follow the screen width, in whole pixels where integers are divided: at 1920 the area is
// 960 wide starting at x 480, the font is 32 and the slider is 48 high.
void MenuAjustes_Y_Pausa::EstablecerParametrosOnGUI() {
  const int W = ScreenWidth();
  const int H = ScreenHeight();
  const float w = static_cast<float>(W);
  GuiLook& label = mi_skin.label;
  label.alignment = TextAnchor::MiddleCenter;
  label.fixed_width = 0.5f * w;
  label.text_color = Color{1, 1, 1, 1};
  label.font_size = W / 60;
  label.padding.left = 0;
  ancho_area = 0.5f * w;
  alto_area = static_cast<float>(W / 2);
  pos_x_area = 0.25f * w;
  pos_y_area = 0.35f * static_cast<float>(H);
  mi_skin.horizontal_slider.fixed_width = 0.5f * w;
  mi_skin.horizontal_slider.fixed_height = static_cast<float>(W / 40);
  mi_skin.horizontal_slider_thumb.fixed_height = static_cast<float>(W / 40);
  mi_skin.horizontal_slider_thumb.fixed_width = static_cast<float>(W / 40);
  // The area is exactly as wide as the label and the slider.
  label.margin.left = label.margin.right = 0;
  mi_skin.horizontal_slider.margin.left = mi_skin.horizontal_slider.margin.right = 0;
}

void MenuAjustes_Y_Pausa::AjustarGUI() {
  if (guitext_ayuda_direccion) guitext_ayuda_direccion->text = TextoJuego::ayuda_direccion;
  if (guitext_restaurar_configuracion) guitext_restaurar_configuracion->text = TextoJuego::restaurar_configuracion;
  if (guitext_boton_abandonar) guitext_boton_abandonar->text = TextoJuego::boton_abandonar;
  if (guitext_boton_continuar) guitext_boton_continuar->text = TextoJuego::boton_continuar;
}

void MenuAjustes_Y_Pausa::OnFirstFrame() {
  // One flag for each mode value, 0 to 3. The vector is empty before this, which is why
  // LeerTouches checks its size as well.
  array_botones_seleccion_control_pulsado.assign(4, false);
  player = FindByTag("Player");
  if (Object* p = player.get()) script_parametros_coche = p->GetScript<ParametrosCoche>();
  // The car must be looked up first: these reads fill the copies that CerrarMenu later hands back,
  // so starting from other values would overwrite the car's settings.
  if (ParametrosCoche* car = script_parametros_coche.get()) ayuda_direccion_activada = car->GetAyudaDireccion();
  script_controles = object().GetScript<Controles>();
  script_gestion_sonidos = object().GetScript<GestionSonidosEscena>();
  if (ParametrosCoche* car = script_parametros_coche.get()) {
    ajuste_sensibilidad_controles = car->GetSensibilidadControles();
    ajuste_input_frenos = car->GetInputFrenos();
  }
  // The race starts without music.
  if (GestionSonidosEscena* sonidos = script_gestion_sonidos.get()) sonidos->DesactivarMusica();
}

void MenuAjustes_Y_Pausa::OnFrame() {
  LeerTouches();
  // Flags raised this frame or earlier wait here until the last finger lifts.
  if (!Touches().empty()) return;
  EjecutarAccion();
}

void MenuAjustes_Y_Pausa::LeerTouches() {
  for (const Touch& t : Touches()) {
    // Only the start of a touch counts, so a finger sliding onto a button does not press it.
    if (t.phase != TouchState::Began) continue;
    input_position = t.position;
    const std::pair<const ScriptRef<ScreenImage>*, bool*> botones[] = {
        {&boton_menu_ajustes, &boton_menu_ajustes_pulsado},
        {&boton_continuar, &boton_continuar_pulsado},
        {&boton_abandonar, &boton_abandonar_pulsado},
        {&boton_ayuda_direccion, &boton_ayuda_direccion_pulsado},
        {&boton_restaurar, &boton_restaurar_pulsado},
        {&boton_sonido_motor, &boton_sonido_motor_pulsado},
        {&boton_sonido_musica, &boton_sonido_musica_pulsado},
    };
    bool tocado = false;
    for (const auto& [boton, pulsado] : botones) {
      if (Hit(*boton, input_position)) {
        *pulsado = true;
        tocado = true;
        // The first button in the table wins where two overlap, and a touch that hit one is not
        // tried against the control modes.
        break;
      }
    }
    if (tocado) continue;
    for (std::size_t i = 0; i < array_botones_seleccion_control.size(); ++i) {
      if (i < array_botones_seleccion_control_pulsado.size() && Hit(array_botones_seleccion_control[i], input_position)) {
        array_botones_seleccion_control_pulsado[i] = true;
      }
    }
  }
}

// The order of the branches is the priority when several flags are up. If continue and the music
// switch were both touched, the menu closes on this frame and the switch acts on the next
// finger-free one.
void MenuAjustes_Y_Pausa::EjecutarAccion() {
  GestionSonidosEscena* sonidos = script_gestion_sonidos.get();
  if (boton_menu_ajustes_pulsado) {
    AbrirMenu();
  } else if (boton_continuar_pulsado) {
    CerrarMenu();
  } else if (boton_abandonar_pulsado) {
    boton_abandonar_pulsado = false;
    VariablesGlobales::abandonar_carrera = true;
    // Abandoning leaves through the normal closing path: on the next finger-free frame CerrarMenu
    // runs, restoring time and sound. The global flag is already set by then, which keeps the
    // minimap hidden.
    boton_continuar_pulsado = true;
  } else if (boton_ayuda_direccion_pulsado) {
    boton_ayuda_direccion_pulsado = false;
    ayuda_direccion_activada = !ayuda_direccion_activada;
    Show(gui_seleccion_ayuda_direccion, ayuda_direccion_activada);
  } else if (boton_restaurar_pulsado) {
    boton_restaurar_pulsado = false;
    Show(gui_seleccion_ayuda_direccion, true);
    if (ParametrosCoche* car = script_parametros_coche.get()) {
      car->RestaurarParametrosIniciales();
      // The copies must be read again after the reset; otherwise the sliders would keep the old
      // values and CerrarMenu would write them over the restored ones.
      ajuste_sensibilidad_controles = car->GetSensibilidadControles();
      ajuste_input_frenos = car->GetInputFrenos();
      ayuda_direccion_activada = car->GetAyudaDireccion();
    }
  } else if (boton_sonido_motor_pulsado) {
    boton_sonido_motor_pulsado = false;
    if (sonidos != nullptr && sonidos->GetEfectosActivados()) {
      sonidos->DesactivarSonidosFX();
      // The mark is visible while the engine sounds are on, and likewise for the music below.
      Show(marcar_silenciar_sonido_motor, false);
    } else if (sonidos != nullptr) {
      sonidos->ActivarSonidosFX();
      Show(marcar_silenciar_sonido_motor, true);
    }
  } else if (boton_sonido_musica_pulsado) {
    boton_sonido_musica_pulsado = false;
    if (sonidos != nullptr && sonidos->GetMusicaActivada()) {
      sonidos->DesactivarMusica();
      Show(marcar_silenciar_sonido_musica, false);
    } else if (sonidos != nullptr) {
      sonidos->ActivarMusica();
      Show(marcar_silenciar_sonido_musica, true);
    }
  } else {
    SeleccionarControl();
  }
}

void MenuAjustes_Y_Pausa::AbrirMenu() {
  mostrar_menu_ajustes = true;
  boton_menu_ajustes_pulsado = false;
  // Stops game time; CerrarMenu has to set it back to 1 or the race stays frozen.
  SetTimeScale(0.0f);
  SetListenerVolume(0.0f);
  Show(boton_menu_ajustes, false);
  Show(boton_continuar, true);
  Show(guitext_boton_continuar, true);
  Show(boton_cambio_camara, false);
  Show(boton_ayuda_direccion, true);
  Show(boton_restaurar, true);
  Show(textos, true);
  Show(boton_sonido_motor, true);
  Show(boton_sonido_musica, true);
  // All offered marks are cleared first, so the saved mode's mark, shown just below, is the only
  // one of them lit.
  for (int m : kModosOfrecidos) {
    Show(array_botones_seleccion_control[static_cast<std::size_t>(m)], true);
    Show(array_marcas_seleccion_seleccion_controles[static_cast<std::size_t>(m)], false);
  }
  const int guardado = VariablesGlobales::GetControlSeleccionadoGuardado();
  // The range check guards the array index: a stored value outside 0 to 3 lights no mark.
  if (guardado >= 0 && guardado < 4) Show(array_marcas_seleccion_seleccion_controles[static_cast<std::size_t>(guardado)], true);
  if (const GestionSonidosEscena* sonidos = script_gestion_sonidos.get()) {
    // Read from the sound script, not remembered here: music is switched off on the first frame,
    // so the mark starts hidden unless something has turned it on since.
    Show(marcar_silenciar_sonido_musica, sonidos->GetMusicaActivada());
    Show(marcar_silenciar_sonido_motor, sonidos->GetEfectosActivados());
  }
  Show(boton_abandonar, true);
  Show(guitext_boton_abandonar, true);
  Show(controles, false);
  // The script comes from this menu's own object, so it is disabled separately from the zones. In
  // wheel mode it draws in its own GUI pass, which hiding images would not stop.
  if (Controles* c = script_controles.get()) c->set_enabled(false);
  Show(fondo_oscuro, true);
  Show(grupo_hud, false);
  Show(minimap_rallycross, false);
  Show(gui_seleccion_ayuda_direccion, ayuda_direccion_activada);
}

void MenuAjustes_Y_Pausa::CerrarMenu() {
  mostrar_menu_ajustes = false;
  boton_continuar_pulsado = false;
  SetTimeScale(1.0f);
  SetListenerVolume(1.0f);
  Show(boton_abandonar, false);
  Show(boton_continuar, false);
  Show(guitext_boton_abandonar, false);
  Show(guitext_boton_continuar, false);
  Show(boton_menu_ajustes, true);
  Show(boton_cambio_camara, true);
  Show(boton_ayuda_direccion, false);
  Show(boton_restaurar, false);
  Show(gui_seleccion_ayuda_direccion, false);
  Show(textos, false);
  Show(boton_sonido_motor, false);
  Show(boton_sonido_musica, false);
  for (int m : kModosOfrecidos) {
    Show(array_botones_seleccion_control[static_cast<std::size_t>(m)], false);
    Show(array_marcas_seleccion_seleccion_controles[static_cast<std::size_t>(m)], false);
  }
  Show(marcar_silenciar_sonido_musica, false);
  Show(marcar_silenciar_sonido_motor, false);
  // An abandoned race does not get its minimap back.
  if (!VariablesGlobales::abandonar_carrera) Show(minimap_rallycross, true);
  Show(controles, true);
  if (Controles* c = script_controles.get()) c->set_enabled(true);
  Show(fondo_oscuro, false);
  Show(grupo_hud, true);
  // The car receives the settings here, not while the sliders move, so play resumes with all three
  // values at once.
  if (ParametrosCoche* car = script_parametros_coche.get()) {
    car->SetSensibilidadControles(ajuste_sensibilidad_controles);
    car->SetInputFrenos(ajuste_input_frenos);
    car->SetAyudaDireccion(ayuda_direccion_activada);
  }
}

void MenuAjustes_Y_Pausa::SeleccionarControl() {
  std::vector<bool>& pulsados = array_botones_seleccion_control_pulsado;
  bool alguno = false;
  for (bool p : pulsados) alguno = alguno || p;
  // This runs on every idle frame; without the return, elegido would stay 0 and the mark would
  // jump to mode 0.
  if (!alguno) return;
  int elegido = 0;
  // The lowest pressed mode wins: with 1 and 3 both touched, 1 is applied and 3 is dropped below.
  for (std::size_t i = 0; i < array_botones_seleccion_control.size() && i < pulsados.size(); ++i) {
    if (!pulsados[i]) continue;
    pulsados[i] = false;
    if (Controles* c = script_controles.get()) c->ActualizarControles(static_cast<int>(i));
    elegido = static_cast<int>(i);
    break;
  }
  // Indexing up to 3 is in range here, since a raised flag means OnFirstFrame has already sized
  // the vector.
  for (int m : kModosOfrecidos) pulsados[static_cast<std::size_t>(m)] = false;
  MostrarMarcaControl(elegido);
}

// modo indexes the marks directly, so it must lie between 0 and 3.
void MenuAjustes_Y_Pausa::MostrarMarcaControl(int modo) {
  for (int m : kModosOfrecidos) Show(array_marcas_seleccion_seleccion_controles[static_cast<std::size_t>(m)], false);
  Show(array_marcas_seleccion_seleccion_controles[static_cast<std::size_t>(modo)], true);
}

void MenuAjustes_Y_Pausa::OnGuiPass() {
  ImmediateGui& gui = Gui();
  // Chosen on every pass, even with the page closed; the frame-rate counter selects a theme of its
  // own in the same way.
  gui.UseTheme(&mi_skin);
  if (!mostrar_menu_ajustes) return;
  const ParametrosCoche* car = script_parametros_coche.get();
  // With no car the sliders run from 0 to 1.
  const float min_s = car != nullptr ? car->GetMinSensibilidadControles() : 0.0f;
  const float max_s = car != nullptr ? car->GetMaxSensibilidadControles() : 1.0f;
  const float min_f = car != nullptr ? car->GetMinInputFrenos() : 0.0f;
  const float max_f = car != nullptr ? car->GetMaxInputFrenos() : 1.0f;
  gui.BeginArea(PixelRect{pos_x_area, pos_y_area, ancho_area, alto_area});
  gui.LayoutLabel("-  ADJUST CONTROL SENSITIVITY   +");
  // The slider takes the current value and returns the new one, so the result must be stored or
  // the thumb would not move.
  ajuste_sensibilidad_controles = gui.LayoutHorizontalSlider(ajuste_sensibilidad_controles, min_s, max_s);
  gui.Space(0.01f * static_cast<float>(ScreenHeight()));
  gui.LayoutLabel("-  ADJUST BRAKES  +");
  ajuste_input_frenos = gui.LayoutHorizontalSlider(ajuste_input_frenos, min_f, max_f);
  gui.EndArea();
}

void MenuAjustes_Y_Pausa::CargarEscena(const std::string& escena) {
  // A repeated request is ignored once a load has begun; nothing in this class clears the flag.
  if (cargando_escena) return;
  cargando_escena = true;
  LoadScene(escena);
}

}  // namespace rc
