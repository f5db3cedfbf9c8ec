/*
 * Opens an SDL window with an OpenGL 3.3 core context, turns SDL's events into game input and menu
 * moves, and puts the finished frame on screen. BeforeFrame empties the event queue through
 * HandleEvent, then hands the held keys, pads and tilt to the bindings, the menu focus and the
 * text field; Render draws the scene; EndFrame adds the GUI, reads back captures and swaps.
 * Injected keys, text and clicks are pushed onto that same queue, and the injected pad is an SDL
 * virtual joystick, so they travel the path of real devices. Two coordinate systems meet here:
 * window points, y down, and drawable pixels, y up, with Resized keeping both sizes current.
 */
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdlib>
#include <bitset>
#include <memory>
#include <chrono>

#include "platform/device_tilt.h"
#include "platform/log.h"
#include "platform/menu_focus.h"
#include "platform/picture.h"
#include "platform/video/gl.h"
#include "platform/video/renderer.h"
#include "platform/window.h"

namespace rc {

// The window of the video module (see platform/window.h).
class SdlWindow : public GameWindow {
 public:
  static std::unique_ptr<SdlWindow> Open(Runtime& runtime, const WindowOptions& options, std::string& error);
  ~SdlWindow() override;

  void BeforeFrame() override;
  void Render() override;
  void EndFrame() override;
  void SceneUnloading() override;
  // Written at the end of the frame, from what it shows.
  bool CaptureScreen(std::string_view file) override;

  void SetKeyTouches(std::vector<KeyTouch> bindings) override;
  void SetPadTouches(PadBindings bindings) override;
  bool InjectPad(const PadState& pad, std::string& error) override;
  void UnplugPad() override;
  void InjectKey(Key key, bool down) override;
  void InjectMouseButton(Vec2 window_point, bool down) override;
  void ToggleFullscreen() override;
  void SetKeyHelp(std::string text) override { key_help_ = std::move(text); }
  bool key_help_shown() const override { return show_help_; }
  void InjectText(std::string_view utf8) override;
  const MenuFocus& menu_focus() const override { return menu_focus_; }
  const RenderStats& stats() const override { return renderer_->stats(); }
  double last_swap_seconds() const override { return swap_seconds_; }
  double last_render_seconds() const override { return render_seconds_; }

 private:
  explicit SdlWindow(Runtime& runtime);
  void Resized();
  void HandleEvent(const SDL_Event& e);
  Vec2 ScreenPoint(float window_x, float window_y) const;
  void OpenSensors();
  ScreenTurn Turn() const;
  PadState HeldOnPads() const;
  void MenuKey(const SDL_KeyboardEvent& k);
  void RaceZones();
  void FollowTyping();
  // Owns all the SDL handles and tolerates a half-finished Open, since null handles are skipped.
  // Devices close first, then the context goes before its window, and SDL itself shuts down last.
  struct Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // An entry lives from the finger's touch to its lift; number 0 is left to the mouse.
    std::vector<std::pair<SDL_FingerID, int>> fingers;  // touch-screen fingers to ours (from 1)
    std::vector<SDL_GameController*> pads;
    std::vector<SDL_Sensor*> sensors;
    // The plug-in event opens the same device a second time, as a controller in `pads`. SDL counts
    // the opens, so each handle is closed on its own.
    SDL_Joystick* virtual_pad = nullptr;  // the injected controller
    ~Sdl() {
      if (virtual_pad != nullptr) SDL_JoystickClose(virtual_pad);
      for (SDL_GameController* p : pads) SDL_GameControllerClose(p);
      for (SDL_Sensor* s : sensors) SDL_SensorClose(s);
      if (context != nullptr) SDL_GL_DeleteContext(context);
      if (window != nullptr) SDL_DestroyWindow(window);
      SDL_Quit();  // the window is SDL's only user
    }
  };
  Runtime& runtime_;
  // Declared before renderer_: members are destroyed in reverse order, so the GL context outlasts
  // everything declared below.
  std::unique_ptr<Sdl> sdl_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<KeyTouches> key_touches_;
  std::unique_ptr<PadTouches> pad_touches_;
  MenuFocus menu_focus_;
  bool text_input_ = false;  // the desktop's text input (and input method) is on
  std::vector<std::string> key_zones_, pad_zones_;
  // Empty until the first sensor event.
  std::optional<Vec3> sensed_;  // the accelerometer's last reading
  // Paths queued by CaptureScreen, written and emptied by EndFrame.
  std::vector<std::string> captures_;
  // The framebuffer's size in pixels; on a high-DPI display it can be larger than window_w_ by
  // window_h_, the units of SDL's mouse positions.
  int drawable_w_ = 0, drawable_h_ = 0;
  int window_w_ = 0, window_h_ = 0;
  // True between a left press and its release. Motion and release count only while it is set, so
  // finger 0 is not moved or lifted without having been pressed.
  bool mouse_down_ = false;
  double swap_seconds_ = 0.0;
  double render_seconds_ = 0.0;
  std::string key_help_;
  bool show_help_ = false;
  // Read each frame by the key bindings, and used to release everything when the window loses
  // focus.
  std::bitset<static_cast<std::size_t>(Key::Count)> held_;  // from the key events
};


