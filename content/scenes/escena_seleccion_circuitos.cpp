// The circuit selection: the eighteen stages in a 6 x 3 grid, each its
// circuit's picture over its name; the way back to the main menu, the top
// bar, and the button to the alert that restarts the championship.
#include <algorithm>

#include "career/escena_seleccion_circuito.h"
#include "career/nombre_etapa.h"
#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "menus/logica_comun_escenas_menus.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "texts/texto_escena_seleccion_circuitos.h"
#include "texts/texto_juego.h"

namespace rc {

namespace {

constexpr int kColumnas = 6;
// The grid inside the panel, in fractions of the screen.
constexpr float kIzquierda = 0.05f, kAnchoCelda = 0.15f;
constexpr float kArriba = 0.81f, kAltoCelda = 0.215f;
constexpr float kAnchoBoton = 0.135f, kAltoBotonMax = 0.15f;
// The circuits' pictures are 16:9.
constexpr float kAspecto = 9.0f / 16.0f;

void ConstruirSeleccionCircuitos(Runtime& rt) {
  MenuKit kit(rt);
  kit.Fondo();
  kit.CamaraMenus();
  kit.Barra();
  kit.Imagen("Panel", kit.Fraccion(0.03f, 0.145f, 0.94f, 0.685f), menu_pic::kPanel);
  kit.Texto("RotuloTitulo", Vec2(0.5f * kit.W, 0.865f * kit.H), kit.Letra(0.05f),
            TextoJuego::titulo_seleccion_circuitos);

  Object& o = rt.CreateObject("EscenaSeleccionCircuito");
  EscenaSeleccionCircuito& e = o.AddScript<EscenaSeleccionCircuito>();
  e.efecto_sonido_boton = kit.SonidoBoton(o);
  e.textura_carrera_disputada_tierra = menu_pic::kDisputadaTierra;
  e.textura_carrera_disputada_asfalto = menu_pic::kDisputadaAsfalto;
  e.textura_carrera_disputada_nieve = menu_pic::kDisputadaNieve;

  const int letra = std::min(kit.Letra(0.026f), static_cast<int>(kAnchoCelda * kit.W / 9.5f));
  for (int c = 0; c < EscenaSeleccionCircuito::kEtapas; ++c) {
    const float x = kIzquierda + static_cast<float>(c % kColumnas) * kAnchoCelda;
    const float techo = kArriba - static_cast<float>(c / kColumnas) * kAltoCelda;
    const float ancho = kAnchoBoton * kit.W;
    const float alto = std::min(ancho * kAspecto, kAltoBotonMax * kit.H);
    const PixelRect r{(x + (kAnchoCelda - kAnchoBoton) * 0.5f) * kit.W, (techo - 0.01f) * kit.H - alto, ancho, alto};
    e.array_botones_circuitos[c] = kit.Boton(nombres::BotonCircuito(c), r, menu_pic::Circuito(c));
    // The caption under the picture, on the button so they show together.
    kit.Texto("RotuloCircuito_" + std::to_string(c), Vec2(r.x + r.width * 0.5f, r.y - 0.012f * kit.H), letra,
              NumeroYCircuitoEtapa(c), &e.array_botones_circuitos[c]->object(),
              TextAnchor::UpperCenter);
  }

  MenuKit::BotonConTexto reiniciar =
      kit.BotonTexto(std::string(nombres::kBotonReiniciarCampeonato), kit.Fraccion(0.74f, 0.03f, 0.24f, 0.1f),
                     menu_pic::kBotonRojo, TextoJuego::boton_reiniciar_campeonato);
  // Narrow screens shrink the caption to stay on the button.
  reiniciar.texto->font_size = std::min(kit.Letra(0.034f), static_cast<int>(reiniciar.boton->rect.width / 13.0f));
  e.boton_reiniciar_campeonato = reiniciar.boton;

  LogicaComunEscenasMenus& menu = kit.BotonMenuPrincipal();
  Object& textos = rt.CreateObject("TextoEscenaSeleccionCircuitos");
  textos.AddScript<TextoEscenaSeleccionCircuitos>().guitext_boton_menu_principal = menu.guitext_boton_menu_principal;
}

}  // namespace

void RegisterEscenaSeleccionCircuitos(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kSeleccionCircuitos), ConstruirSeleccionCircuitos);
}

}  // namespace rc
