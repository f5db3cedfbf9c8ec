#pragma once
// A headless game with every scene registered, an in-memory store and
// silent sound, and the touches a player makes on menu screens.
#include <gtest/gtest.h>

#include <string>

#include "content/content.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/runtime.h"
#include "platform/screen_image.h"

namespace rc {

class EscenaMenu : public ::testing::Test {
 protected:
  EscenaMenu() {
    rt_.AddSystem(MakePhysicsWorld());
    rt_.AddSystem(MakeHeadlessAudio(rt_));
    RegisterContent(rt_);
  }
  void TearDown() override { EXPECT_EQ(rt_.caught_failures(), 0u) << "a script failed: see the log"; }

  // Loads the scene now and runs its first frame.
  void Open(std::string_view scene) {
    ASSERT_TRUE(rt_.LoadSceneNow(scene)) << scene;
    rt_.Frame();
  }
  // Any object of the scene by name, shown or not (nullptr, and a failure, when none).
  Object* Named(const std::string& name) {
    for (const ObjectRef& o : rt_.AllObjects()) {
      if (o->name() == name) return o.get();
    }
    ADD_FAILURE() << "no object " << name << " in " << rt_.active_scene();
    return nullptr;
  }
  bool Shown(const std::string& name) {
    Object* o = Named(name);
    return o != nullptr && o->active_in_hierarchy();
  }
  ScreenImage& Image(const std::string& name) { return *Named(name)->GetScript<ScreenImage>(); }
  ScreenLabel& Label(const std::string& name) { return *Named(name)->GetScript<ScreenLabel>(); }
  Vec2 CentreOf(const std::string& name) { return Image(name).rect.Centre(); }

  // A finger down at a point and lifted a frame later; then a frame with no
  // finger, on which release-anywhere buttons act.
  void TapAt(Vec2 p, int finger = 0) {
    rt_.input().PressFinger(finger, p);
    rt_.Frame();
    rt_.input().ReleaseFinger(finger);
    rt_.Frame();
    rt_.Frame();
  }
  void Tap(const std::string& name, int finger = 0) { TapAt(CentreOf(name), finger); }
  // Runs frames until `seconds` of game time have passed.
  void RunSeconds(float seconds) {
    const double end = rt_.time().time + seconds;
    while (rt_.time().time < end) rt_.Frame();
  }
  // Runs until the scene changes to `scene` or `seconds` pass; true when it did.
  bool RunUntilScene(std::string_view scene, float seconds = 5.0f) {
    const double end = rt_.time().time + seconds;
    while (rt_.active_scene() != scene && rt_.time().time < end) rt_.Frame();
    return rt_.active_scene() == scene;
  }

  Runtime rt_{RuntimeOptions{}};
};

}  // namespace rc