namespace {

// Goes by keycode, so letters follow the keyboard layout and not the physical position. A key
// without an entry reaches no game input; a new entry must also join the list in InjectKey, which
// searches this mapping backwards.
std::optional<Key> GameKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F3: return Key::F3;
    case SDLK_F4: return Key::F4;
    case SDLK_F5: return Key::F5;
    case SDLK_F6: return Key::F6;
    case SDLK_F7: return Key::F7;
    case SDLK_F8: return Key::F8;
    case SDLK_F9: return Key::F9;
    case SDLK_F10: return Key::F10;
    case SDLK_F11: return Key::F11;
    case SDLK_F12: return Key::F12;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_TAB: return Key::Tab;
    case SDLK_a: return Key::A;
    case SDLK_c: return Key::C;
    case SDLK_d: return Key::D;
    case SDLK_p: return Key::P;
    case SDLK_s: return Key::S;
    case SDLK_w: return Key::W;
    default: return std::nullopt;
  }
}

}  // namespace

// Creating Sdl here commits its destructor to calling SDL_Quit, so Open constructs the window only
// once the video system runs.
SdlWindow::SdlWindow(Runtime& runtime) : runtime_(runtime), sdl_(std::make_unique<Sdl>()) {}

// Returns null with `error` set on failure. Once `w` exists, any early return destroys it, and the
// destructors release whatever had been opened by then.
std::unique_ptr<SdlWindow> SdlWindow::Open(Runtime& runtime, const WindowOptions& options, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return nullptr;
  }
  // With no screen SDL falls back to drivers that show nothing; a player
  // asking for a window wants to be told. Naming one in SDL_VIDEODRIVER
  // still picks it on purpose.
  const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  // With the variable unset, a fallback to "dummy" is refused; with it set to "dummy" the two
  // names match and the window opens.
  if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && (chosen == nullptr || driver != chosen)) {
    // No Sdl object exists yet to shut SDL down, so the subsystem is closed by hand.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set)";
    return nullptr;
  }
  // The constructor is private, which std::make_unique could not reach.
  std::unique_ptr<SdlWindow> w(new SdlWindow(runtime));
  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  w->sdl_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options.width, options.height, flags);
  if (w->sdl_->window == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  w->sdl_->context = SDL_GL_CreateContext(w->sdl_->window);
  if (w->sdl_->context == nullptr) {
    error = std::string("cannot make an OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  // The swap interval, glGetString and the renderer's shader builds below all act on the current
  // context.
  SDL_GL_MakeCurrent(w->sdl_->window, w->sdl_->context);
  // Adaptive sync where there is one, else plain vsync; the frame loop keeps
  // the target frame rate where neither works.
  if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  LogInfo("window: OpenGL {} on {}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  // The context stays 3.3 core either way; the option changes only the dialect handed to the
  // renderer.
  w->renderer_ = std::make_unique<Renderer>(options.es_shaders ? gl::ShaderDialect::Es300 : gl::ShaderDialect::Core33);
  if (!w->renderer_->ready()) {
    error = "the renderer's shaders do not build (see the log)";
    return nullptr;
  }
  // The system may grant another size than the one asked for, so the real one is read back before
  // the first frame.
  w->Resized();
  // Text input is on only while a text field has the typing.
  SDL_StopTextInput();
  // Controllers and sensors are extras: without them the game plays on.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) LogWarning("window: no game controllers: {}", SDL_GetError());
  // Sensors are listed and opened by hand. Controllers need no such pass: SDL sends a device-added
  // event even for those already plugged in, and HandleEvent opens them.
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) w->OpenSensors();
  return w;
}

SdlWindow::~SdlWindow() {
  // The renderer frees its GL objects while the context still exists.
  renderer_.reset();
}

// Must follow every change of size, because pointer conversion, drawing and captures all use these
// fields. The runtime is told the drawable size, not the window's.
void SdlWindow::Resized() {
  SDL_GetWindowSize(sdl_->window, &window_w_, &window_h_);
  SDL_GL_GetDrawableSize(sdl_->window, &drawable_w_, &drawable_h_);
  runtime_.set_screen_size(drawable_w_, drawable_h_);
}

// In an 800×600 window with a 1600×1200 drawable, the point (100, 50) is scaled by 2 and flipped
// to (200, 1100). A window size of zero falls back to a scale of 1 and avoids the division.
Vec2 SdlWindow::ScreenPoint(float x, float y) const {
  // Window points to drawable pixels, y up from the bottom.
  const float sx = window_w_ > 0 ? static_cast<float>(drawable_w_) / static_cast<float>(window_w_) : 1.0f;
  const float sy = window_h_ > 0 ? static_cast<float>(drawable_h_) / static_cast<float>(window_h_) : 1.0f;
  return Vec2(x * sx, static_cast<float>(drawable_h_) - y * sy);
}

void SdlWindow::ToggleFullscreen() {
  // The desktop flag contains the plain fullscreen bit, so either kind of fullscreen tests as
  // true.
  const bool full = (SDL_GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(sdl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Sizes are read at once instead of waiting for the resize event in the next poll.
  Resized();
}

// The zone names are copied out first, because the bindings are then moved into the new
// KeyTouches, which replaces the previous one.
void SdlWindow::SetKeyTouches(std::vector<KeyTouch> bindings) {
  key_zones_.clear();
  for (const KeyTouch& b : bindings) key_zones_.insert(key_zones_.end(), b.zones.begin(), b.zones.end());
  key_touches_ = std::make_unique<KeyTouches>(std::move(bindings));
  RaceZones();
}

// Gathers the zone names before `bindings` is moved away. The six controls hold lists of zones,
// while each wheel side is a single name that may be empty and is then left out.
void SdlWindow::SetPadTouches(PadBindings bindings) {
  pad_zones_.clear();
  for (const auto* list : {&bindings.accelerate, &bindings.brake, &bindings.left, &bindings.right, &bindings.camera,
                           &bindings.pause}) {
    pad_zones_.insert(pad_zones_.end(), list->begin(), list->end());
  }
  for (const std::string* z : {&bindings.wheel_left, &bindings.wheel_right}) {
    if (!z->empty()) pad_zones_.push_back(*z);
  }
  pad_touches_ = std::make_unique<PadTouches>(std::move(bindings));
  RaceZones();
}

// While a race's zones are shown, its keys and buttons drive them, not the focus.
void SdlWindow::RaceZones() {
  // Key and pad zones are kept apart so that replacing one set leaves the other standing; the
  // focus is given their union each time.
  std::vector<std::string> all = key_zones_;
  all.insert(all.end(), pad_zones_.begin(), pad_zones_.end());
  menu_focus_.set_race_zones(std::move(all));
}

// Runs for each key press that HandleEvent has not used up for fullscreen, repeats included. Moves
// are only queued here; BeforeFrame's menu_focus_.Update comes after all events are handled.
void SdlWindow::MenuKey(const SDL_KeyboardEvent& k) {
  const bool first = k.repeat == 0;  // held arrows walk on; a held Enter presses once
  switch (k.keysym.sym) {
    case SDLK_UP: menu_focus_.Queue(MenuMove::Up); break;
    case SDLK_DOWN: menu_focus_.Queue(MenuMove::Down); break;
    case SDLK_LEFT: menu_focus_.Queue(MenuMove::Left); break;
    case SDLK_RIGHT: menu_focus_.Queue(MenuMove::Right); break;
    case SDLK_TAB:
      menu_focus_.Queue((k.keysym.mod & KMOD_SHIFT) != 0 ? MenuMove::Previous : MenuMove::Next);
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      if (first) menu_focus_.Queue(MenuMove::Confirm);
      break;
    case SDLK_SPACE:
      if (first) menu_focus_.Queue(MenuMove::Press);
      break;
    case SDLK_ESCAPE:
      if (first) menu_focus_.Queue(MenuMove::Back);
      break;
    default:
      break;
  }
}

// Acts only when typing starts or stops, so SDL's text input is not restarted every frame. It runs
// after the focus update because it places the input method by focus_rect.
void SdlWindow::FollowTyping() {
  const bool typing = MenuFocus::Typing(runtime_);
  if (typing == text_input_) return;
  text_input_ = typing;
  if (!typing) {
    SDL_StopTextInput();
    // Drops the unfinished composition along with the text input that fed it.
    runtime_.gui().Compose("");
    return;
  }
  // The input method's window opens by the field.
  if (const auto r = menu_focus_.focus_rect()) {
    // The reverse of ScreenPoint, from drawable pixels to window points. With a 1600×1200 drawable
    // in an 800×600 window, a field at (200, 1000) sized 400×100 has its top edge 1200 - 1000 -
    // 100 = 100 pixels down, giving the rectangle (100, 50), 200×50.
    const float sx = drawable_w_ > 0 ? static_cast<float>(window_w_) / static_cast<float>(drawable_w_) : 1.0f;
    const float sy = drawable_h_ > 0 ? static_cast<float>(window_h_) / static_cast<float>(drawable_h_) : 1.0f;
    SDL_Rect at{static_cast<int>(r->x * sx), static_cast<int>((static_cast<float>(drawable_h_) - r->y - r->height) * sy),
                static_cast<int>(r->width * sx), static_cast<int>(r->height * sy)};
    SDL_SetTextInputRect(&at);
  }
  SDL_StartTextInput();
}

// A phone held sideways turns the picture: the sensor's axes turn with it.
ScreenTurn SdlWindow::Turn() const {
  // The display index is negative on failure, and the clamp then asks about the first display. An
  // unknown orientation counts as upright.
  switch (SDL_GetDisplayOrientation(std::max(0, SDL_GetWindowDisplayIndex(sdl_->window)))) {
    case SDL_ORIENTATION_LANDSCAPE: return ScreenTurn::kRightSideUp;
    case SDL_ORIENTATION_LANDSCAPE_FLIPPED: return ScreenTurn::kLeftSideUp;
    case SDL_ORIENTATION_PORTRAIT_FLIPPED: return ScreenTurn::kUpsideDown;
    default: return ScreenTurn::kUpright;
  }
}

// A sensor that fails to open is skipped. If there are several accelerometers, all report and the
// latest reading wins.
void SdlWindow::OpenSensors() {
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    if (SDL_Sensor* s = SDL_SensorOpen(i)) {
      sdl_->sensors.push_back(s);
      LogInfo("window: accelerometer '{}'", SDL_SensorGetName(s) != nullptr ? SDL_SensorGetName(s) : "");
    }
  }
}

// Polls the present state and does not consume events, so a held button counts in each frame. With
// no controller the result is a default PadState.
PadState SdlWindow::HeldOnPads() const {
  // Every plugged-in controller drives; the strongest input wins.
  PadState held;
  constexpr float kAxis = 32767.0f;
  for (SDL_GameController* p : sdl_->pads) {
    auto button = [&](SDL_GameControllerButton b) { return SDL_GameControllerGetButton(p, b) != 0; };
    auto axis = [&](SDL_GameControllerAxis a) {
      // The raw range is -32768 to 32767, so full left divides to slightly below -1 and needs the
      // clamp.
      return std::clamp(static_cast<float>(SDL_GameControllerGetAxis(p, a)) / kAxis, -1.0f, 1.0f);
    };
    float steer = axis(SDL_CONTROLLER_AXIS_LEFTX);
    // The directional pad overrides the stick with full lock.
    if (button(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) steer = -1.0f;
    if (button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) steer = 1.0f;
    // Compared by size so that the sign survives: 0.3 on one pad and -0.8 on another give -0.8. On
    // a tie the earlier pad keeps its value.
    if (std::abs(steer) > std::abs(held.steer)) held.steer = steer;
    // The button counts as a trigger pulled all the way.
    held.accelerate = std::max({held.accelerate, axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT),
                                button(SDL_CONTROLLER_BUTTON_A) ? 1.0f : 0.0f});
    held.brake = std::max({held.brake, axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT),
                           button(SDL_CONTROLLER_BUTTON_B) ? 1.0f : 0.0f});
    held.camera = held.camera || button(SDL_CONTROLLER_BUTTON_Y) || button(SDL_CONTROLLER_BUTTON_BACK);
    held.pause = held.pause || button(SDL_CONTROLLER_BUTTON_START);
  }
  return held;
}

// The first call plugs in the virtual controller and later calls reuse it. Each call sets the
// whole state, which stays held until the next call or UnplugPad. Returns false with `error` set
// when SDL refuses a step.
bool SdlWindow::InjectPad(const PadState& pad, std::string& error) {
  if (sdl_->virtual_pad == nullptr) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // Sizing the device by the controller enums lets those enums serve as its axis and button
    // indices below.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Virtual pad";
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) {
      error = std::string("cannot plug in a virtual controller: ") + SDL_GetError();
      return false;
    }
    // Its plug-in event opens it as a controller with the next frame.
    sdl_->virtual_pad = SDL_JoystickOpen(device);
    if (sdl_->virtual_pad == nullptr) {
      error = std::string("cannot open the virtual controller: ") + SDL_GetError();
      return false;
    }
  }
  SDL_Joystick* j = sdl_->virtual_pad;
  auto axis = [](float v) { return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * 32767.0f); };
  bool ok = SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_LEFTX, axis(pad.steer)) == 0;
  // A trigger's raw axis runs over the whole range, released at its minimum.
  auto trigger = [](float v) { return static_cast<Sint16>(std::clamp(v, 0.0f, 1.0f) * 65535.0f - 32768.0f); };
  // A trigger at 0 becomes -32768 and at 1 becomes 32767. The chain stops at the first failure, so
  // SDL_GetError still describes that one.
  ok = ok && SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, trigger(pad.accelerate)) == 0;
  ok = ok && SDL_JoystickSetVirtualAxis(j, SDL_CONTROLLER_AXIS_TRIGGERLEFT, trigger(pad.brake)) == 0;
  ok = ok && SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_Y, pad.camera ? 1 : 0) == 0;
  ok = ok && SDL_JoystickSetVirtualButton(j, SDL_CONTROLLER_BUTTON_START, pad.pause ? 1 : 0) == 0;
  if (!ok) error = std::string("cannot set the virtual controller: ") + SDL_GetError();
  return ok;
}

