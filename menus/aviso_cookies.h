#pragma once
// The privacy notice of the start-up scene. Until the player accepts it the
// game goes no further; once accepted (and remembered) later starts pass
// through after three seconds. On leaving, the saved language is applied and
// the promotion screen follows, or the language screen on a first start.
// Its buttons act when every finger is up, wherever they were lifted.
#include <string>

#include "platform/handle.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class AvisoCookies : public Script {
 public:
  bool boton_ok_pulsado = false;
  bool guitext_mas_info_pulsado = false;
  ScriptRef<ScreenImage> boton_ok;
  // The more-information link: a label hit-tested like a button, through
  // the picture (its underline) on the label's own object.
  ScriptRef<ScreenLabel> guitext_mas_info;
  ScriptRef<ScreenLabel> guitext_boton_aceptar;
  ScriptRef<ScreenLabel> guitext_mensaje_cookies;
  bool aviso_cookies_aceptado = false;
  ObjectRef ventana;
  std::string url_politica_privacidad;  // a setting of the build

  void OnFirstFrame() override { StartSequence(Empezar()); }
  void OnFrame() override;
  void AjustarGUI();

 private:
  Sequence Empezar();
  bool TocaMasInfo(Vec2 punto) const;
  void Salir();
};

}  // namespace rc
