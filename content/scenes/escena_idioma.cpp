// The language screen: the two flags with their selection frames, each
// language's name under its flag, and the main-menu button that confirms.
#include <string>

#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "menus/logica_escena_idioma.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "texts/texto_escena_idiomas.h"

namespace rc {

void RegisterEscenaIdioma(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kIdioma), [](Runtime& rt) {
    MenuKit kit(rt);
    kit.CamaraMenus();
    kit.Fondo();
    ScriptRef<ScreenLabel> titulo = kit.Titulo("");
    kit.Panel(kit.Fraccion(0.12f, 0.17f, 0.76f, 0.62f));
    MenuKit::BotonConTexto menu = kit.BotonTexto(std::string(nombres::kBotonMenuPrincipal),
                                                 kit.Fraccion(0.02f, 0.03f, 0.22f, 0.1f), menu_pic::kBoton, "");
    menu.boton->way_back = true;

    // The logic first: its first frame applies the saved language before
    // the binder's first frame writes the captions.
    Object& o = rt.CreateObject("LogicaEscenaIdioma");
    LogicaEscenaIdioma& logica = o.AddScript<LogicaEscenaIdioma>();
    logica.boton_menu_principal = menu.boton;
    logica.sonido_boton = kit.SonidoBoton(o);

    const char* banderas[] = {menu_pic::kBanderaEspana, menu_pic::kBanderaReinoUnido};
    ScriptRef<ScreenLabel> nombres_idiomas[2];
    for (int i = 0; i < 2; ++i) {
      const PixelRect bandera = kit.Fraccion(i == 0 ? 0.2f : 0.56f, 0.38f, 0.24f, 0.3f);
      // The flag takes keyboard focus; a press at its centre hits the frame.
      kit.Boton(nombres::BanderaIdioma(i), bandera, banderas[i]);
      const float borde = 0.012f * kit.H;
      logica.array_bordes_seleccion_idiomas.push_back(
          kit.Imagen(nombres::BordeSeleccionIdioma(i),
                     PixelRect{bandera.x - borde, bandera.y - borde, bandera.width + 2 * borde, bandera.height + 2 * borde},
                     menu_pic::kMarcoSeleccion, kProfMarca));
      nombres_idiomas[i] = kit.Texto("RotuloIdioma_" + std::to_string(i),
                                     Vec2(bandera.x + bandera.width * 0.5f, 0.3f * kit.H), kit.Letra(0.05f), "");
    }

    TextoEscenaIdiomas& textos = rt.CreateObject("TextoEscenaIdiomas").AddScript<TextoEscenaIdiomas>();
    textos.guitext_boton_menu_principal = menu.texto;
    textos.guitext_boton_spanish = nombres_idiomas[0];
    textos.guitext_boton_english = nombres_idiomas[1];
    textos.guitext_titulo = titulo;
    logica.script_texto_escena_idiomas = ScriptRef<TextoEscenaIdiomas>(textos.object().ref(), &textos);
  });
}

}  // namespace rc