void SdlWindow::UnplugPad() {
  if (sdl_->virtual_pad == nullptr) return;
  // The instance ID must be read before the handle closes. Detaching wants a device index, which
  // shifts as devices come and go, so the loop looks up the index that now carries this ID.
  const int instance = SDL_JoystickInstanceID(sdl_->virtual_pad);
  SDL_JoystickClose(sdl_->virtual_pad);
  // Cleared so that the next InjectPad plugs in a fresh device. The controller handle in `pads` is
  // closed later, by the device-removed event.
  sdl_->virtual_pad = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
  }
}

// Takes effect when BeforeFrame next polls. The event's repeat count stays zero, so each press
// counts as a first one and can confirm in menus or toggle the help.
void SdlWindow::InjectKey(Key key, bool down) {
  SDL_Keycode code = SDLK_UNKNOWN;
  for (SDL_Keycode c : {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_TAB, SDLK_SPACE, SDLK_ESCAPE, SDLK_RETURN, SDLK_BACKSPACE,
                        SDLK_a, SDLK_c, SDLK_d, SDLK_p, SDLK_s, SDLK_w, SDLK_F1, SDLK_F2, SDLK_F3, SDLK_F4, SDLK_F5,
                        SDLK_F6, SDLK_F7, SDLK_F8, SDLK_F9, SDLK_F10, SDLK_F11, SDLK_F12}) {
    if (GameKey(c) == key) code = c;
  }
  // A key that matches nothing in the list is dropped without an error.
  if (code == SDLK_UNKNOWN) return;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = code;
  e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  e.key.windowID = SDL_GetWindowID(sdl_->window);
  SDL_PushEvent(&e);
}

