#pragma once
// The name screen's one-line text field, drawn with the immediate GUI, and
// the large label that mirrors it. The field opens with the stored name, so
// leaving without typing keeps it; it holds at most ten characters.
#include <string>

#include "platform/gui.h"
#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class LogicaTextfieldIntroducirNombre : public Script {
 public:
  std::string texto_textfield;
  GuiTheme mi_skin;
  ScriptRef<ScreenLabel> nombre_piloto_grande;

  void OnCreate() override;
  void OnFrame() override;
  void OnGuiPass() override;
  const std::string& GetTextoTextfield() const { return texto_textfield; }
  void EstablecerParametrosOnGUI();
};

}  // namespace rc
