/*
 * Turns menu actions into finger touches and typed text for the runtime, running frames so that
 * the game's scripts can react. Tap and TapGui look up a target and pass its centre to TapAt.
 * Taps, typing and waits all advance the game, so the scene may change during a call.
 */
#include "harness/menu_hand.h"

#include "platform/object.h"
#include "platform/screen_image.h"

namespace rc {

void MenuHand::TapAt(Vec2 p) {
  rt_.input().PressFinger(0, p);
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  rt_.Frame();
  rt_.Frame();
}

bool MenuHand::Tap(std::string_view name) {
  const ObjectRef o = rt_.Find(name);
  const ScriptRef<ScreenImage> image = o ? o->GetScript<ScreenImage>() : ScriptRef<ScreenImage>();
  if (!image || !image->enabled()) return false;
  TapAt(image->rect.Centre());
  return true;
}

bool MenuHand::TapGui(std::string_view caption) {
  const GuiElement* found = nullptr;
  for (const GuiElement& g : rt_.gui().elements()) {
    const bool wanted = caption.empty() ? g.kind == GuiElementKind::TextField
                                        : (g.kind == GuiElementKind::Button || g.kind == GuiElementKind::TextField) &&
                                              g.text == caption;
    if (wanted && (found == nullptr || !caption.empty())) found = &g;
  }
  if (found == nullptr) return false;
  // The matrix carries the control's centre to screen pixels with y growing downwards, while
  // touches count y from the bottom: on a 720-pixel screen, 100 becomes 620.
  const Vec3 centre = found->matrix * Vec3(found->rect.Centre(), 1.0f);
  TapAt(Vec2(centre.x, static_cast<float>(rt_.screen_height()) - centre.y));
  return true;
}

void MenuHand::Type(std::string_view utf8) {
  rt_.gui().Type(utf8);
  rt_.Frame();
}

bool MenuHand::WaitFor(std::string_view scene, double seconds, const std::function<void()>& meanwhile) {
  const double end = rt_.time().unscaled_time + seconds;
  while (rt_.active_scene() != scene && rt_.time().unscaled_time < end && !rt_.quit_requested()) {
    if (meanwhile) meanwhile();
    rt_.Frame();
  }
  // Compared again, so a scene that arrives on the last frame still counts.
  return rt_.active_scene() == scene;
}

void MenuHand::RunSeconds(double seconds) {
  const double end = rt_.time().unscaled_time + seconds;
  while (rt_.time().unscaled_time < end && !rt_.quit_requested()) rt_.Frame();
}

}  // namespace rc