void SdlWindow::InjectText(std::string_view utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(sdl_->window);
  // The event carries a fixed buffer, so longer text is cut. One byte is held back, and the zeroed
  // event leaves the terminating null there.
  const std::size_t n = std::min(utf8.size(), sizeof(e.text.text) - 1);
  std::copy_n(utf8.data(), n, e.text.text);
  SDL_PushEvent(&e);
}

// Takes window points, y down, as a real mouse reports them; HandleEvent does the conversion.
// Fractions are cut off, so 10.7 becomes 10.
void SdlWindow::InjectMouseButton(Vec2 at, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = SDL_GetWindowID(sdl_->window);
  // Any ID but SDL_TOUCH_MOUSEID will do, as HandleEvent ignores clicks that carry that one.
  e.button.which = 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<Sint32>(at.x);
  e.button.y = static_cast<Sint32>(at.y);
  SDL_PushEvent(&e);
}

void SdlWindow::HandleEvent(const SDL_Event& e) {
  Input& input = runtime_.input();
  switch (e.type) {
    case SDL_QUIT:
      runtime_.Quit();
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) Resized();
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        // Keys let go elsewhere never come back up here.
        for (std::size_t k = 0; k < held_.size(); ++k) {
          if (held_.test(k)) input.ReleaseKey(static_cast<Key>(k));
        }
        // Also makes the key bindings in BeforeFrame see these keys as up.
        held_.reset();
      }
      break;
    case SDL_KEYDOWN: {
      const SDL_Keycode k = e.key.keysym.sym;
      // Toggles only when there is a help text to show. There is no break, so F1 still reaches the
      // game as a key.
      if (k == SDLK_F1 && e.key.repeat == 0 && !key_help_.empty()) show_help_ = !show_help_;
      // Fullscreen keys stop here: neither the game input nor the menu sees the press, and repeats
      // are swallowed so that holding the key does not flicker between modes.
      if (k == SDLK_F11 || (k == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)) {
        if (e.key.repeat == 0) ToggleFullscreen();
        break;
      }
      if (auto key = GameKey(k)) {
        input.PressKey(*key);
        held_.set(static_cast<std::size_t>(*key));
      }
      // The same press goes to the game and to the menu queue; RaceZones tells the focus which
      // zones belong to the race.
      MenuKey(e.key);
      if (k == SDLK_BACKSPACE) runtime_.gui().Erase();  // for the focused text field
      break;
    }
    case SDL_TEXTINPUT:
      // Committed text takes the place of the composition, so the composition is cleared before
      // the text is typed.
      runtime_.gui().Compose("");
      runtime_.gui().Type(e.text.text);
      break;
    case SDL_TEXTEDITING:
      runtime_.gui().Compose(e.edit.text);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      // These single presses feed the menu only. Driving reads the same buttons as held state in
      // HeldOnPads, so A both confirms and accelerates.
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: menu_focus_.Queue(MenuMove::Up); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: menu_focus_.Queue(MenuMove::Down); break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: menu_focus_.Queue(MenuMove::Left); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: menu_focus_.Queue(MenuMove::Right); break;
        case SDL_CONTROLLER_BUTTON_A: menu_focus_.Queue(MenuMove::Confirm); break;
        case SDL_CONTROLLER_BUTTON_B: menu_focus_.Queue(MenuMove::Back); break;
        default: break;
      }
      break;
    case SDL_KEYUP:
      if (auto key = GameKey(e.key.keysym.sym)) {
        input.ReleaseKey(*key);
        held_.reset(static_cast<std::size_t>(*key));
      }
      break;
    // The mouse is finger 0; the mouse events SDL makes up from touches are left out.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
        input.PressFinger(0, ScreenPoint(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        mouse_down_ = true;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID && mouse_down_) {
        input.MoveFinger(0, ScreenPoint(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      }
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT && mouse_down_) {
        input.ReleaseFinger(0);
        mouse_down_ = false;
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      auto& map = sdl_->fingers;
      auto it = std::find_if(map.begin(), map.end(), [&](const auto& p) { return p.first == e.tfinger.fingerId; });
      if (it == map.end()) {
        // Motion or a lift from a finger whose touch was not seen is ignored.
        if (e.type != SDL_FINGERDOWN) break;
        // Takes the lowest free number: with 1 and 3 down, a new finger becomes 2.
        int id = 1;
        while (std::any_of(map.begin(), map.end(), [&](const auto& p) { return p.second == id; })) ++id;
        it = map.insert(map.end(), {e.tfinger.fingerId, id});
      }
      // Touch positions run from 0 to 1 with y down, so they scale straight to the drawable
      // without ScreenPoint. On 1600×1200, (0.25, 0.25) becomes (400, 900).
      const Vec2 at(e.tfinger.x * static_cast<float>(drawable_w_), (1.0f - e.tfinger.y) * static_cast<float>(drawable_h_));
      if (e.type == SDL_FINGERDOWN) input.PressFinger(it->second, at);
      else if (e.type == SDL_FINGERMOTION) input.MoveFinger(it->second, at);
      else {
        input.ReleaseFinger(it->second);
        // Erased only after the release above has used the number, which is then free for the next
        // finger.
        map.erase(it);
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // In this event `which` is a device index, as SDL_GameControllerOpen expects; in the removal
      // event below it is an instance ID, hence the search there.
      if (SDL_GameController* p = SDL_GameControllerOpen(e.cdevice.which)) {
        sdl_->pads.push_back(p);
        LogInfo("window: game controller '{}' plugged in", SDL_GameControllerName(p) != nullptr ? SDL_GameControllerName(p) : "");
      }
      break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto& pads = sdl_->pads;
      auto it = std::find_if(pads.begin(), pads.end(), [&](SDL_GameController* p) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(p)) == e.cdevice.which;
      });
      if (it != pads.end()) {
        SDL_GameControllerClose(*it);
        pads.erase(it);
        LogInfo("window: game controller unplugged");
      }
      break;
    }
    case SDL_SENSORUPDATE:
      // Kept as well as passed on, because pad_touches_ wants a reading every frame while sensor
      // events come at their own pace.
      sensed_ = AccelerationFromSensor(e.sensor.data, Turn());
      input.set_acceleration(*sensed_);
      break;
    default:
      break;
  }
}

