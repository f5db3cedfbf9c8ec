#include "content/scenes/pause_menu.h"

#include <string>

#include "controls/menu_ajustes_y_pausa.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/screen_image.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

// Backdrop below, buttons over it, marks and captions on top.
constexpr float kFondo = 5, kBoton = 6, kMarca = 7, kTexto = 8;
// Plain panels, tinted by their colour.
constexpr const char* kBlanco = "GUI/Blanco";

// Colour 0.5 is the picture as it is; on the plain white picture it is the
// colour halved.
Color Half(float r, float g, float b, float a) { return Color{r * 0.5f, g * 0.5f, b * 0.5f, a * 0.5f}; }

ScriptRef<ScreenImage> Image(Runtime& rt, const std::string& name, const PixelRect& rect, float depth,
                             const std::string& texture, Color color, Object* parent = nullptr) {
  Object& o = rt.CreateObject(name, parent);
  o.set_local_position(Vec3(0.0f, 0.0f, depth));
  ScreenImage& img = o.AddScript<ScreenImage>();
  img.rect = rect;
  img.texture = texture;
  img.color = color;
  return ScriptRef<ScreenImage>(o.ref(), &img);
}

ScriptRef<ScreenLabel> Caption(Runtime& rt, const std::string& name, const PixelRect& over, int size,
                               const std::string& text, Object* parent = nullptr) {
  Object& o = rt.CreateObject(name, parent);
  o.set_local_position(Vec3(0.0f, 0.0f, kTexto));
  ScreenLabel& l = o.AddScript<ScreenLabel>();
  l.text = text;
  l.font_size = size;
  l.anchor = TextAnchor::MiddleCenter;
  l.pixel_offset = over.Centre();
  return ScriptRef<ScreenLabel>(o.ref(), &l);
}

}  // namespace

