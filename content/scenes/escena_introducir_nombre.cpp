// The name screen: the title, a hint, the large name, the text field (drawn
// by its script) and the main-menu button that stores the name.
#include <string>

#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "menus/logica_escena_introducir_nombre_sesion.h"
#include "menus/logica_textfield_introducir_nombre.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "texts/texto_juego.h"

namespace rc {

void RegisterEscenaIntroducirNombre(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kIntroducirNombre), [](Runtime& rt) {
    MenuKit kit(rt);
    kit.CamaraMenus();
    kit.Fondo();
    ScriptRef<ScreenLabel> titulo = kit.Titulo(TextoJuego::nombre);
    kit.Panel(kit.Fraccion(0.2f, 0.16f, 0.6f, 0.65f));
    ScriptRef<ScreenLabel> grande =
        kit.Texto("NombrePilotoGrande", Vec2(0.5f * kit.W, 0.66f * kit.H), kit.Letra(0.09f), "");
    // The field lies across the middle (drawn from 0.5 of the height down).
    kit.Texto("RotuloInformacion", Vec2(0.5f * kit.W, 0.3f * kit.H), kit.Letra(0.03f),
              TextoJuego::informacion_escena_introducir_nombre_sesion);
    MenuKit::BotonConTexto menu = kit.BotonTexto(std::string(nombres::kBotonMenuPrincipal),
                                                 kit.Fraccion(0.02f, 0.03f, 0.22f, 0.1f), menu_pic::kBotonVerde,
                                                 TextoJuego::boton_menu_principal);
    menu.boton->way_back = true;

    Object& o = rt.CreateObject("IntroducirNombre");
    LogicaTextfieldIntroducirNombre& campo = o.AddScript<LogicaTextfieldIntroducirNombre>();
    campo.nombre_piloto_grande = grande;
    LogicaEscenaIntroducirNombreSesion& logica = o.AddScript<LogicaEscenaIntroducirNombreSesion>();
    logica.boton_menu_principal = menu.boton;
    logica.guitext_boton_menu_principal = menu.texto;
    logica.titulo = titulo;
    logica.sonido_boton = kit.SonidoBoton(o);
    logica.script_introducir_nombre_sesion = ScriptRef<LogicaTextfieldIntroducirNombre>(o.ref(), &campo);
  });
}

}  // namespace rc
