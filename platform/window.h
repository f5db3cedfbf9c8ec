#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, the
// renderer drawing into it, and the desktop's input turned into the game's:
// the mouse is finger 0, touch-screen fingers follow, keys reach the input
// and the key bindings press touch zones, as game controllers do; an
// accelerometer, where the machine has one, tilts the device. A system of
// the runtime.
//
// It lives in a module of its own (platform/video/, loaded from beside the
// executable when a window is opened), so headless runs never load SDL2,
// OpenGL or the libraries they pull in.
//
// On menus the keys and a controller move a focus between the buttons and
// press them with a touch (platform/menu_focus.h):
//
//   arrows, d-pad      move the focus to the nearest button that way
//   Tab, Shift+Tab     the next or previous button in reading order
//   Enter, Space, A    press the focused button (Enter in a text field: the way back)
//   Escape, B          the screen's way back
//   F11 or Alt+Enter  fullscreen on and off
//   F1                the keys' help on and off
//   closing the window  asks the runtime to quit
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_touches.h"
#include "platform/menu_focus.h"
#include "platform/pad_touches.h"
#include "platform/runtime.h"

namespace rc {

struct WindowOptions {
  std::string title = "Rally Cross";
  int width = 1280;   // in the desktop's points (pixels where the desktop is not scaled)
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  // Shaders in the OpenGL ES 3.00 dialect (the phone path), where the
  // desktop's GL takes them; else 3.3 core.
  bool es_shaders = false;
};

struct RenderStats {
  int cameras = 0;
  int draw_calls = 0;  // every glDraw* of the frame
  int models_drawn = 0;
  int models_culled = 0;
};

class GameWindow : public System {
 public:
  // Null, with the reason in `error`, when no window or context can be had
  // (no display, no video module, no GL 3.3).
  static std::unique_ptr<GameWindow> Open(Runtime& runtime, const WindowOptions& options, std::string& error);

  virtual void SetKeyTouches(std::vector<KeyTouch> bindings) = 0;
  // Game controllers, plugged in before or while the game runs, press these.
  virtual void SetPadTouches(PadBindings bindings) = 0;
  // Sets a virtual game controller's stick, triggers and buttons as a player
  // would, plugging it in on first use (tests, demos). False, with the
  // reason, when no virtual controller can be made.
  virtual bool InjectPad(const PadState& pad, std::string& error) = 0;
  // Pulls the virtual controller out again, as a player unplugging it.
  virtual void UnplugPad() = 0;
  // Queues a key event as the desktop would send it (tests, demos).
  virtual void InjectKey(Key key, bool down) = 0;
  // Queues text as the desktop's text input sends it (tests, demos).
  virtual void InjectText(std::string_view utf8) = 0;
  // The keyboard's focus on menus; the window draws it as a bright rim.
  virtual const MenuFocus& menu_focus() const = 0;
  // Queues a left-button press or release at a point of the window, in
  // pixels from its top-left corner, as the desktop would send it.
  virtual void InjectMouseButton(Vec2 window_point, bool down) = 0;
  virtual void ToggleFullscreen() = 0;
  // The keys' help, shown over everything while F1 toggles it on.
  virtual void SetKeyHelp(std::string text) = 0;
  virtual bool key_help_shown() const = 0;
  virtual const RenderStats& stats() const = 0;
  // Wall seconds the last frame spent in the swap (waiting for the screen
  // or for the driver to finish drawing).
  virtual double last_swap_seconds() const = 0;
  // Wall seconds the last frame spent drawing: the draw lists and the GL
  // calls (with a software driver, its vertex work too).
  virtual double last_render_seconds() const = 0;
};

// What the video module exports: a window, or null with the reason.
using OpenGameWindowFn = GameWindow* (*)(Runtime& runtime, const WindowOptions& options, std::string& error);
inline constexpr const char* kOpenGameWindowSymbol = "rc_open_game_window";
inline constexpr const char* kVideoModuleFile = "librallycross_video.so";

}  // namespace rc
