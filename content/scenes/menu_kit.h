#pragma once
// The pieces every menu scene is built from: pictures, buttons and captions
// placed in pixels of the current screen (bottom-left origin), the click
// sound, the backdrop, the menu camera, the loading label, the generic
// main-menu button and the top bar. Each maker returns what it made, so a
// scene builder hands it to the scripts that use it.
#include <string>

#include "platform/audio.h"
#include "platform/handle.h"
#include "platform/runtime.h"
#include "platform/screen_image.h"

namespace rc {

class LogicaComunEscenasMenus;
class BarraMenu;

// Depths: backdrop, panels, buttons, marks and icons, captions.
inline constexpr float kProfFondo = 1, kProfPanel = 2, kProfBoton = 3, kProfMarca = 4, kProfTexto = 5;
inline constexpr Color kColorNeutro{0.5f, 0.5f, 0.5f, 0.5f};  // a picture as it is, at the resting alpha

class MenuKit {
 public:
  explicit MenuKit(Runtime& rt);
  Runtime& rt;
  float W, H;  // screen size in pixels

  // A rectangle from fractions of the screen: left, bottom, width, height.
  PixelRect Fraccion(float x, float y, float w, float h) const;

  ScriptRef<ScreenImage> Imagen(const std::string& nombre, const PixelRect& r, const std::string& textura,
                                float prof = kProfPanel, Color color = kColorNeutro, Object* padre = nullptr);
  // A button at its resting look, reachable by keyboard and controller focus.
  ScriptRef<ScreenImage> Boton(const std::string& nombre, const PixelRect& r, const std::string& textura,
                               Object* padre = nullptr);
  // A caption centred on `centro` (or anchored there by `ancla`).
  ScriptRef<ScreenLabel> Texto(const std::string& nombre, Vec2 centro, int tam, const std::string& texto,
                               Object* padre = nullptr, TextAnchor ancla = TextAnchor::MiddleCenter,
                               Color color = Color{1, 1, 1, 1});
  // A button with its caption on it; the caption is a child of the button,
  // so hiding the button hides both.
  struct BotonConTexto {
    ScriptRef<ScreenImage> boton;
    ScriptRef<ScreenLabel> texto;
  };
  BotonConTexto BotonTexto(const std::string& nombre, const PixelRect& r, const std::string& textura,
                           const std::string& texto, Object* padre = nullptr);
  // Font size for a fraction of the screen height.
  int Letra(float fraccion_alto) const;

  // The click sound source on `o` (flat, not looping).
  ScriptRef<SoundSource> SonidoBoton(Object& o);
  // The menu backdrop over the whole screen.
  ScriptRef<ScreenImage> Fondo();
  // The menu camera, which keeps its pose from one menu scene to the next
  // and turns slowly about the vertical axis through the origin; a scene
  // that frames something sets the camera's OrbitaCamaraMenus.
  Object& CamaraMenus();
  // The loading label, inactive until a scene load shows it.
  ObjectRef Loading();
  // The generic main-menu button (bottom left) with its click; its caption
  // is left for the scene's binder.
  LogicaComunEscenasMenus& BotonMenuPrincipal();
  // The top bar: pilot's name, name button, experience and main-menu button.
  BarraMenu& Barra();
  static constexpr float kAltoBarra = 0.09f;  // of the screen height
  // The screen's title, centred near the top (below the bar when it has one).
  ScriptRef<ScreenLabel> Titulo(const std::string& texto, bool con_barra = false);
  // The framed panel behind a screen's content.
  ScriptRef<ScreenImage> Panel(const PixelRect& r, Object* padre = nullptr);
  // The menu music, which outlives the scenes (a second one removes itself).
  void Musica();
};

}  // namespace rc
