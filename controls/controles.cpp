/*
 * Turns the selected control mode into pixel rectangles for the touch zones, and activates just
 * the zones that mode uses. The mode is loaded in OnCreate, before the layout on the first frame;
 * ActualizarControles stores a new one and then lays out again. Zone rectangles count y up from
 * the bottom edge, whereas the drawn wheel uses GUI coordinates, so mode 3 works out its place
 * separately in CalcularPosicionesVolante. OnGuiPass then draws it from that stored rectangle and
 * centre.
 */
#include "controls/controles.h"

#include <algorithm>

#include "platform/game.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

// "W div n": the integer quotient of the integer screen size, as a float.
float Div(int size, int n) { return static_cast<float>(size / n); }

void Alpha(const ScriptRef<ScreenImage>& image, float a) {
  if (image) image->color.a = a;
}

// Width, then height, then x, then y, as the layout tables list them.
void Place(const ScriptRef<ScreenImage>& image, float w, float h, float x, float y) {
  if (!image) return;
  image->rect = PixelRect{x, y, w, h};
}

void Show(const ScriptRef<ScreenImage>& image, bool on) {
  if (image) image->object().SetActive(on);
}

}  // namespace

void Controles::OnCreate() {
  VariablesGlobales::control_seleccionado = VariablesGlobales::GetControlSeleccionadoGuardado();
}

void Controles::OnFirstFrame() {
  // Without this object the reference stays unset and OnGuiPass takes a steering angle of 0.
  if (ObjectRef wheel = Find("FrontRightWheelColliderPlayer")) {
    collider_rueda_direccion_player = wheel->GetScript<Wheel>();
  }
  SituarControles();
  DesactivarControles();
}

void Controles::ActualizarControles(int i) {
  VariablesGlobales::SetControlSeleccionadoGuardado(i);
  SituarControles();
}

void Controles::SituarControles() {
  const int W = ScreenWidth();
  const int H = ScreenHeight();
  const float fw = static_cast<float>(W), fh = static_cast<float>(H);
  for (auto* b : {&boton_acelerador, &boton_frenar, &boton_izquierda, &boton_derecha}) Alpha(*b, 0.15f);

  // Sets all nine zones at once, so nothing from the previous mode stays visible; the arguments
  // follow the order of the calls below.
  auto activate = [&](bool acel, bool fren, bool izq, bool der, bool mizq, bool mder, bool mizqv, bool mderv,
                      bool minf) {
    Show(boton_acelerador, acel);
    Show(boton_frenar, fren);
    Show(boton_izquierda, izq);
    Show(boton_derecha, der);
    Show(boton_mitad_izquierda, mizq);
    Show(boton_mitad_derecha, mder);
    Show(boton_mitad_izquierda_volante, mizqv);
    Show(boton_mitad_derecha_volante, mderv);
    Show(boton_mitad_inferior, minf);
  };

  // Integer division: a 1920-pixel width gives buttons of 274. On 1920 x 1080 mode 0 puts the
  // brake from y 21 to 295 and the accelerator from about 308, leaving a small gap.
  const float b = Div(W, 7);
  switch (VariablesGlobales::control_seleccionado) {
    case 0:
      Place(boton_frenar, b, b, fw - b, Div(H, 50));
      Place(boton_acelerador, b, b, fw - b, fh / 3.5f);
      Place(boton_derecha, b, b, b + 0.3f * b, Div(H, 50));
      Place(boton_izquierda, b, b, Div(W, 50), Div(H, 50));
      activate(true, true, true, true, false, false, false, false, false);
      break;
    case 1:
      // Mode 1 has no pedal buttons: both are hidden and parked beyond the top-right corner, and
      // the bottom 30% of the screen becomes a single zone.
      Place(boton_frenar, b, b, fw, fh);
      Place(boton_acelerador, b, b, fw, fh);
      Place(boton_derecha, b, b, fw - 1.1f * b, Div(H, 3));
      Place(boton_izquierda, b, b, 0.015f * fw, Div(H, 3));
      Place(boton_mitad_inferior, fw, 0.3f * fh, 0.0f, 0.0f);
      activate(false, false, true, true, false, false, false, false, true);
      break;
    case 2:
      // The halves cover the whole screen, so a touch on a pedal also lies inside the half beneath
      // it.
      Place(boton_mitad_derecha, Div(W, 2), fh, Div(W, 2), 0.0f);
      Place(boton_mitad_izquierda, Div(W, 2), fh, 0.0f, 0.0f);
      Place(boton_frenar, b, b, 0.015f * fw, Div(H, 3));
      Place(boton_acelerador, b, b, fw - 1.1f * b, Div(H, 3));
      activate(true, true, false, false, true, true, false, false, false);
      break;
    case 3: {
      const float w = Div(W, 6);
      Place(boton_mitad_izquierda_volante, w, 1.2f * w, Div(W, 50), Div(W, 50));
      // Both branches give the same x; the fallback lets the right half be placed when the left
      // image is unset. At width 1920 the halves are 320 wide, at 38 and 358, together as wide as
      // the drawn wheel.
      const float left_x = boton_mitad_izquierda_volante ? boton_mitad_izquierda_volante->rect.x : Div(W, 50);
      Place(boton_mitad_derecha_volante, w, 1.2f * w, left_x + w, Div(W, 50));
      Place(boton_frenar, b, b, fw - b, Div(H, 50));
      Place(boton_acelerador, b, b, fw - b, fh / 3.5f);
      activate(true, true, false, false, false, false, true, true, false);
      CalcularPosicionesVolante();
      break;
    }
    default:
      break;  // not a mode: the zones keep the scene's layout
  }
}

void Controles::CalcularPosicionesVolante() {
  const int W = ScreenWidth();
  const int H = ScreenHeight();
  ancho_hud_volante = alto_hud_volante = Div(W, 3);
  posicion_x_hud_volante = Div(W, 50);
  // GUI y runs down, so the margin and the height are taken off the screen height. On 1920 x 1080
  // the top is 1080 - 38 - 640 = 402, and the wheel ends 38 pixels above the bottom edge, level
  // with its touch halves.
  posicion_y_hud_volante = (static_cast<float>(H) - Div(W, 50)) - alto_hud_volante;
  encuadre = PixelRect{posicion_x_hud_volante, posicion_y_hud_volante, ancho_hud_volante, alto_hud_volante};
  centro = Vec2(posicion_x_hud_volante + 0.5f * ancho_hud_volante, posicion_y_hud_volante + 0.5f * alto_hud_volante);
}

void Controles::OnGuiPass() {
  if (VariablesGlobales::control_seleccionado != 3) return;
  ImmediateGui& gui = Gui();
  matrix_backup = gui.matrix();
  const float steer = collider_rueda_direccion_player ? collider_rueda_direccion_player->steer_angle : 0.0f;
  // Each pass closes half the gap to five times the steering angle. At 20 degrees the target is
  // 100: from rest the wheel goes to 50, then 75, where the clamp holds it.
  giro_volante_gui = Lerp(giro_volante_gui, steer * 5.0f, 0.5f);
  giro_volante_gui = Clamp(giro_volante_gui, -75.0f, 75.0f);
  gui.RotateAroundPivot(giro_volante_gui, centro);
  gui.DrawTexture(encuadre, textura_volante);
  // Puts back the matrix saved above, or whatever is drawn later would be turned too.
  gui.set_matrix(matrix_backup);
}

}  // namespace rc
