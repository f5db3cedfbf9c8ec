// The trophies screen: the number of championships won and a case of
// twelve places, one trophy shown in each place won so far.
#include "career/logica_escena_trofeos.h"
#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "menus/logica_comun_escenas_menus.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "texts/texto_juego.h"

namespace rc {

namespace {

// Places fill row by row: i % kPorFila gives the column and i < kPorFila picks the upper row, so
// the two hard-coded heights suit exactly two rows. A larger kTrofeos would stack its extra places
// on the lower row.
constexpr int kTrofeos = 12, kPorFila = 6;

void ConstruirLogros(Runtime& rt) {
  MenuKit kit(rt);
  kit.Fondo();
  kit.CamaraMenus();
  kit.Texto("RotuloTitulo", Vec2(0.5f * kit.W, 0.92f * kit.H), kit.Letra(0.06f), TextoJuego::titulo_trofeos);
  kit.Imagen("Panel", kit.Fraccion(0.06f, 0.16f, 0.88f, 0.68f), menu_pic::kPanel);

  Object& o = rt.CreateObject("LogicaEscenaTrofeos");
  LogicaEscenaTrofeos& l = o.AddScript<LogicaEscenaTrofeos>();
  const int letra = kit.Letra(0.05f);
  kit.Texto("RotuloCampeonatosGanados", Vec2(0.56f * kit.W, 0.75f * kit.H), letra,
            TextoJuego::campeonatos_ganados + ":", nullptr, TextAnchor::MiddleRight);
  // Starts empty and is handed to the script to fill. Caption and figure are anchored towards each
  // other, at 0.56 and 0.58 of the width, so the gap holds however long either text is.
  l.guitext_datos_campeonatos_ganados = kit.Texto("RotuloDatosCampeonatosGanados", Vec2(0.58f * kit.W, 0.75f * kit.H),
                                                  letra, "", nullptr, TextAnchor::MiddleLeft,
                                                  Color{1.0f, 0.86f, 0.35f, 1.0f});

  // Each place shows a faint empty cup, the won trophy stands over it.
  const float lado = 0.19f * kit.H;
  const float paso = 0.13f * kit.W;
  // Centre of the first column: half of the five steps left of the middle, 0.5 - 0.13 * 2.5 =
  // 0.175 of the width, which puts the sixth at 0.825.
  const float x0 = 0.5f * kit.W - paso * (kPorFila - 1) * 0.5f;
  for (int i = 0; i < kTrofeos; ++i) {
    const float cx = x0 + paso * static_cast<float>(i % kPorFila);
    const float y = (i < kPorFila ? 0.47f : 0.22f) * kit.H;
    const PixelRect r{cx - lado * 0.5f, y, lado, lado};
    kit.Imagen("HuecoTrofeo_" + std::to_string(i), r, menu_pic::kCopaVacia, kProfBoton, Color{0.5f, 0.5f, 0.5f, 0.18f});
    // Pushed in place order, so index i in the script's list is place i on screen. Nothing is
    // hidden here.
    l.array_trofeos.push_back(kit.Imagen("Trofeo_" + std::to_string(i), r, menu_pic::kTrofeo, kProfMarca)->object().ref());
  }

  LogicaComunEscenasMenus& menu = kit.BotonMenuPrincipal();
  // The kit builds this button with an empty caption, so the scene has to supply the text.
  menu.guitext_boton_menu_principal->text = TextoJuego::boton_menu_principal;
}

}  // namespace

void RegisterEscenaLogros(Runtime& runtime) { runtime.RegisterScene(std::string(escenas::kLogros), ConstruirLogros); }

}  // namespace rc
