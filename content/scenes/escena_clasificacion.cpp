// The championship standings: the table of the six pilots (drawn by the
// immediate GUI), its panel and title, a short explanation, and the way
// back to the main menu.
#include <algorithm>

#include "career/logica_listado_clasificacion_mundial_rally.h"
#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "menus/logica_comun_escenas_menus.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "texts/texto_escena_clasificacion.h"
#include "texts/texto_juego.h"

namespace rc {

namespace {

void ConstruirClasificacion(Runtime& rt) {
  MenuKit kit(rt);
  kit.Fondo();
  kit.CamaraMenus();
  kit.Texto("RotuloTitulo", Vec2(0.545f * kit.W, 0.92f * kit.H), kit.Letra(0.055f),
            TextoJuego::boton_clasificacion_campeonato_de_rally);
  // Behind the table, which starts at 15 % of the height from the top.
  kit.Imagen("Panel", kit.Fraccion(0.11f, 0.46f, 0.87f, 0.42f), menu_pic::kPanel);
  kit.Imagen("PanelInformacion", kit.Fraccion(0.27f, 0.2f, 0.56f, 0.2f), menu_pic::kPanel);
  kit.Texto("RotuloInformacion", Vec2(0.55f * kit.W, 0.3f * kit.H),
            std::min(kit.Letra(0.032f), static_cast<int>(kit.W / 45.0f)),
            TextoJuego::informacion_escena_listado_clasificacion);

  Object& o = rt.CreateObject("LogicaListadoClasificacionMundialRally");
  LogicaListadoClasificacionMundialRally& l = o.AddScript<LogicaListadoClasificacionMundialRally>();
  l.casilla_player = menu_pic::kCasillaPlayer;
  l.casilla_ia_0 = menu_pic::kCasillaIa0;
  l.casilla_ia_1 = menu_pic::kCasillaIa1;
  // Cells of one height, text centred; the script sizes the fonts and widths.
  const float alto_celda = 0.04f * kit.H;
  for (GuiTheme* skin : {&l.mi_skin_tabla, &l.mi_skin_tabla_cabecera}) {
    skin->label.alignment = TextAnchor::MiddleCenter;
    skin->label.fixed_height = alto_celda;
  }
  l.mi_skin_tabla_cabecera.label.background = menu_pic::kCasillaCabecera;
  l.mi_skin_tabla_cabecera.label.text_color = Color{1.0f, 0.86f, 0.35f, 1.0f};

  LogicaComunEscenasMenus& menu = kit.BotonMenuPrincipal();
  Object& textos = rt.CreateObject("TextoEscenaClasificacion");
  textos.AddScript<TextoEscenaClasificacion>().guitext_boton_menu_principal = menu.guitext_boton_menu_principal;
}

}  // namespace

void RegisterEscenaClasificacion(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kClasificacion), ConstruirClasificacion);
}

}  // namespace rc
