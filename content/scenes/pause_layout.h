#pragma once
// Where the settings page puts its buttons, for any screen: around the two
// sliders the menu lays out itself (their area is fixed by the menu), above
// the frame counter, never over each other. Screen-image pixels from the
// bottom-left corner, y up.
#include <array>

#include "platform/screen_image.h"

namespace rc {

// Shapes the pictures are drawn in, so that they are never stretched: width
// over height.
inline constexpr float kAspectoBotonAncho = 3.8f;  // assist, restore, continue, abandon
inline constexpr float kAspectoTarjeta = 1.8f;     // the control-mode cards

// A wide button's pictogram (the assist's check box) is a square on its
// left: from kMargenIcono to kMargenIcono + kLadoIcono of the height, both
// ways; the caption is centred in the rest.
inline constexpr float kMargenIcono = 0.2f, kLadoIcono = 0.6f;

struct PausePageLayout {
  PixelRect ayuda, casilla_ayuda;  // the assist button and its check box
  PixelRect restaurar;
  PixelRect sonido_motor, sonido_musica;  // square; their marks cover them
  std::array<PixelRect, 4> modos;         // by mode value; tilt shares the wheel's place
  PixelRect pie_botones, pie_volante;     // caption strips under the cards
  PixelRect abandonar, continuar;
  int texto = 1;  // caption font size
  // The sliders' block the menu draws, and the frame counter's band, as the
  // layout keeps clear of them.
  PixelRect sliders, contador;
};

PausePageLayout LayOutPausePage(int screen_width, int screen_height);

// Where a wide button's caption is centred.
Vec2 CaptionCentre(const PixelRect& wide_button);

}  // namespace rc
