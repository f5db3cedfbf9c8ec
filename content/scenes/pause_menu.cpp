/*
 * Builds the settings button and the settings page of a race scene as screen images and labels,
 * and hands them to a MenuAjustes_Y_Pausa script added to the object named "Controles". Rectangles
 * and the caption size come from LayOutPausePage, computed once for the screen size at build time.
 * Objects made elsewhere are looked up by name, so they have to exist before the call. Everything
 * is created active, wired into the script and then switched off, which leaves only the settings
 * button showing.
 */
#include "content/scenes/pause_menu.h"

#include <string>

#include "content/scenes/pause_layout.h"
#include "content/visuals/pause_pictures.h"
#include "controls/menu_ajustes_y_pausa.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/screen_image.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

// Backdrop below, buttons over it, marks and captions on top.
constexpr float kFondo = 5, kBoton = 6, kMarca = 7, kTexto = 8;
// The backdrop: a plain picture, tinted by its colour.
constexpr const char* kBlanco = "GUI/Blanco";
constexpr Color kNeutro{0.5f, 0.5f, 0.5f, 0.5f};  // a picture as it is

// Colour 0.5 is the picture as it is; on the plain white picture it is the
// colour halved.
Color Half(float r, float g, float b, float a) { return Color{r * 0.5f, g * 0.5f, b * 0.5f, a * 0.5f}; }

// The depth goes into the local z, which decides what covers what; the rectangle is in screen
// pixels and does not depend on it. The returned handle is what the menu script keeps to reach the
// picture.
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

// A caption is hidden together with its parent; one made without a parent has to be switched off
// by itself. The depth is local, so under a parent it adds to the parent's: on a card at 6 the
// caption ends up at 14, still above the marks at 7.
ScriptRef<ScreenLabel> Caption(Runtime& rt, const std::string& name, Vec2 centre, int size, const std::string& text,
                               Object* parent = nullptr) {
  Object& o = rt.CreateObject(name, parent);
  o.set_local_position(Vec3(0.0f, 0.0f, kTexto));
  ScreenLabel& l = o.AddScript<ScreenLabel>();
  l.text = text;
  l.font_size = size;
  l.anchor = TextAnchor::MiddleCenter;
  l.pixel_offset = centre;
  return ScriptRef<ScreenLabel>(o.ref(), &l);
}

}  // namespace

