// The stage result: the race's figures row by row on the left, the trophy
// and the large position on the right, and the way back to the main menu.
#include <array>

#include "career/escena_resultado_prueba_rally_cross.h"
#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "gui/posicionador_gui_text_relativo_fondo.h"
#include "gui/posicionador_menu_resultado_rally_cross.h"
#include "menus/logica_comun_escenas_menus.h"
#include "platform/game.h"
#include "platform/object.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/valores_guardados.h"
#include "texts/texto_juego.h"

namespace rc {

namespace {

void ConstruirResultado(Runtime& rt) {
  MenuKit kit(rt);
  kit.Fondo();
  kit.CamaraMenus();

  Object& o = rt.CreateObject("EscenaResultadoPruebaRallyCross");
  // Added before any widget exists because the table of rows below takes the addresses of this
  // script's fields.
  EscenaResultadoPruebaRallyCross& e = o.AddScript<EscenaResultadoPruebaRallyCross>();
  // Picture names, not images: the script holds all four so that the cup built further down can
  // change its texture.
  e.copa_oro = menu_pic::kCopaOro;
  e.copa_plata = menu_pic::kCopaPlata;
  e.copa_bronce = menu_pic::kCopaBronce;
  e.copa_vacia = menu_pic::kCopaVacia;

  // Rows from the top: stage, position, time, experience won, total. The
  // stacker puts each row's background in place, the captions follow it.
  struct Fila {
    // Ending shared by the names of the row's three objects, as in FondoFilaTiempo,
    // RotuloTextoTiempo and RotuloValorTiempo.
    const char* nombre;
    // Points at the script's own field, so assigning through it in the loop wires the label
    // straight into the script.
    ScriptRef<ScreenLabel>* texto;
    ScriptRef<ScreenLabel>* valor;
  };
  // The order here is the order on screen, from the top. To add a row, raise the array's size and
  // check the panel's room: five rows of 0.1 fill 0.5 of its 0.6 height.
  const std::array<Fila, 5> filas = {{
      {"Etapa", &e.guitext_texto_etapa_mundial, &e.guitext_valor_etapa_mundial},
      {"Posicion", &e.guitext_texto_posicion, &e.guitext_valor_posicion},
      {"Tiempo", &e.guitext_texto_tiempo_etapa_mundial, &e.guitext_valor_tiempo_etapa_mundial},
      {"ExperienciaConseguida", &e.guitext_texto_experiencia_conseguida, &e.guitext_valor_experiencia_conseguida},
      {"ExperienciaTotal", &e.guitext_texto_experiencia_total, &e.guitext_valor_experiencia_total},
  }};
  kit.Imagen("PanelFilas", kit.Fraccion(0.03f, 0.38f, 0.56f, 0.6f), menu_pic::kPanel);
  PosicionadorMenuResultadoRallyCross& pila =
      rt.CreateObject("PosicionadorMenuResultado").AddScript<PosicionadorMenuResultadoRallyCross>();
  const int letra = kit.Letra(0.045f);
  for (std::size_t k = 0; k < filas.size(); ++k) {
    // Only x, width and height matter in this rectangle; the y of 0 is a placeholder until the
    // stacker sets it. Even rows take one background picture and odd rows the other.
    ScriptRef<ScreenImage> fondo =
        kit.Imagen(std::string("FondoFila") + filas[k].nombre, kit.Fraccion(0.05f, 0.0f, 0.52f, 0.1f),
                   k % 2 == 0 ? menu_pic::kCasillaIa0 : menu_pic::kCasillaIa1);
    // Pushed from the top row down, the order in which the stacker receives them.
    pila.fondos_izquierda.push_back(fondo);
    *filas[k].texto = kit.Texto(std::string("RotuloTexto") + filas[k].nombre, Vec2(0.07f * kit.W, 0.0f), letra, "",
                                nullptr, TextAnchor::MiddleLeft);
    *filas[k].valor = kit.Texto(std::string("RotuloValor") + filas[k].nombre, Vec2(0.55f * kit.W, 0.0f), letra, "",
                                nullptr, TextAnchor::MiddleRight);
    (*filas[k].texto)->object().AddScript<PosicionadorGUITextRelativoFondo>().fondo_guitexture = fondo;
    (*filas[k].valor)->object().AddScript<PosicionadorGUITextRelativoFondo>().fondo_guitexture = fondo;
  }

  // The race's name over the trophy, in the game's own words.
  const int carrera = valores_guardados::LeerEntero(rt.settings(), claves::kNumeroCarreraActual, -1) + 1;
  kit.Imagen("PanelCopa", kit.Fraccion(0.62f, 0.38f, 0.35f, 0.6f), menu_pic::kPanel);
  // The stored race number counts from 0, so a stored 4 reads as race 5. The -1 passed as the
  // default would come out as 0.
  kit.Texto("RotuloTitulo", Vec2(0.795f * kit.W, 0.915f * kit.H), kit.Letra(0.046f),
            "Prueba Rally Cross " + std::to_string(carrera));
  const float lado = 0.3f * kit.H;
  // 0.795 is the middle of the right panel, 0.62 + 0.35 / 2. The cup spans 0.56 to 0.86 of the
  // height, between the title at 0.915 and the large position at 0.48. It starts with the empty
  // cup's picture.
  e.guitexture_fondo_copa = kit.Imagen("ImagenFondoCopa", PixelRect{0.795f * kit.W - lado * 0.5f, 0.56f * kit.H,
                                                                        lado, lado},
                                       menu_pic::kCopaVacia, kProfBoton);
  e.guitext_valor_posicion_grande =
      kit.Texto("RotuloValorPosicionGrande", Vec2(0.795f * kit.W, 0.48f * kit.H), kit.Letra(0.1f), "");

  LogicaComunEscenasMenus& menu = kit.BotonMenuPrincipal();
  menu.guitext_boton_menu_principal->text = TextoJuego::boton_menu_principal;
}

}  // namespace

void RegisterEscenaResultado(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kResultado), ConstruirResultado);
}

}  // namespace rc
