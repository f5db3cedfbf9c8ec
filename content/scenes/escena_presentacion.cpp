// The presentation: the game's logo and the maker's subtitle for three
// seconds, then on to the language screen or the main menu.
#include <string>

#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "menus/escena_presentacion.h"
#include "platform/object.h"
#include "state/escenas.h"

namespace rc {

void RegisterEscenaPresentacion(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kPresentacion), [](Runtime& rt) {
    MenuKit kit(rt);
    kit.CamaraMenus();
    kit.Fondo();
    kit.Imagen("Logo", kit.Fraccion(0.22f, 0.4f, 0.56f, 0.34f), menu_pic::kLogo, kProfPanel);
    ScriptRef<ScreenLabel> subtitulo = kit.Texto("RotuloSubtitulo", Vec2(0.5f * kit.W, 0.32f * kit.H), kit.Letra(0.05f), "");
    Object& o = rt.CreateObject("EscenaPresentacion");
    EscenaPresentacion& presentacion = o.AddScript<EscenaPresentacion>();
    presentacion.subtitulo = subtitulo;
  });
}

}  // namespace rc