void BuildPauseMenu(Runtime& rt) {
  Object* holder = rt.Find("Controles").get();
  if (holder == nullptr) return;
  if (!HasPicture(kBlanco)) {
    RegisterPicture(kBlanco, [] {
      Picture p(4, 4, Color{1, 1, 1, 1});
      p.repeat = false;
      return p;
    });
  }
  const float W = static_cast<float>(rt.screen_width());
  const float H = static_cast<float>(rt.screen_height());
  const int texto = rt.screen_width() / 50;
  MenuAjustes_Y_Pausa& menu = holder->AddScript<MenuAjustes_Y_Pausa>();

  const Color boton = Half(0.16f, 0.19f, 0.24f, 0.92f);
  const Color marca = Half(0.2f, 0.8f, 0.3f, 1.0f);
  const float lado = static_cast<float>(rt.screen_width() / 14);

  menu.boton_menu_ajustes =
      Image(rt, "BotonMenuAjustes", PixelRect{0.012f * W, 0.62f * H - lado, lado, lado}, kBoton, "GUI/BotonMenuAjustes",
            Color{0.5f, 0.5f, 0.5f, 0.5f});
  if (ObjectRef camara = rt.Find("BotonCambioCamara")) menu.boton_cambio_camara = camara->GetScript<ScreenImage>();
  if (ObjectRef grupo = rt.Find("GrupoControles")) menu.controles = grupo;
  if (ObjectRef hud = rt.Find("GrupoHUD")) menu.grupo_hud = hud;
  if (ObjectRef mapa = rt.Find("MinimapRallycross")) menu.minimap_rallycross = mapa;

  menu.fondo_oscuro = Image(rt, "FondoOscuro", PixelRect{0, 0, W, H}, kFondo, kBlanco, Half(0.0f, 0.0f, 0.0f, 0.62f));
  Object& textos = rt.CreateObject("TextosMenuAjustes");
  menu.textos = textos.ref();

  // Above the sliders: the steering assist and restore.
  const float bw = 0.22f * W, bh = 0.09f * H;
  const float fila_arriba = 0.72f * H;
  const PixelRect ayuda{0.25f * W, fila_arriba, bw, bh};
  const PixelRect restaurar{0.75f * W - bw, fila_arriba, bw, bh};
  menu.boton_ayuda_direccion = Image(rt, "BotonAyudaDireccion", ayuda, kBoton, kBlanco, boton);
  menu.gui_seleccion_ayuda_direccion =
      Image(rt, "SeleccionAyudaDireccion", PixelRect{ayuda.x - 0.5f * bh, ayuda.y + 0.3f * bh, 0.4f * bh, 0.4f * bh},
            kMarca, kBlanco, marca);
  menu.guitext_ayuda_direccion = Caption(rt, "GUITextAyudaDireccion", ayuda, texto, "", &textos);
  menu.boton_restaurar = Image(rt, "BotonRestaurar", restaurar, kBoton, kBlanco, boton);
  menu.guitext_restaurar_configuracion = Caption(rt, "GUITextRestaurar", restaurar, texto, "", &textos);

  // Below the sliders: sound switches, then the control modes.
  const float sw = 0.14f * W;
  const float fila_sonido = 0.3f * H;
  const PixelRect fx{0.5f * W - sw - 0.02f * W, fila_sonido, sw, bh};
  const PixelRect musica{0.5f * W + 0.02f * W, fila_sonido, sw, bh};
  menu.boton_sonido_motor = Image(rt, "BotonSonidoMotor", fx, kBoton, kBlanco, boton);
  menu.boton_sonido_musica = Image(rt, "BotonSonidoMusica", musica, kBoton, kBlanco, boton);
  const float m = 0.4f * bh;
  menu.marcar_silenciar_sonido_motor =
      Image(rt, "MarcaSonidoMotor", PixelRect{fx.x + 0.3f * m, fx.y + 0.3f * bh, m, m}, kMarca, kBlanco, marca);
  menu.marcar_silenciar_sonido_musica =
      Image(rt, "MarcaSonidoMusica", PixelRect{musica.x + 0.3f * m, musica.y + 0.3f * bh, m, m}, kMarca, kBlanco, marca);
  Caption(rt, "GUITextSonidoMotor", fx, texto, "FX", &textos);
  Caption(rt, "GUITextSonidoMusica", musica, texto, "Música", &textos);

  const float fila_modos = 0.18f * H;
  const std::string nombres[4] = {TextoJuego::botones, "Auto", TextoJuego::acelerometro, TextoJuego::volante};
  const float mw = 0.16f * W;
  int columna = 0;
  for (int modo = 0; modo < 4; ++modo) {
    // The tilt entry has no button on a desktop screen: the scene leaves it hidden.
    const bool ofrecido = modo != 2;
    const PixelRect r{0.5f * W - 1.5f * mw - 0.02f * W + static_cast<float>(columna) * (mw + 0.02f * W), fila_modos,
                      mw, bh};
    if (ofrecido) ++columna;
    menu.array_botones_seleccion_control[static_cast<std::size_t>(modo)] =
        Image(rt, "BotonSeleccionControl_" + std::to_string(modo), r, kBoton, kBlanco, boton);
    menu.array_marcas_seleccion_seleccion_controles[static_cast<std::size_t>(modo)] =
        Image(rt, "MarcaSeleccionControl_" + std::to_string(modo), PixelRect{r.x + 0.3f * m, r.y + 0.3f * bh, m, m},
              kMarca, kBlanco, marca);
    if (ofrecido) Caption(rt, "GUITextSeleccionControl_" + std::to_string(modo), r, texto, nombres[modo], &textos);
  }

  // Continue and abandon along the bottom.
  const PixelRect continuar{0.75f * W - bw, 0.05f * H, bw, bh};
  const PixelRect abandonar{0.25f * W, 0.05f * H, bw, bh};
  menu.boton_continuar = Image(rt, "BotonContinuar", continuar, kBoton, kBlanco, Half(0.15f, 0.55f, 0.25f, 0.95f));
  menu.boton_abandonar = Image(rt, "BotonAbandonar", abandonar, kBoton, kBlanco, Half(0.6f, 0.16f, 0.13f, 0.95f));
  menu.guitext_boton_continuar = Caption(rt, "GUITextBotonContinuar", continuar, texto, "");
  menu.guitext_boton_abandonar = Caption(rt, "GUITextBotonAbandonar", abandonar, texto, "");

  // The page starts hidden (the editor leaves it so).
  for (const ScriptRef<ScreenImage>* i :
       {&menu.fondo_oscuro, &menu.boton_ayuda_direccion, &menu.gui_seleccion_ayuda_direccion, &menu.boton_restaurar,
        &menu.boton_sonido_motor, &menu.boton_sonido_musica, &menu.marcar_silenciar_sonido_motor,
        &menu.marcar_silenciar_sonido_musica, &menu.boton_continuar, &menu.boton_abandonar}) {
    (*i)->object().SetActive(false);
  }
  for (std::size_t i = 0; i < 4; ++i) {
    menu.array_botones_seleccion_control[i]->object().SetActive(false);
    menu.array_marcas_seleccion_seleccion_controles[i]->object().SetActive(false);
  }
  menu.guitext_boton_continuar->object().SetActive(false);
  menu.guitext_boton_abandonar->object().SetActive(false);
  textos.SetActive(false);
}

}  // namespace rc
