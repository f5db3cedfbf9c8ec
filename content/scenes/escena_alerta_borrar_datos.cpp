// The alert that restarts the championship: the question, "yes" (red, it
// erases) and "no", and the loading label.
#include <algorithm>

#include "career/escena_alerta_borrar_datos.h"
#include "content/content.h"
#include "content/scenes/menu_kit.h"
#include "content/visuals/menu_pictures.h"
#include "platform/object.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "texts/texto_juego.h"

namespace rc {

namespace {

void ConstruirAlerta(Runtime& rt) {
  MenuKit kit(rt);
  kit.Fondo();
  kit.CamaraMenus();
  kit.Imagen("Panel", kit.Fraccion(0.12f, 0.13f, 0.76f, 0.74f), menu_pic::kPanel);
  kit.Texto("RotuloTitulo", Vec2(0.5f * kit.W, 0.78f * kit.H), kit.Letra(0.055f),
            TextoJuego::boton_reiniciar_campeonato);
  kit.Texto("RotuloPregunta", Vec2(0.5f * kit.W, 0.6f * kit.H), kit.Letra(0.036f),
            TextoJuego::pregunta_reiniciar_campeonato);

  Object& o = rt.CreateObject("EscenaAlertaBorrarDatos");
  kit.SonidoBoton(o);
  EscenaAlertaBorrarDatos& a = o.AddScript<EscenaAlertaBorrarDatos>();
  MenuKit::BotonConTexto si = kit.BotonTexto(std::string(nombres::kBotonYes), kit.Fraccion(0.2f, 0.33f, 0.6f, 0.1f),
                                             menu_pic::kBotonRojo, TextoJuego::boton_si_reiniciar_campeonato_de_rally);
  MenuKit::BotonConTexto no = kit.BotonTexto(std::string(nombres::kBotonNot), kit.Fraccion(0.2f, 0.19f, 0.6f, 0.1f),
                                             menu_pic::kBoton, TextoJuego::boton_no_reiniciar_campeonato_de_rally);
  no.boton->way_back = true;  // Escape and the controller's B answer "no"
  // The longer answer stays on its button on narrow screens too.
  si.texto->font_size = no.texto->font_size = std::min(kit.Letra(0.036f), static_cast<int>(0.6f * kit.W / 22.0f));
  a.boton_yes = si.boton;
  a.guitext_boton_yes = si.texto;
  a.boton_not = no.boton;
  a.guitext_boton_not = no.texto;
  a.gui_loading = kit.Loading();
}

}  // namespace

void RegisterEscenaAlertaBorrarDatos(Runtime& runtime) {
  runtime.RegisterScene(std::string(escenas::kAlertaBorrarDatos), ConstruirAlerta);
}

}  // namespace rc
