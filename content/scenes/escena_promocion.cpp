// The promotion screen: a banner for the maker's other games and the way on
// to the main menu.
#include <string>

#include "content/content.h"
#include "content/scenes/direcciones_web.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "menus/logica_escena_promocion.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "texts/texto_juego.h"

namespace rc {

void RegisterEscenaPromocion(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kPromocion), [](Runtime& rt) {
    MenuKit kit(rt);
    kit.CamaraMenus();
    kit.Fondo();
    kit.Titulo(TextoJuego::titulo_promocion);
    kit.Panel(kit.Fraccion(0.12f, 0.17f, 0.76f, 0.64f));
    // The whole banner picture is the button, set inside the panel with a margin on each side.
    ScriptRef<ScreenImage> banner =
        kit.Boton(std::string(nombres::kBotonPromocional), kit.Fraccion(0.18f, 0.24f, 0.64f, 0.5f), menu_pic::kBanner);
    // Built by hand instead of with BotonMenuPrincipal, which would also create a
    // LogicaComunEscenasMenus; here the scene's own script receives the button and its caption.
    MenuKit::BotonConTexto menu = kit.BotonTexto(std::string(nombres::kBotonMenuPrincipal),
                                                 kit.Fraccion(0.02f, 0.03f, 0.22f, 0.1f), menu_pic::kBoton,
                                                 TextoJuego::boton_menu_principal);
    // BotonTexto leaves this flag alone, so it has to be set here, as BotonMenuPrincipal does for
    // its own button.
    menu.boton->way_back = true;

    Object& o = rt.CreateObject("LogicaEscenaPromocion");
    LogicaEscenaPromocion& logica = o.AddScript<LogicaEscenaPromocion>();
    logica.boton_menu_principal = menu.boton;
    logica.guitext_boton_menu_principal = menu.texto;
    logica.boton_promocional = banner;
    logica.sonido_boton = kit.SonidoBoton(o);
    // Both addresses are filled on every platform; this builder does not choose between them.
    logica.url_android = direcciones_web::kOtrosJuegos;
    logica.url_ios = direcciones_web::kOtrosJuegosIos;
  });
}

}  // namespace rc
