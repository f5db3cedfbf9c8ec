// The start-up scene: the privacy notice over the menu backdrop. Accepted
// once, it hides itself on later starts and the scene hands over.
#include <algorithm>
#include <string>
#include <string_view>

#include "content/content.h"
#include "content/scenes/direcciones_web.h"
#include "content/scenes/menu_kit.h"
#include "content/scenes/publicidad.h"
#include "content/visuals/menu_pictures.h"
#include "menus/aviso_cookies.h"
#include "platform/object.h"
#include "state/nombres.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

// Characters of the longest line of a text.
int LineaMasLarga(std::string_view texto) {
  int mas_larga = 0, actual = 0;
  for (char c : texto) {
    if (c == '\n') {
      actual = 0;
    } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
      mas_larga = std::max(mas_larga, ++actual);
    }
  }
  return mas_larga;
}

int Lineas(std::string_view texto) { return 1 + static_cast<int>(std::count(texto.begin(), texto.end(), '\n')); }

}  // namespace

void RegisterEscenaInicio(Runtime& runtime) {
  runtime.RegisterScene(kFirstScene, [](Runtime& rt) {
    MenuKit kit(rt);
    kit.CamaraMenus();
    kit.Fondo();
    kit.Imagen("Logo", kit.Fraccion(0.3f, 0.86f, 0.4f, 0.12f), menu_pic::kLogo, kProfPanel);

    Object& ventana = rt.CreateObject("VentanaAvisoCookies");
    const PixelRect marco = kit.Fraccion(0.14f, 0.08f, 0.72f, 0.76f);
    kit.Panel(marco, &ventana);
    kit.Texto("RotuloTituloAviso", Vec2(0.5f * kit.W, marco.y + marco.height - 0.07f * kit.H), kit.Letra(0.05f),
              TextoJuego::titulo_aviso_privacidad, &ventana);

    // The notice in a size at which its longest line, in either language,
    // fits the panel, and all its lines fit between title and buttons.
    int largo = 0, lineas = 0;
    for (const std::string& t : TextoJuego::array_texto_aviso_cookies) {
      largo = std::max(largo, LineaMasLarga(t));
      lineas = std::max(lineas, Lineas(t));
    }
    const float ancho_texto = marco.width * 0.9f, alto_texto = marco.height * 0.56f;
    const int letra = std::max(
        10, static_cast<int>(std::min({static_cast<float>(kit.Letra(0.042f)), ancho_texto / (0.5f * largo),
                                       alto_texto / (1.25f * lineas)})));
    const float centro_texto = marco.y + marco.height * 0.53f;
    ScriptRef<ScreenLabel> mensaje =
        kit.Texto("RotuloMensajeCookies", Vec2(0.5f * kit.W, centro_texto), letra, "", &ventana);

    const float alto_boton = 0.1f * kit.H;
    MenuKit::BotonConTexto ok =
        kit.BotonTexto(std::string(nombres::kBotonOk),
                       PixelRect{0.5f * kit.W + 0.02f * kit.W, marco.y + 0.05f * kit.H, 0.24f * kit.W, alto_boton},
                       menu_pic::kBotonVerde, "", &ventana);

    // The link: its label over a faint plate that takes the taps and the
    // keyboard focus, and an underline.
    const PixelRect zona{0.5f * kit.W - 0.26f * kit.W, marco.y + 0.05f * kit.H, 0.24f * kit.W, alto_boton};
    ScriptRef<ScreenImage> link = kit.Imagen(std::string(nombres::kGuiTextMasInfo), zona, menu_pic::kBlanco,
                                             kProfBoton, Color{0.3f, 0.5f, 0.9f, 0.03f}, &ventana);
    link->button = true;
    const Color azul{0.55f, 0.78f, 1.0f, 1.0f};
    ScreenLabel& mas_info = link->object().AddScript<ScreenLabel>();
    mas_info.font_size = std::max(10, static_cast<int>(alto_boton * 0.42f));
    mas_info.anchor = TextAnchor::MiddleCenter;
    mas_info.pixel_offset = zona.Centre();
    mas_info.color = azul;
    kit.Imagen("SubrayadoMasInfo", PixelRect{zona.x + zona.width * 0.25f, zona.y + alto_boton * 0.2f,
                                             zona.width * 0.5f, std::max(2.0f, 0.004f * kit.H)},
               menu_pic::kBlanco, kProfMarca, Color{azul.r * 0.5f, azul.g * 0.5f, azul.b * 0.5f, 0.5f}, &link->object());

    Object& o = rt.CreateObject("AvisoCookies");
    AvisoCookies& aviso = o.AddScript<AvisoCookies>();
    aviso.boton_ok = ok.boton;
    aviso.guitext_boton_aceptar = ok.texto;
    aviso.guitext_mas_info = ScriptRef<ScreenLabel>(link->object().ref(), &mas_info);
    aviso.guitext_mensaje_cookies = mensaje;
    aviso.ventana = ventana.ref();
    aviso.url_politica_privacidad = direcciones_web::kPoliticaPrivacidad;

    BuildPublicidad(rt);
    kit.Musica();
  });
}

}  // namespace rc
