// Hook order and the life of scripts: creation, enabling, first frame, ticks,
// activation and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/game.h"
#include "platform/log.h"

namespace rc {
namespace {

// Where every Recorder writes; null outside a running test, and then nothing is recorded.
std::vector<std::string>* g_events = nullptr;

// Logs each hook as "id.hook" in one shared list, so a test can compare the order of calls across
// several scripts and objects.
class Recorder : public Script {
 public:
  explicit Recorder(std::string id) : id_(std::move(id)) {}
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnFirstFrame() override { Note("first"); }
  void OnPhysicsTick() override { Note("physics"); }
  void OnFrame() override { Note("frame"); }
  void OnLateTick() override { Note("late"); }
  void OnGuiPass() override { Note("gui"); }
  void OnSceneLoaded(const std::string& scene) override { Note("loaded:" + scene); }

 private:
  void Note(const std::string& what) {
    if (g_events != nullptr) g_events->push_back(id_ + "." + what);
  }
  std::string id_;
};

// TearDown clears g_events before the members are destroyed, so hooks that run while rt goes away
// do not write to a list that is ending too.
class HooksTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  void TearDown() override { g_events = nullptr; }
  // Events since the last call.
  std::vector<std::string> Take() {
    // The swap empties the list, so each expectation covers only what happened since the Take
    // before it.
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  std::vector<std::string> events;
  Runtime rt;
};

using Events = std::vector<std::string>;

// Each object is created and enabled in turn, and the loaded hook comes only after the whole scene
// is built. Within a frame, one hook runs on all scripts before the next hook starts.
TEST_F(HooksTest, SceneObjectsAllGetCreationHooksBeforeAnyFirstFrame) {
  rt.RegisterScene("S", [](Runtime& r) {
    r.CreateObject("a").AddScript<Recorder>("a");
    r.CreateObject("b").AddScript<Recorder>("b");
  });
  ASSERT_TRUE(rt.LoadSceneNow("S"));
  EXPECT_EQ(Take(), (Events{"a.create", "a.enable", "b.create", "b.enable", "a.loaded:S", "b.loaded:S"}));
  rt.set_frame_time(0.02f);  // exactly one physics tick per frame
  rt.Frame();
  EXPECT_EQ(Take(), (Events{"a.first", "b.first", "a.physics", "b.physics", "a.frame", "b.frame", "a.late", "b.late",
                            "a.gui", "b.gui"}));
}

// "spawned" comes after the create and enable events, so AddScript runs both before it returns.
// The new script gets no late or gui hook in the frame that made it.
TEST_F(HooksTest, ObjectCreatedDuringFrameIsAwakeAtOnceAndStartsNextFrame) {
  struct Spawner : Script {
    bool done = false;
    void OnFrame() override {
      // Without this guard the second frame would spawn another Recorder and add its events.
      if (done) return;
      done = true;
      CreateObject("late").AddScript<Recorder>("n");
      g_events->push_back("spawned");
    }
  };
  rt.set_frame_time(0.01f);  // physics every other frame
  rt.CreateObject("spawner").AddScript<Spawner>();
  rt.Frame();
  EXPECT_EQ(Take(), (Events{"n.create", "n.enable", "spawned"}));
  rt.Frame();
  EXPECT_EQ(Take(), (Events{"n.first", "n.physics", "n.frame", "n.late", "n.gui"}));
}

TEST_F(HooksTest, DisabledScriptsAndInactiveObjectsGetNoTicks) {
  Object& a = rt.CreateObject("a");
  Recorder& ra = a.AddScript<Recorder>("a");
  Object& b = rt.CreateObject("b");
  b.AddScript<Recorder>("b");
  rt.set_frame_time(0.01f);
  rt.Frame();
  // Throws away the creation and first-frame events, so that the next check sees only the
  // disabling.
  Take();
  ra.set_enabled(false);
  b.SetActive(false);
  EXPECT_EQ(Take(), (Events{"a.disable", "b.disable"}));
  // Three frames of 0.01 s contain at least one physics tick, so the silence covers OnPhysicsTick
  // as well.
  rt.RunFrames(3);
  EXPECT_TRUE(Take().empty());
  // Enabling again repeats neither OnCreate nor OnFirstFrame; both disabling and enabling call
  // their hook at once, without a frame.
  b.SetActive(true);
  EXPECT_EQ(Take(), (Events{"b.enable"}));
  ra.set_enabled(true);
  EXPECT_EQ(Take(), (Events{"a.enable"}));
}

TEST_F(HooksTest, ScriptOnInactiveObjectWaitsForActivationToBeCreated) {
  rt.RegisterScene("S", [](Runtime& r) {
    Object& hidden = r.CreateObject("hidden");
    hidden.SetActive(false);
    hidden.AddScript<Recorder>("h");
  });
  rt.LoadSceneNow("S");
  rt.RunFrames(2);
  EXPECT_TRUE(Take().empty());
  // Inactive objects are not found by name either.
  EXPECT_FALSE(rt.Find("hidden"));
  ObjectRef hidden;
  // AllObjects also lists inactive objects, which makes it the way to reach one that Find leaves
  // out.
  for (ObjectRef r : rt.AllObjects()) {
    if (r->name() == "hidden") hidden = r;
  }
  ASSERT_TRUE(hidden);
  hidden->SetActive(true);
  EXPECT_EQ(Take(), (Events{"h.create", "h.enable"}));
  rt.set_frame_time(0.01f);
  rt.Frame();
  EXPECT_EQ(Take().front(), "h.first");
}

// A child is active only if its own flag and its parent's are both set. Switching the parent
// leaves the child's flag alone, and hooks fire only when the combined state changes.
TEST_F(HooksTest, ChildFollowsParentActivation) {
  Object& parent = rt.CreateObject("p");
  Object& child = rt.CreateObject("c", &parent);
  child.AddScript<Recorder>("c");
  Take();
  parent.SetActive(false);
  EXPECT_TRUE(child.active_self());
  EXPECT_FALSE(child.active_in_hierarchy());
  EXPECT_EQ(Take(), (Events{"c.disable"}));
  // With its own flag off, the child stays inactive when the parent comes back, so no event is
  // expected.
  child.SetActive(false);
  parent.SetActive(true);
  EXPECT_TRUE(Take().empty());
  child.SetActive(true);
  EXPECT_EQ(Take(), (Events{"c.enable"}));
}

TEST_F(HooksTest, DestroyHappensAtFrameEndAndTakesChildren) {
  Object& parent = rt.CreateObject("p");
  parent.AddScript<Recorder>("p");
  Object& child = rt.CreateObject("c", &parent);
  child.AddScript<Recorder>("c");
  // Handles are taken now because the Object references must not be used once the objects are
  // destroyed.
  const ObjectRef pref = parent.ref(), cref = child.ref();
  rt.set_frame_time(0.01f);
  rt.Frame();
  Take();
  Destroy(parent);
  EXPECT_TRUE(pref.alive());  // still there until the frame ends
  rt.Frame();
  const Events e = Take();
  // Only the last two events are compared, since the doomed objects may still get their ticks in
  // this frame. The child is disabled before its parent.
  EXPECT_EQ(Events(e.end() - 2, e.end()), (Events{"c.disable", "p.disable"}));
  EXPECT_FALSE(pref.alive());
  EXPECT_FALSE(cref.alive());
  EXPECT_EQ(rt.object_count(), 0);
  rt.Frame();
  EXPECT_TRUE(Take().empty());
}

// 29 frames of 1/60 s are about 0.483 s, short of the 0.5 s delay. The 100 frames at scale 0 add
// nothing, and one more at scale 1 reaches it.
TEST_F(HooksTest, DelayedDestroyCountsScaledTime) {
  Object& o = rt.CreateObject("o");
  const ObjectRef ref = o.ref();
  Destroy(o, 0.5f);
  rt.RunFrames(29);  // 29/60 s
  EXPECT_TRUE(ref.alive());
  rt.set_time_scale(0.0f);
  rt.RunFrames(100);
  EXPECT_TRUE(ref.alive());
  rt.set_time_scale(1.0f);
  rt.RunFrames(1);
  EXPECT_FALSE(ref.alive());
}

// The index alone does not identify an object: old and b.ref() share one, yet old must stay dead,
// and following it throws instead of giving b.
TEST_F(HooksTest, ReusedSlotDoesNotReviveOldReference) {
  Object& a = rt.CreateObject("a");
  const ObjectRef old = a.ref();
  Destroy(a);
  rt.Frame();
  Object& b = rt.CreateObject("b");
  EXPECT_EQ(b.ref().index(), old.index());  // the slot is reused...
  EXPECT_FALSE(old.alive());                // ...but the old handle stays absent
  EXPECT_THROW(*old, AbsentReference);
  EXPECT_FALSE(ObjectRef().alive());
}

// A failed lookup gives an absent reference that tests as false. FindByTag returns the object
// created first when several share the tag.
TEST_F(HooksTest, LookupsByNameTagAndSiblingScript) {
  struct Other : Script {};
  Object& a = rt.CreateObject("GameLogic");
  a.set_tag("Player");
  a.AddScript<Recorder>("a");
  a.AddScript<Other>();
  Object& b = rt.CreateObject("PlayerIA");
  b.set_tag("Player");
  EXPECT_EQ(rt.Find("GameLogic"), a.ref());
  EXPECT_EQ(rt.FindByTag("Player"), a.ref());
  EXPECT_EQ(rt.FindAllByTag("Player").size(), 2u);
  EXPECT_FALSE(rt.Find("nothing"));
  EXPECT_TRUE(a.GetScript<Other>());
  EXPECT_FALSE(b.GetScript<Other>());
  // Tag searches skip inactive objects, so the count falls from 2 to 1.
  b.SetActive(false);
  EXPECT_EQ(rt.FindAllByTag("Player").size(), 1u);
}

}  // namespace
}  // namespace rc
