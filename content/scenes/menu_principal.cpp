// The main menu: the game's logo, the six buttons of the championship,
// standings, trophies, name, language and exit, and two small ones for the
// control options and the presentation.
#include <algorithm>
#include <string>

#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "menus/barra_menu.h"
#include "menus/escena_menu_inicio.h"
#include "menus/opciones_menu_inicio.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "texts/texto_escena_menu_principal.h"

namespace rc {

// Registers a builder under the scene's name; the lambda captures nothing and works on the Runtime
// it is handed. Pictures and buttons are made before the scripts, because the scripts are given
// handles to them. The eight buttons made here start with empty captions, and their labels are
// passed on to the guitext fields.
void RegisterMenuPrincipal(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kMenuPrincipal), [](Runtime& rt) {
    MenuKit kit(rt);
    kit.CamaraMenus();
    kit.Fondo();
    // The bar shows the name and the experience; this is the main menu, so
    // its own main-menu button stays hidden.
    BarraMenu& barra = kit.Barra();
    barra.boton_menu_principal->object().SetActive(false);
    kit.Imagen("Logo", kit.Fraccion(0.28f, 0.62f, 0.44f, 0.24f), menu_pic::kLogo, kProfPanel);
    kit.Panel(kit.Fraccion(0.1f, 0.13f, 0.8f, 0.48f));

    // Two columns of three.
    const float ancho = 0.36f, alto = 0.1f, izquierda = 0.12f, derecha = 0.52f;
    // Bottom edges as fractions of the screen height, top row first. With a height of 0.1 and a
    // step of 0.145 the gap between rows is 0.045, and the rows span 0.17 to 0.56, inside the
    // panel's 0.13 to 0.61.
    const float filas[] = {0.46f, 0.315f, 0.17f};
    // `fila` indexes `filas` unchecked, so it must be 0, 1 or 2. The font size is the smaller of a
    // share of the screen height and what the width allows at half the font size per character,
    // but at least 10. On a screen 1920 pixels wide the button is 691.2 wide, and 691.2 * 0.92 /
    // 17 gives a limit of 37.
    const auto boton = [&](std::string_view nombre, float x, int fila, const char* textura) {
      MenuKit::BotonConTexto b = kit.BotonTexto(std::string(nombre), kit.Fraccion(x, filas[fila], ancho, alto), textura, "");
      // The longest caption (34 characters) fits its button on any screen shape.
      b.texto->font_size = std::max(10, std::min(kit.Letra(0.036f), static_cast<int>(b.boton->rect.width * 0.92f / (0.5f * 34))));
      return b;
    };
    MenuKit::BotonConTexto continuar = boton(nombres::kBotonContinuarMundial, izquierda, 0, menu_pic::kBotonVerde);
    MenuKit::BotonConTexto clasificacion = boton(nombres::kBotonClasificacionMundial, izquierda, 1, menu_pic::kBoton);
    MenuKit::BotonConTexto logros = boton(nombres::kBotonLogros, izquierda, 2, menu_pic::kBoton);
    MenuKit::BotonConTexto nombre = boton(nombres::kBotonNombre, derecha, 0, menu_pic::kBoton);
    MenuKit::BotonConTexto idioma = boton(nombres::kBotonSeleccionIdioma, derecha, 1, menu_pic::kBoton);
    MenuKit::BotonConTexto salir = boton(nombres::kBotonSalir, derecha, 2, menu_pic::kBotonRojo);

    Object& o = rt.CreateObject("EscenaMenuInicio");
    EscenaMenuInicio& menu = o.AddScript<EscenaMenuInicio>();
    menu.boton_continuar_mundial = continuar.boton;
    menu.boton_clasificacion_mundial = clasificacion.boton;
    menu.boton_salir = salir.boton;
    menu.boton_logros = logros.boton;
    menu.boton_nombre = nombre.boton;
    menu.boton_seleccion_idioma = idioma.boton;
    menu.sonido_boton = kit.SonidoBoton(o);
    menu.gui_loading = kit.Loading();

    // Each label must go to the field of the same button as in the menu script above; the two are
    // wired separately, so a mix-up would put one button's text on another.
    TextoEscenaMenuPrincipal& textos = rt.CreateObject("TextoEscenaMenuPrincipal").AddScript<TextoEscenaMenuPrincipal>();
    textos.guitext_boton_clasificacion_mundial = clasificacion.texto;
    textos.guitext_boton_continuar_mundial = continuar.texto;
    textos.guitext_boton_salir = salir.texto;
    textos.guitext_boton_logros = logros.texto;
    textos.guitext_boton_nombre = nombre.texto;
    textos.guitext_boton_seleccion_idioma = idioma.texto;

    // These two bypass the helper above, so they keep the font size BotonTexto gives them. Their
    // tops are at 0.03 + 0.08 = 0.11 of the height, just under the panel's bottom at 0.13.
    MenuKit::BotonConTexto control = kit.BotonTexto(std::string(nombres::kBotonOpcionesControl),
                                                    kit.Fraccion(0.02f, 0.03f, 0.18f, 0.08f), menu_pic::kBoton, "");
    MenuKit::BotonConTexto acerca = kit.BotonTexto(std::string(nombres::kBotonPresentacion),
                                                   kit.Fraccion(0.8f, 0.03f, 0.18f, 0.08f), menu_pic::kBoton, "");
    OpcionesMenuInicio& opciones = rt.CreateObject("OpcionesMenuInicio").AddScript<OpcionesMenuInicio>();
    opciones.boton_opciones_control = control.boton;
    opciones.boton_presentacion = acerca.boton;
    opciones.guitext_boton_opciones_control = control.texto;
    opciones.guitext_boton_presentacion = acerca.texto;
    // The handle pairs the object's reference with the script on it, so both must exist by now.
    opciones.escena_menu_inicio = ScriptRef<EscenaMenuInicio>(o.ref(), &menu);
  });
}

}  // namespace rc
