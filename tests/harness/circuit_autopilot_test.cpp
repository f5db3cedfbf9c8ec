// The autopilot of a run takes every race it reaches and lets go of the
// screen between them, so a menu after a race sees no finger held down.
#include <gtest/gtest.h>

#include "content/content.h"
#include "harness/circuit_autopilot.h"
#include "harness/stage_run.h"
#include "platform/audio.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "state/escenas.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

TEST(CircuitAutopilot, DrivesEachCircuitAsItLoadsAndLetsGoBetween) {
  RuntimeOptions o;
  o.seed = 3;
  Runtime rt(o);
  rt.AddSystem(MakePhysicsWorld());
  rt.AddSystem(MakeHeadlessAudio(rt));
  RegisterContent(rt);
  AddAutopilot(rt);
  AddAutopilot(rt);  // a second ask adds no second driver
  const CircuitAutopilot* pilot = rt.GetSystem<CircuitAutopilot>();
  ASSERT_NE(pilot, nullptr);

  struct Visit {
    int stage;  // -1: a menu
  };
  const Visit visits[] = {{0}, {-1}, {5}};
  for (const Visit& v : visits) {
    if (v.stage < 0) {
      rt.LoadSceneNow(escenas::kMenuPrincipal);
      rt.RunFrames(3);
      EXPECT_EQ(pilot->driving(), "");
      EXPECT_EQ(rt.input().touch_count(), 0) << "a finger of the race is still down";
      continue;
    }
    const std::string scene(VariablesGlobales::NombreEscenaCircuito(v.stage));
    ASSERT_TRUE(rt.LoadSceneNow(scene));
    const ObjectRef car = rt.FindByTag("Player");
    ASSERT_TRUE(car);
    const Vec3 start = car->position();
    rt.RunFrames(60 * 15);  // past the lights
    EXPECT_EQ(pilot->driving(), scene);
    EXPECT_GT(glm::length(car->position() - start), 30.0f) << scene;
  }
  EXPECT_EQ(pilot->races(), 2);
  EXPECT_EQ(rt.caught_failures(), 0u);
}

}  // namespace
}  // namespace rc
