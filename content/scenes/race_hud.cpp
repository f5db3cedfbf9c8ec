/*
 * Draws the tachometer's pictures in code and assembles the race HUD under one group object. The
 * drawing functions are registered by name, and the images and the tachometer script then refer to
 * those names. The speed, gear, clock and lap labels are not made here: BuildRaceHud looks up by
 * name the ones BuildGameLogic created, moves them into the group and restyles them, so it has to
 * run after that. A label it can't find is skipped.
 */
#include "content/scenes/race_hud.h"

#include <cmath>
#include <numbers>

#include "content/visuals/paint.h"
#include "controls/hud_analogico.h"
#include "controls/mostrar_fps.h"
#include "controls/posicionador_hud_escena_juego.h"
#include "platform/object.h"
#include "platform/picture.h"
#include "platform/screen_image.h"

namespace rc {
namespace {

constexpr int kDial = 256;
constexpr float kCentro = kDial * 0.5f;
// The needle's picture points at 0 rpm: down and to the left, so that the
// 240 degrees of the scale (8000 rpm) sit symmetrically about straight up.
constexpr float kCeroGrados = 150.0f;

// Angles start at +x: 150 gives (-0.87, 0.5), which is left and down.
Vec2 Direccion(float grados) {
  const float r = grados * std::numbers::pi_v<float> / 180.0f;
  return Vec2(std::cos(r), std::sin(r));  // rows go down: clockwise
}

// Later fills cover earlier ones, so the order is rim, face, red zone, ticks. The dark disc is 6
// pixels smaller in radius than the light one under it, which leaves the rim.
Picture Dial() {
  Picture p(kDial, kDial);
  p.repeat = false;
  using namespace paint;
  const Vec2 c(kCentro, kCentro);
  Fill(p, [&](float x, float y) { return Circle(x, y, c.x, c.y, kCentro - 2); }, Color{0.75f, 0.75f, 0.78f, 0.95f});
  Fill(p, [&](float x, float y) { return Circle(x, y, c.x, c.y, kCentro - 8); }, Color{0.06f, 0.06f, 0.08f, 0.92f});
  // The red zone from 7000 rpm.
  for (int i = 0; i <= 30; ++i) {
    // The scale gives 30 degrees per 1000 rpm, so 7000 is 210 degrees past zero. Dots of radius 6
    // stand one degree, under 2 pixels, apart and merge into a band.
    const Vec2 at = c + Direccion(kCeroGrados + 210.0f + static_cast<float>(i)) * (kCentro - 22);
    Fill(p, [&](float x, float y) { return Circle(x, y, at.x, at.y, 6); }, Color{0.85f, 0.1f, 0.08f, 1});
  }
  // A long tick every 1000 rpm, a short one between.
  for (int k = 0; k <= 16; ++k) {
    // Fifteen degrees is 500 rpm, so an even k falls on a full thousand: k = 6 is 3000 rpm, at 240
    // degrees.
    const Vec2 d = Direccion(kCeroGrados + 15.0f * static_cast<float>(k));
    const float dentro = k % 2 == 0 ? kCentro - 44 : kCentro - 32;
    // Half the tick's width, since s is added on both sides of the line: long ticks are 7 pixels
    // wide.
    const float ancho = k % 2 == 0 ? 3.5f : 2.0f;
    const Vec2 a = c + d * dentro, b = c + d * (kCentro - 14);
    const Vec2 s(-d.y * ancho, d.x * ancho);
    Fill(p, [&](float x, float y) { return ConvexPolygon(x, y, {a + s, b + s, b - s, a - s}); }, Color{1, 1, 1, 0.95f});
  }
  return p;
}

Picture Needle() {
  Picture p(kDial, kDial);
  p.repeat = false;
  using namespace paint;
  const Vec2 c(kCentro, kCentro);
  const Vec2 d = Direccion(kCeroGrados);
  const Vec2 s(-d.y, d.x);
  // The needle shares the dial's picture size and centre. It tapers from 12 pixels wide to 3, and
  // its tail runs 18 back, 5 beyond the hub of radius 13 drawn over it.
  const std::vector<Vec2> aguja{c - d * 18.0f + s * 6.0f, c + d * (kCentro - 26) + s * 1.5f,
                                c + d * (kCentro - 26) - s * 1.5f, c - d * 18.0f - s * 6.0f};
  Fill(p, [&](float x, float y) { return ConvexPolygon(x, y, aguja); }, Color{1.0f, 0.45f, 0.05f, 1});
  Fill(p, [&](float x, float y) { return Circle(x, y, c.x, c.y, 13); }, Color{0.2f, 0.2f, 0.22f, 1});
  return p;
}

Picture Fondo() {
  Picture p(64, 32);
  p.repeat = false;
  using namespace paint;
  Fill(p, [](float x, float y) { return RoundedBox(x, y, 32, 16, 31, 15, 8); }, Color{0.03f, 0.04f, 0.06f, 0.7f});
  return p;
}

ScriptRef<ScreenImage> Background(Runtime& rt, const char* name, Object& grupo, PixelRect rect) {
  Object& o = rt.CreateObject(name, &grupo);
  o.set_local_position(Vec3(0.0f, 0.0f, -1.0f));  // under the read-outs
  ScreenImage& img = o.AddScript<ScreenImage>();
  img.texture = "GUI/FondoHUD";
  img.rect = rect;
  return ScriptRef<ScreenImage>(o.ref(), &img);
}

ScreenLabel* Readout(Runtime& rt, const char* name, Object& grupo) {
  Object* o = rt.Find(name).get();
  if (o == nullptr) return nullptr;
  o->SetParent(&grupo, false);
  return o->GetScript<ScreenLabel>().get();
}

}  // namespace

void BuildRaceHud(Runtime& rt) {
  RegisterPicture("GUI/TacometroFondo", Dial);
  RegisterPicture("GUI/TacometroAguja", Needle);
  RegisterPicture("GUI/FondoHUD", Fondo);
  const float W = static_cast<float>(rt.screen_width());
  const float H = static_cast<float>(rt.screen_height());
  Object& grupo = rt.CreateObject("GrupoHUD");

  // Heights here; the positioner stacks them from the top at its creation.
  const float x = 0.012f * W;
  const float alto_v = 0.09f * H, alto_t = 0.066f * H;
  const float ancho = 0.2f * W;
  PosicionadorHUDEscenaJuego& pos = grupo.AddScript<PosicionadorHUDEscenaJuego>();
  pos.fondo_velocidad = Background(rt, "FondoVelocidad", grupo, PixelRect{x, 0, ancho, alto_v});
  pos.fondo_tiempo = Background(rt, "FondoTiempo", grupo, PixelRect{x, 0, ancho, alto_t});
  pos.fondo_lap = Background(rt, "FondoLap", grupo, PixelRect{x, 0, ancho, alto_t});
  // The read-outs sit in the backgrounds as the positioner will place them.
  const float sep = 0.1f * alto_v;
  // The backgrounds were given y = 0, so the rows are worked out here. Screen y grows upwards: at
  // a height of 720 the speed row starts at 648.7, the clock row at 594.7 and the lap row at
  // 540.7.
  const float y_v = H - alto_v - sep, y_t = y_v - alto_t - sep, y_l = y_t - alto_t - sep;
  if (ScreenLabel* v = Readout(rt, "HUDVelocimetro", grupo)) {
    v->anchor = TextAnchor::MiddleLeft;
    v->font_size = rt.screen_width() / 36;
    v->pixel_offset = Vec2(x + 0.05f * ancho, y_v + 0.5f * alto_v);
  }
  if (ScreenLabel* m = Readout(rt, "HUDMarchas", grupo)) {
    m->anchor = TextAnchor::MiddleCenter;
    m->font_size = rt.screen_width() / 40;
    m->pixel_offset = Vec2(x + 0.86f * ancho, 0.0f);  // its height is the positioner's
    pos.guitext_marcha = m->object().GetScript<ScreenLabel>();
  }
  if (ScreenLabel* t = Readout(rt, "HUDCrono", grupo)) {
    t->anchor = TextAnchor::MiddleLeft;
    t->font_size = rt.screen_width() / 52;
    t->pixel_offset = Vec2(x + 0.05f * ancho, y_t + 0.5f * alto_t);
  }
  if (ScreenLabel* l = Readout(rt, "HUDLapPosicion", grupo)) {
    l->anchor = TextAnchor::MiddleLeft;
    l->font_size = rt.screen_width() / 52;
    l->pixel_offset = Vec2(x + 0.05f * ancho, y_l + 0.5f * alto_t);
  }

  Object& tacometro = rt.CreateObject("HUDAnalogico", &grupo);
  HUDAnalogico& hud = tacometro.AddScript<HUDAnalogico>();
  hud.textura_fondo = "GUI/TacometroFondo";
  hud.textura_aguja = "GUI/TacometroAguja";
  // The same fifth of the width that BuildRaceCameras leaves free when it places the camera
  // button; change both together.
  hud.porcentaje_size = 0.2f;

  rt.CreateObject("MostrarFPS").AddScript<MostrarFPS>();
}

}  // namespace rc
