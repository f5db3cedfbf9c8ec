/*
 * Creates the on-screen areas a player presses to drive and lists which of them each key or pad
 * control stands for. Zones are tied to the input tables by object name alone, so a renamed zone
 * has to change in both tables too. BuildTouchZones sets no rectangles, as Controles places the
 * zones later. BuildRaceSounds looks up the "Controles" object made here and leaves out its sound
 * switches without it, so this runs first.
 */
#include "content/scenes/touch_zones.h"

#include "controls/controles.h"
#include "platform/screen_image.h"

namespace rc {

void BuildTouchZones(Runtime& rt) {
  struct Zone {
    const char* name;
    // A pointer to member, so the loop can fill a different Controles field for each row.
    ScriptRef<ScreenImage> Controles::*field;
    const char* texture;
  };
  const Zone zones[] = {
      {"ControlACELERADOR", &Controles::boton_acelerador, "GUI/Acelerador"},
      {"ControlFRENAR", &Controles::boton_frenar, "GUI/Freno"},
      {"ControlIZQUIERDA", &Controles::boton_izquierda, "GUI/Izquierda"},
      {"ControlDERECHA", &Controles::boton_derecha, "GUI/Derecha"},
      {"ControlMITAD_IZQUIERDA", &Controles::boton_mitad_izquierda, "GUI/Transparente"},
      {"ControlMITAD_DERECHA", &Controles::boton_mitad_derecha, "GUI/Transparente"},
      {"ControlMITAD_IZQUIERDA_VOLANTE", &Controles::boton_mitad_izquierda_volante, "GUI/Transparente"},
      {"ControlMITAD_DERECHA_VOLANTE", &Controles::boton_mitad_derecha_volante, "GUI/Transparente"},
      {"ControlMITAD_INFERIOR", &Controles::boton_mitad_inferior, "GUI/Transparente"},
  };
  // Kept outside the group, so hiding the zones doesn't hide the object that carries the scripts.
  Object& holder = rt.CreateObject("Controles");
  Controles& controles = holder.AddScript<Controles>();
  // The zones' group, which the pause hides.
  Object& grupo = rt.CreateObject("GrupoControles");
  for (const Zone& z : zones) {
    Object& o = rt.CreateObject(z.name, &grupo);
    ScreenImage& image = o.AddScript<ScreenImage>();
    image.texture = z.texture;
    controles.*(z.field) = ScriptRef<ScreenImage>(o.ref(), &image);
  }
}

// Order within a list matters, as the first zone shown wins. Escape and P can both open and leave
// the pause because their row names the settings button and the continue button.
std::vector<KeyTouch> RaceKeyBindings() {
  return {
      {{Key::Up, Key::W}, {"ControlACELERADOR", "ControlMITAD_DERECHA"}, 0.0f},
      {{Key::Down, Key::S, Key::Space}, {"ControlFRENAR", "ControlMITAD_INFERIOR", "ControlMITAD_IZQUIERDA"}, 0.0f},
      {{Key::Left, Key::A}, {"ControlIZQUIERDA", "ControlMITAD_IZQUIERDA_VOLANTE"}, -0.5f},
      {{Key::Right, Key::D}, {"ControlDERECHA", "ControlMITAD_DERECHA_VOLANTE"}, 0.5f},
      {{Key::C}, {"BotonCambioCamara"}, 0.0f},
      {{Key::Escape, Key::P}, {"BotonMenuAjustes", "BotonContinuar"}, 0.0f},
  };
}

// A game controller presses the same zones; the steering wheel's halves
// take the stick's amount.
PadBindings RacePadBindings() {
  PadBindings b;
  b.accelerate = {"ControlACELERADOR", "ControlMITAD_DERECHA"};
  b.brake = {"ControlFRENAR", "ControlMITAD_INFERIOR", "ControlMITAD_IZQUIERDA"};
  // Unlike the keyboard rows, the wheel halves are left out here because wheel_left and
  // wheel_right take them.
  b.left = {"ControlIZQUIERDA"};
  b.right = {"ControlDERECHA"};
  b.camera = {"BotonCambioCamara"};
  b.pause = {"BotonMenuAjustes", "BotonContinuar"};
  b.wheel_left = "ControlMITAD_IZQUIERDA_VOLANTE";
  b.wheel_right = "ControlMITAD_DERECHA_VOLANTE";
  return b;
}

}  // namespace rc