void BuildPauseMenu(Runtime& rt) {
  Object* holder = rt.Find("Controles").get();
  // Without the controls object there is nothing to carry the menu, so the scene gets neither
  // button nor page.
  if (holder == nullptr) return;
  // The picture is registered by name and can outlast one build, so a later build finds it and
  // skips this.
  if (!HasPicture(kBlanco)) {
    RegisterPicture(kBlanco, [] {
      Picture p(4, 4, Color{1, 1, 1, 1});
      p.repeat = false;
      return p;
    });
  }
  const float W = static_cast<float>(rt.screen_width());
  const float H = static_cast<float>(rt.screen_height());
  const PausePageLayout l = LayOutPausePage(rt.screen_width(), rt.screen_height());
  MenuAjustes_Y_Pausa& menu = holder->AddScript<MenuAjustes_Y_Pausa>();
  // The sliders in the page's look; the menu sizes them.
  GuiTheme& skin = menu.mi_skin;
  skin.horizontal_slider.background = pausa::kPista;
  skin.horizontal_slider.background_color = Color{0, 0, 0, 0};
  skin.horizontal_slider_thumb.background = pausa::kTirador;
  skin.horizontal_slider_thumb.held_background = pausa::kTiradorPulsado;
  skin.horizontal_slider_thumb.background_color = Color{0, 0, 0, 0};

  // Whole-number division: 1920 / 14 gives a side of 137. The side is subtracted from 0.62 H
  // because rectangles start at the bottom, so the button's top edge sits at 0.62 of the height.
  const float lado = static_cast<float>(rt.screen_width() / 14);
  menu.boton_menu_ajustes =
      Image(rt, "BotonMenuAjustes", PixelRect{0.012f * W, 0.62f * H - lado, lado, lado}, kBoton, "GUI/BotonMenuAjustes",
            kNeutro);
  // These four lookups are optional: when a name is not found, the menu's field keeps its default
  // value.
  if (ObjectRef camara = rt.Find("BotonCambioCamara")) menu.boton_cambio_camara = camara->GetScript<ScreenImage>();
  if (ObjectRef grupo = rt.Find("GrupoControles")) menu.controles = grupo;
  if (ObjectRef hud = rt.Find("GrupoHUD")) menu.grupo_hud = hud;
  if (ObjectRef mapa = rt.Find("MinimapRallycross")) menu.minimap_rallycross = mapa;

  // Half turns the opacity of 0.62 into a stored alpha of 0.31, matching the scale where 0.5 is
  // the full picture.
  menu.fondo_oscuro = Image(rt, "FondoOscuro", PixelRect{0, 0, W, H}, kFondo, kBlanco, Half(0.0f, 0.0f, 0.0f, 0.62f));
  // Common parent of most of the page's captions, so that a single SetActive shows or hides them
  // together.
  Object& textos = rt.CreateObject("TextosMenuAjustes");
  menu.textos = textos.ref();

  // Pictures carry the meaning; captions only where the catalogue has them.
  menu.boton_ayuda_direccion = Image(rt, "BotonAyudaDireccion", l.ayuda, kBoton, pausa::kAyuda, kNeutro);
  // Lies inside the assist button and therefore needs the higher depth. For a button 100 high the
  // box is 60 wide, set in 20 from the left and the bottom.
  menu.gui_seleccion_ayuda_direccion =
      Image(rt, "SeleccionAyudaDireccion", l.casilla_ayuda, kMarca, pausa::kCasilla, kNeutro);
  // Centred in the space right of the box, not on the whole button: for a button 380 by 100 at x =
  // 0 that space runs from 92 to 365, so the centre is at 228.5.
  menu.guitext_ayuda_direccion = Caption(rt, "RotuloAyudaDireccion", CaptionCentre(l.ayuda), l.texto, "", &textos);
  menu.boton_restaurar = Image(rt, "BotonRestaurar", l.restaurar, kBoton, pausa::kRestaurar, kNeutro);
  menu.guitext_restaurar_configuracion =
      Caption(rt, "RotuloRestaurar", CaptionCentre(l.restaurar), l.texto, "", &textos);

  menu.boton_sonido_motor = Image(rt, "BotonSonidoMotor", l.sonido_motor, kBoton, pausa::kSonidoMotor, kNeutro);
  menu.boton_sonido_musica = Image(rt, "BotonSonidoMusica", l.sonido_musica, kBoton, pausa::kSonidoMusica, kNeutro);
  // Each mark takes the same rectangle as its sound button, so only the depth keeps it on top.
  menu.marcar_silenciar_sonido_motor =
      Image(rt, "MarcaSonidoMotor", l.sonido_motor, kMarca, pausa::kMarcaCuadrada, kNeutro);
  menu.marcar_silenciar_sonido_musica =
      Image(rt, "MarcaSonidoMusica", l.sonido_musica, kMarca, pausa::kMarcaCuadrada, kNeutro);

  // The index is the mode's value in the layout and in both of the menu's arrays, so the order
  // must agree in all three. Entries 2 and 3 of the layout hold the same rectangle.
  for (std::size_t modo = 0; modo < 4; ++modo) {
    const std::string n = std::to_string(modo);
    menu.array_botones_seleccion_control[modo] =
        Image(rt, "BotonSeleccionControl_" + n, l.modos[modo], kBoton, pausa::kModos[modo], kNeutro);
    menu.array_marcas_seleccion_seleccion_controles[modo] =
        Image(rt, "MarcaSeleccionControl_" + n, l.modos[modo], kMarca, pausa::kMarcaTarjeta, kNeutro);
  }
  // Both button layouts under one caption; the wheel under its own.
  Caption(rt, "RotuloSeleccionControlBotones", l.pie_botones.Centre(), l.texto, TextoJuego::botones, &textos);
  Caption(rt, "RotuloSeleccionControlVolante", l.pie_volante.Centre(), l.texto, TextoJuego::volante, &textos);
  // The tilt card has no place of its own (the scene keeps it hidden); its
  // caption goes with it.
  Caption(rt, "RotuloSeleccionControl_2", l.pie_volante.Centre(), l.texto, TextoJuego::acelerometro,
          &menu.array_botones_seleccion_control[2]->object());

  menu.boton_continuar = Image(rt, "BotonContinuar", l.continuar, kBoton, pausa::kContinuar, kNeutro);
  menu.boton_abandonar = Image(rt, "BotonAbandonar", l.abandonar, kBoton, pausa::kAbandonar, kNeutro);
  // These two captions are not under `textos`, so they stay independent of it and are switched off
  // one by one below.
  menu.guitext_boton_continuar = Caption(rt, "RotuloBotonContinuar", CaptionCentre(l.continuar), l.texto, "");
  menu.guitext_boton_abandonar = Caption(rt, "RotuloBotonAbandonar", CaptionCentre(l.abandonar), l.texto, "");

  // The page starts hidden (the editor leaves it so).
  for (const ScriptRef<ScreenImage>* i :
       {&menu.fondo_oscuro, &menu.boton_ayuda_direccion, &menu.gui_seleccion_ayuda_direccion, &menu.boton_restaurar,
        &menu.boton_sonido_motor, &menu.boton_sonido_musica, &menu.marcar_silenciar_sonido_motor,
        &menu.marcar_silenciar_sonido_musica, &menu.boton_continuar, &menu.boton_abandonar}) {
    (*i)->object().SetActive(false);
  }
  // Switching off card 2 also hides its caption, which is its child.
  for (std::size_t i = 0; i < 4; ++i) {
    menu.array_botones_seleccion_control[i]->object().SetActive(false);
    menu.array_marcas_seleccion_seleccion_controles[i]->object().SetActive(false);
  }
  menu.guitext_boton_continuar->object().SetActive(false);
  menu.guitext_boton_abandonar->object().SetActive(false);
  // Comes after the wiring and covers the captions parented here, including the two card captions
  // that the menu holds no handle to.
  textos.SetActive(false);
}

}  // namespace rc