// The order matters: events first, so that held keys, pads and tilt are current for the bindings,
// then the focus with its queued moves, then text input, which depends on the focus.
void SdlWindow::BeforeFrame() {
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) HandleEvent(e);
  if (key_touches_) key_touches_->Update(runtime_, [&](Key k) { return held_.test(static_cast<std::size_t>(k)); });
  // Until a sensor has reported, the tilt is taken as a pull straight down the y axis.
  if (pad_touches_) pad_touches_->Update(runtime_, HeldOnPads(), sensed_.value_or(Vec3(0.0f, -1.0f, 0.0f)));
  menu_focus_.Update(runtime_);
  FollowTyping();
}

// Times only the issuing of the drawing on the CPU; the GPU may still be working when it returns.
void SdlWindow::Render() {
  const auto before = std::chrono::steady_clock::now();
  renderer_->DrawFrame(runtime_, drawable_w_, drawable_h_, show_help_ ? key_help_ : std::string());
  render_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
}

// Captures are read after the GUI and the focus rim, so they show both, and before the swap, after
// which the back buffer's content is undefined.
void SdlWindow::EndFrame() {
  renderer_->DrawGui(runtime_.gui(), runtime_.screen_width(), runtime_.screen_height(), drawable_w_, drawable_h_);
  if (const auto focus = menu_focus_.focus_rect()) renderer_->DrawFocusRim(*focus, drawable_w_, drawable_h_);
  for (const std::string& file : captures_) {
    Picture shot(drawable_w_, drawable_h_);
    // Rows come without padding, matching the width × 4 bytes that the flip below steps by.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, drawable_w_, drawable_h_, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
    // GL's rows run from the bottom; a picture's from the top.
    const std::size_t row = static_cast<std::size_t>(drawable_w_) * 4;
    // Swaps rows from both ends towards the middle. With a height of 5, rows 0 and 4 and then 1
    // and 3 trade places, and row 2 stays.
    for (int y = 0; y < drawable_h_ / 2; ++y) {
      std::swap_ranges(shot.rgba.begin() + static_cast<long>(row * static_cast<std::size_t>(y)),
                       shot.rgba.begin() + static_cast<long>(row * static_cast<std::size_t>(y + 1)),
                       shot.rgba.begin() + static_cast<long>(row * static_cast<std::size_t>(drawable_h_ - 1 - y)));
    }
    // Drawing can leave other alpha values in the back buffer; 255 makes the saved picture opaque.
    for (std::size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;
    if (SavePng(file, shot)) LogInfo("screen captured to '{}'", file);
  }
  // Emptied even if a save failed, so a capture is not tried again on the next frame.
  captures_.clear();
  const auto before = std::chrono::steady_clock::now();
  SDL_GL_SwapWindow(sdl_->window);
  // With vsync on, this can include the wait for the display.
  swap_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
}

void SdlWindow::SceneUnloading() { renderer_->SceneUnloading(); }

// True means queued, not saved: the file is written in EndFrame. The path is copied because the
// view's text may be gone by then.
bool SdlWindow::CaptureScreen(std::string_view file) {
  captures_.emplace_back(file);
  return true;
}

}  // namespace rc

// C linkage keeps the symbol name unmangled, so it can be found by plain name. The caller owns the
// returned window and must delete it; null means failure, with the reason in `error`.
extern "C" rc::GameWindow* rc_open_game_window(rc::Runtime& runtime, const rc::WindowOptions& options,
                                               std::string& error) {
  return rc::SdlWindow::Open(runtime, options, error).release();
}
