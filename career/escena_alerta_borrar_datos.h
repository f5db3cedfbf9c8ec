#pragma once
// The alert that restarts the championship. "Yes" resets the championship
// keys (experience, trophies, records and names stay) and goes to the car
// selection; "no" goes back to the main menu, as its caption says (not
// through the hand-over scene, which would hand out a stage result again).
// Only where a touch began counts, and a button acts once every finger is
// up; "yes" wins when both were touched.
#include <string>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class EscenaAlertaBorrarDatos : public Script {
 public:
  ScriptRef<ScreenImage> boton_yes, boton_not;
  ScriptRef<ScreenLabel> guitext_boton_yes, guitext_boton_not;
  bool boton_yes_pulsado = false, boton_not_pulsado = false;  // never cleared
  ObjectRef gui_loading;
  ScriptRef<SoundSource> efecto_sonido_boton;
  Vec2 input_position{0.0f};
  // The flags stay set, so the release step comes back every frame until
  // the next scene replaces this one: the reset, the click and the load
  // happen once.
  bool cargando_escena = false;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace rc
