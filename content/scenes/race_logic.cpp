/*
 * Builds the object that runs a race, with the lights, labels and message band its scripts refer
 * to. Each screen element is an object of its own, and its reference goes into a script field as
 * soon as it is made. Positions are pixels, worked out once from the screen size at build time.
 */
#include "content/scenes/race_logic.h"

#include <fmt/format.h>

#include "platform/screen_image.h"
#include "race/cronometro.h"
#include "race/game_logic.h"
#include "race/gestionar_salida.h"
#include "race/gui_carrera.h"

namespace rc {
namespace {

ScriptRef<ScreenLabel> Label(Runtime& rt, const char* name, int size, Vec2 offset, TextAnchor anchor) {
  Object& o = rt.CreateObject(name);
  ScreenLabel& l = o.AddScript<ScreenLabel>();
  l.font_size = size;
  l.pixel_offset = offset;
  l.anchor = anchor;
  return ScriptRef<ScreenLabel>(o.ref(), &l);
}

}  // namespace

void BuildGameLogic(Runtime& rt) {
  const float W = static_cast<float>(rt.screen_width());
  const float H = static_cast<float>(rt.screen_height());
  Object& logic = rt.CreateObject("GameLogic");
  GestionarSalida& salida = logic.AddScript<GestionarSalida>();
  // Pointers to the five fields let the loop below fill them by index.
  ScriptRef<ScreenImage>* lights[] = {&salida.semaforo_1, &salida.semaforo_2, &salida.semaforo_3,
                                      &salida.semaforo_4, &salida.semaforo_5};
  const float size = W / 14.0f;
  for (int i = 0; i < 5; ++i) {
    Object& o = rt.CreateObject(fmt::format("Semaforo_{}", i + 1));
    ScreenImage& img = o.AddScript<ScreenImage>();
    img.texture = "GUI/Semaforo";
    img.color = Color{0.9f, 0.1f, 0.1f, 1.0f};
    // The rect starts at its left edge and steps by 1.1 sizes, a tenth of it gap: with W = 1400
    // the lights are 100 wide and start at 425, 535, 645, 755 and 865.
    img.rect = PixelRect{W * 0.5f + (static_cast<float>(i) - 2.5f) * size * 1.1f, H * 0.7f, size, size};
    *lights[i] = ScriptRef<ScreenImage>(o.ref(), &img);
  }
  logic.AddScript<Cronometro>();
  logic.AddScript<GameLogic>();

  GUICarrera& gui = logic.AddScript<GUICarrera>();
  gui.guitext_mensaje = Label(rt, "RotuloMensaje", 28, Vec2(W * 0.5f, H * 0.55f), TextAnchor::MiddleCenter);
  Object& fondo = rt.CreateObject("FondoMensaje");
  ScreenImage& fondo_img = fondo.AddScript<ScreenImage>();
  fondo_img.texture = "GUI/FondoMensaje";
  // The band spans 0.5 H to 0.6 H, so the message at 0.55 H sits on its middle.
  fondo_img.rect = PixelRect{0.0f, H * 0.5f, W, H * 0.1f};
  gui.fondo_mensaje = ScriptRef<ScreenImage>(fondo.ref(), &fondo_img);
  gui.hud_velocimetro = Label(rt, "HUDVelocimetro", 32, Vec2(W - 20.0f, 60.0f), TextAnchor::LowerRight);
  gui.hud_marchas = Label(rt, "HUDMarchas", 24, Vec2(W - 20.0f, 100.0f), TextAnchor::LowerRight);
  gui.hud_crono = Label(rt, "HUDCrono", 24, Vec2(W * 0.5f, H - 20.0f), TextAnchor::UpperCenter);
  gui.hud_lap_y_posicion = Label(rt, "HUDLapPosicion", 24, Vec2(20.0f, H - 20.0f), TextAnchor::UpperLeft);
}

}  // namespace rc
