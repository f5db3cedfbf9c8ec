/*
 * Builds the widgets, camera and sounds that the menu scenes are made of. A scene builder makes
 * one kit from its Runtime, and the kit turns fractions of the screen into pixels. Imagen and
 * Texto create the objects; buttons, panels, titles and the top bar are put together from these
 * two. The pieces that need behaviour also attach their script and link its fields, then hand back
 * a reference so the scene can finish the wiring.
 */
#include "content/scenes/menu_kit.h"

#include <algorithm>
#include <cmath>

#include "cameras/mantener_rotacion_posicion_entre_escenas.h"
#include "cameras/orbita_camara_menus.h"
#include "content/scenes/scene_music.h"
#include "content/sounds/game_sounds.h"
#include "content/visuals/menu_pictures.h"
#include "menus/barra_menu.h"
#include "menus/gui_loading.h"
#include "menus/hud_dinero_barra_superior.h"
#include "menus/logica_comun_escenas_menus.h"
#include "platform/camera.h"
#include "platform/object.h"
#include "state/nombres.h"

namespace rc {

// The screen size is read once, so everything placed through this kit keeps the pixel sizes of
// that moment.
MenuKit::MenuKit(Runtime& r)
    : rt(r), W(static_cast<float>(r.screen_width())), H(static_cast<float>(r.screen_height())) {}

// The origin is the bottom left corner and y grows upwards. On 1920 x 1080, (0.02, 0.03, 0.22,
// 0.1) gives x 38.4, y 32.4, width 422.4 and height 108. Nothing is clamped.
PixelRect MenuKit::Fraccion(float x, float y, float w, float h) const { return PixelRect{x * W, y * H, w * W, h * H}; }

ScriptRef<ScreenImage> MenuKit::Imagen(const std::string& nombre, const PixelRect& r, const std::string& textura,
                                       float prof, Color color, Object* padre) {
  Object& o = rt.CreateObject(nombre, padre);
  // The object's position carries only the depth; the place on screen comes from rect. The depth
  // is local, so under a parent it counts from the parent's own.
  o.set_local_position(Vec3(0.0f, 0.0f, prof));
  ScreenImage& img = o.AddScript<ScreenImage>();
  img.rect = r;
  img.texture = textura;
  img.color = color;
  return ScriptRef<ScreenImage>(o.ref(), &img);
}

ScriptRef<ScreenImage> MenuKit::Boton(const std::string& nombre, const PixelRect& r, const std::string& textura,
                                      Object* padre) {
  ScriptRef<ScreenImage> b = Imagen(nombre, r, textura, kProfBoton, kColorNeutro, padre);
  b->button = true;
  return b;
}

// Despite its name, centro is the point that ancla refers to: with MiddleLeft it is the left end
// of the text, with MiddleRight the right end.
ScriptRef<ScreenLabel> MenuKit::Texto(const std::string& nombre, Vec2 centro, int tam, const std::string& texto,
                                      Object* padre, TextAnchor ancla, Color color) {
  Object& o = rt.CreateObject(nombre, padre);
  o.set_local_position(Vec3(0.0f, 0.0f, kProfTexto));
  ScreenLabel& l = o.AddScript<ScreenLabel>();
  l.text = texto;
  l.font_size = tam;
  l.anchor = ancla;
  l.pixel_offset = centro;
  l.color = color;
  return ScriptRef<ScreenLabel>(o.ref(), &l);
}

MenuKit::BotonConTexto MenuKit::BotonTexto(const std::string& nombre, const PixelRect& r, const std::string& textura,
                                           const std::string& texto, Object* padre) {
  BotonConTexto b;
  b.boton = Boton(nombre, r, textura, padre);
  // The caption takes 42% of the button's height, never under 10: a height of 108 gives 45, and a
  // height of 20 would give 8 and is raised to 10.
  const int tam = std::max(10, static_cast<int>(std::lround(r.height * 0.42f)));
  // The caption is a child of the button, so it is shown and hidden with it.
  b.texto = Texto("Rotulo" + nombre, r.Centre(), tam, texto, &b.boton->object());
  return b;
}

// On a height of 1080, 0.045 gives 48.6, rounded to 49. The floor of 10 keeps text legible on very
// small screens.
int MenuKit::Letra(float fraccion_alto) const { return std::max(10, static_cast<int>(std::lround(H * fraccion_alto))); }

// Adds the source to the object it is given, so each call on the same object adds one more.
ScriptRef<SoundSource> MenuKit::SonidoBoton(Object& o) {
  SoundSource& s = o.AddScript<SoundSource>();
  s.clip = std::string(kClickClip);
  s.spatial = false;
  s.loop = false;
  return ScriptRef<SoundSource>(o.ref(), &s);
}

ScriptRef<ScreenImage> MenuKit::Fondo() {
  return Imagen("Fondo", PixelRect{0, 0, W, H}, menu_pic::kFondo, kProfFondo, kColorNeutro);
}

Object& MenuKit::CamaraMenus() {
  Object& o = rt.CreateObject(std::string(nombres::kCamaraMenus));
  ViewCamera& camara = o.AddScript<ViewCamera>();
  camara.field_of_view = 40.0f;
  camara.near_clip = 0.1f;
  camara.far_clip = 300.0f;
  // The pose first (it puts the camera where the last menu scene left it),
  // then the slow turn that carries on from there.
  o.AddScript<MantenerRotacionPosicionEntreEscenas>();
  o.AddScript<OrbitaCamaraMenus>();
  return o;
}

ObjectRef MenuKit::Loading() {
  ScriptRef<ScreenLabel> l = Texto(std::string(nombres::kGuiLoading), Vec2(W * 0.5f, H * 0.08f), Letra(0.045f), "");
  l->object().AddScript<GUILoading>();
  // Hidden from the start; the returned reference lets a caller reach the object while it is
  // inactive.
  l->object().SetActive(false);
  return l->object().ref();
}

// The caption is left empty on purpose: the caller sets it through the returned script or passes
// the label to a text script.
LogicaComunEscenasMenus& MenuKit::BotonMenuPrincipal() {
  BotonConTexto b = BotonTexto(std::string(nombres::kBotonMenuPrincipal), Fraccion(0.02f, 0.03f, 0.22f, 0.1f),
                               menu_pic::kBoton, "");
  b.boton->way_back = true;
  Object& o = rt.CreateObject("LogicaComunEscenasMenus");
  LogicaComunEscenasMenus& l = o.AddScript<LogicaComunEscenasMenus>();
  l.boton_menu_principal = b.boton;
  l.guitext_boton_menu_principal = b.texto;
  l.sonido_boton = SonidoBoton(o);
  return l;
}

BarraMenu& MenuKit::Barra() {
  const float alto = kAltoBarra;
  Imagen("FondoBarraMenu", Fraccion(0.0f, 1.0f - alto, 1.0f, alto), menu_pic::kBarraSuperior, kProfPanel);
  Object& o = rt.CreateObject(std::string(nombres::kBarraMenu));
  SonidoBoton(o);
  BarraMenu& barra = o.AddScript<BarraMenu>();
  // Buttons are 0.8 of the bar's height and start 0.9 of it below the top edge, which leaves a
  // tenth of the bar free above and below.
  const float lado = alto * H * 0.8f;
  const float medio = H - alto * H * 0.5f;
  barra.boton_establecer_nombre =
      Boton("BotonEstablecerNombre", PixelRect{0.01f * W, H - alto * H * 0.9f, lado, lado}, menu_pic::kBotonCuadrado);
  barra.nombre_piloto = Texto("NombrePilotoBarra", Vec2(0.02f * W + lado, medio), Letra(0.04f), "---",
                              nullptr, TextAnchor::MiddleLeft);
  barra.boton_menu_principal = Boton("BotonMenuPrincipalBarra",
                                     PixelRect{W - 0.01f * W - lado, H - alto * H * 0.9f, lado, lado},
                                     menu_pic::kBotonCuadrado);
  // The experience, right-aligned just left of the main-menu button.
  ScriptRef<ScreenLabel> exp = Texto("RotuloExperiencia", Vec2(W - 0.025f * W - lado, medio), Letra(0.04f), "EXP 0",
                                     nullptr, TextAnchor::MiddleRight);
  // The script sits on the label's own object and also holds a reference to that label.
  HUDDineroBarraSuperior& hud = exp->object().AddScript<HUDDineroBarraSuperior>();
  hud.guitext_experiencia = exp;
  barra.boton_menu_principal->way_back = true;
  return barra;
}

ScriptRef<ScreenLabel> MenuKit::Titulo(const std::string& texto, bool con_barra) {
  // With the bar, the title goes 0.07 of the height below the bar's lower edge; without it, at
  // 0.9.
  const float y = con_barra ? 1.0f - kAltoBarra - 0.07f : 0.9f;
  return Texto("RotuloTitulo", Vec2(0.5f * W, y * H), Letra(0.065f), texto);
}

ScriptRef<ScreenImage> MenuKit::Panel(const PixelRect& r, Object* padre) {
  return Imagen("Panel", r, menu_pic::kPanel, kProfPanel, kColorNeutro, padre);
}

void MenuKit::Musica() { BuildMenuMusic(rt); }

}  // namespace rc
