#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context, the
// renderer drawing into it, and the desktop's input turned into the game's:
// the mouse is finger 0, touch-screen fingers follow, keys reach the input
// and the key bindings press touch zones. A system of the runtime; headless
// runs never make one.
//
//   F11 or Alt+Enter  fullscreen on and off
//   closing the window  asks the runtime to quit
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "platform/key_touches.h"
#include "platform/render/renderer.h"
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

class GameWindow : public System {
 public:
  // Null, with the reason in `error`, when no window or context can be had.
  static std::unique_ptr<GameWindow> Open(Runtime& runtime, const WindowOptions& options, std::string& error);
  ~GameWindow() override;

  void BeforeFrame() override;
  void Render() override;
  void EndFrame() override;
  void SceneUnloading() override;
  // Written at the end of the frame, from what it shows.
  bool CaptureScreen(std::string_view file) override;

  void SetKeyTouches(std::vector<KeyTouch> bindings);
  // Queues a key event as the desktop would send it (tests, demos).
  void InjectKey(Key key, bool down);
  void ToggleFullscreen();
  const RenderStats& stats() const { return renderer_->stats(); }
  // Wall seconds the last frame spent in the swap (waiting for the screen
  // or for the driver to finish drawing).
  double last_swap_seconds() const { return swap_seconds_; }
  int drawable_width() const { return drawable_w_; }
  int drawable_height() const { return drawable_h_; }

 private:
  GameWindow(Runtime& runtime);
  void Resized();
  void HandleEvent(const void* sdl_event);
  Vec2 ScreenPoint(float window_x, float window_y) const;
  Runtime& runtime_;
  struct Sdl;
  std::unique_ptr<Sdl> sdl_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<KeyTouches> key_touches_;
  std::vector<std::string> captures_;
  int drawable_w_ = 0, drawable_h_ = 0;
  int window_w_ = 0, window_h_ = 0;
  bool mouse_down_ = false;
  double swap_seconds_ = 0.0;
  std::bitset<static_cast<std::size_t>(Key::Count)> held_;  // from the key events
};

}  // namespace rc
