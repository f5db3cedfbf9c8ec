// Timed sequences: waits in scaled time, the pause, several at once, and the
// end of a sequence with its object.
#include <gtest/gtest.h>

#include <vector>

#include "platform/game.h"

namespace rc {
namespace {

// Checks coroutine sequences that a script starts and the runtime resumes frame by frame, along
// with the scaled time they wait in and the physics ticks that follow it. Waiter's Run leaves a
// mark at its start, after a timed wait and after one more frame, so the number of marks tells how
// far it got. Tests start a sequence, run a number of frames and count.
class Waiter : public Script {
 public:
  std::vector<std::pair<int, float>> marks;  // (step, time seen)
  float wait = 0.5f;
  Sequence Run(int id) {
    marks.push_back({id * 10, TimeSinceStart()});
    co_await Wait(wait);
    marks.push_back({id * 10 + 1, TimeSinceStart()});
    co_await NextFrame();
    marks.push_back({id * 10 + 2, TimeSinceStart()});
  }
};

struct SeqTest : ::testing::Test {
  // The order of these members matters: o is created in rt and w is added to o, and members are
  // initialised in the order they are declared.
  Runtime rt;
  Object& o = rt.CreateObject("o");
  Waiter& w = o.AddScript<Waiter>();
};

TEST_F(SeqTest, RunsAtOnceThenResumesAfterScaledWait) {
  w.StartSequence(w.Run(1));
  ASSERT_EQ(w.marks.size(), 1u);  // ran up to the first wait
  // A frame lasts 1/60 s, so after 29 frames 0.483 s have passed, still short of the 0.5 s wait.
  rt.RunFrames(29);
  EXPECT_EQ(w.marks.size(), 1u);
  rt.Frame();  // frame 30: t = 0.5
  ASSERT_EQ(w.marks.size(), 2u);
  EXPECT_NEAR(w.marks[1].second, 0.5f, 1e-4f);
  rt.Frame();
  ASSERT_EQ(w.marks.size(), 3u);
  EXPECT_EQ(w.running_sequences(), 0);
}

TEST_F(SeqTest, TimeScaleZeroStopsWaitsAndPhysics) {
  struct Ticks : Script {
    int physics = 0;
    void OnPhysicsTick() override { ++physics; }
  };
  Ticks& t = o.AddScript<Ticks>();
  w.StartSequence(w.Run(1));
  rt.RunFrames(10);
  const int before = t.physics;
  rt.set_time_scale(0.0f);
  rt.RunFrames(600);
  EXPECT_EQ(w.marks.size(), 1u);
  EXPECT_EQ(t.physics, before);
  EXPECT_EQ(rt.time().frame_duration, 0.0f);
  EXPECT_GT(rt.time().unscaled_frame_duration, 0.0f);
  rt.set_time_scale(1.0f);
  // The 10 frames before the pause and these 20 make 30, or 0.5 s of scaled time; the 600 paused
  // frames add nothing.
  rt.RunFrames(20);
  EXPECT_EQ(w.marks.size(), 2u);
  EXPECT_GT(t.physics, before);
}

TEST_F(SeqTest, PhysicsTicksFollowScaledTime) {
  struct Ticks : Script {
    int physics = 0;
    void OnPhysicsTick() override { ++physics; }
  };
  Ticks& t = o.AddScript<Ticks>();
  rt.RunFrames(60);  // one second: 50 steps of 0.02 s
  EXPECT_EQ(t.physics, 50);
  rt.set_time_scale(0.5f);
  rt.RunFrames(60);
  // At half speed 60 frames give 0.5 s of scaled time, which is 25 more steps: 50 + 25 = 75.
  EXPECT_EQ(t.physics, 75);
}

TEST_F(SeqTest, SeveralRunTogether) {
  w.wait = 0.1f;
  w.StartSequence(w.Run(1));
  rt.Frame();
  w.StartSequence(w.Run(2));
  EXPECT_EQ(w.running_sequences(), 2);
  rt.RunFrames(10);
  EXPECT_EQ(w.marks.size(), 6u);
  EXPECT_EQ(w.running_sequences(), 0);
}

TEST_F(SeqTest, EndsWithItsObjectAndNeverResumesIntoIt) {
  w.StartSequence(w.Run(1));
  Destroy(o);
  rt.Frame();
  rt.RunFrames(60);
  // The object is gone; had the sequence resumed it would have written into freed memory.
  EXPECT_EQ(rt.object_count(), 0);
}

TEST_F(SeqTest, DeactivationEndsSequences) {
  w.StartSequence(w.Run(1));
  o.SetActive(false);
  o.SetActive(true);
  rt.RunFrames(60);
  EXPECT_EQ(w.marks.size(), 1u);
}

TEST_F(SeqTest, StoppingFromInsideItsOwnSequenceIsSafe) {
  struct SelfStop : Script {
    int after = 0;
    Sequence Run() {
      co_await NextFrame();
      StopAllSequences();
      Destroy(object());
      co_await NextFrame();
      ++after;
    }
  };
  SelfStop& s = o.AddScript<SelfStop>();
  s.StartSequence(s.Run());
  rt.RunFrames(5);
  // The test asks the runtime and not s, because s was destroyed along with its object.
  EXPECT_EQ(rt.object_count(), 0);
}

}  // namespace
}  // namespace rc
