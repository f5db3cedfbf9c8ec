// Scene loads, survivors, templates and the guard against broken scripts.
#include <gtest/gtest.h>

#include "platform/game.h"
#include "platform/log.h"

namespace rc {
namespace {

// Checks how the runtime switches scenes, which objects outlive a switch, how templates are
// copied, and that a failing script or builder harms nothing around it. Scenes A and B each build
// one object with a telling name, so finding that object shows which scene is loaded. Scripts
// defined here count or record their hook calls, and captured log lines show what was reported.
// The free functions such as LoadScene and Instantiate take no runtime argument, so they need a
// live Runtime, which each test has before calling them.
struct Counter : Script {
  int frames = 0;
  void OnFrame() override { ++frames; }
};

struct SceneTest : ::testing::Test {
  Runtime rt;
  void SetUp() override {
    rt.RegisterScene("A", [](Runtime& r) { r.CreateObject("fromA").AddScript<Counter>(); });
    rt.RegisterScene("B", [](Runtime& r) { r.CreateObject("fromB"); });
  }
};

TEST_F(SceneTest, LoadTakesEffectAtFrameEnd) {
  ASSERT_TRUE(rt.LoadSceneNow("A"));
  EXPECT_EQ(rt.active_scene(), "A");
  // True means the request was accepted; scene A and its objects stay usable until the frame ends.
  EXPECT_TRUE(LoadScene("B"));
  EXPECT_EQ(rt.active_scene(), "A");
  EXPECT_TRUE(rt.Find("fromA"));
  rt.Frame();
  EXPECT_EQ(rt.active_scene(), "B");
  EXPECT_FALSE(rt.Find("fromA"));
  EXPECT_TRUE(rt.Find("fromB"));
  EXPECT_EQ(rt.scene_history(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(SceneTest, UnknownSceneIsLoggedAndCurrentSceneGoesOn) {
  rt.LoadSceneNow("A");
  LogCapture log;
  EXPECT_FALSE(LoadScene("NO_SUCH_SCENE"));
  rt.RunFrames(3);
  EXPECT_EQ(rt.active_scene(), "A");
  EXPECT_EQ(rt.Find("fromA")->GetScript<Counter>()->frames, 3);
  EXPECT_TRUE(log.Contains("NO_SUCH_SCENE"));
}

TEST_F(SceneTest, SurvivorsKeepTheirStateAndHearTheLoad) {
  struct Listener : Script {
    std::vector<std::string> heard;
    void OnSceneLoaded(const std::string& s) override { heard.push_back(s); }
  };
  // The listener is added after this load, so A must not appear in what it heard.
  rt.LoadSceneNow("A");
  Object& music = rt.CreateObject("Music");
  Object& note = rt.CreateObject("Note", &music);
  Listener& l = music.AddScript<Listener>();
  KeepAcrossScenes(note);  // marks the whole tree from its root
  // References are used for the check because they can be asked whether their object is still
  // alive, which a plain C++ reference cannot.
  const ObjectRef music_ref = music.ref(), note_ref = note.ref();
  rt.LoadSceneNow("B");
  rt.Frame();
  EXPECT_TRUE(music_ref.alive());
  EXPECT_TRUE(note_ref.alive());
  EXPECT_EQ(l.heard, (std::vector<std::string>{"B"}));
}

TEST_F(SceneTest, TemplatesMakeCopiesAtAPose) {
  rt.RegisterTemplate("Coches/Prueba", [](Object& root) {
    root.set_tag("Player");
    Object& wheel = root.runtime().CreateObject("Rueda", &root);
    wheel.set_local_position(Vec3(1, 0, 2));
    root.AddScript<Counter>();
  });
  const Quat yaw90 = EulerToQuat(Vec3(0, 90, 0));
  const ObjectRef a = Instantiate("Coches/Prueba", Vec3(10, 0, 0), yaw90);
  const ObjectRef b = Instantiate("Coches/Prueba", Vec3(-10, 0, 0), Quat(1, 0, 0, 0));
  ASSERT_TRUE(a && b);
  // The copy is named after the last part of the template path, without the folder.
  EXPECT_EQ(a->name(), "Prueba");
  EXPECT_EQ(rt.FindAllByTag("Player").size(), 2u);
  const Vec3 wheel = a->FindChild("Rueda")->position();
  EXPECT_NEAR(wheel.x, 12.0f, 1e-4f);  // +z turned to +x by the yaw
  // The yaw turns the wheel's local +x to -z, so the offset of 1 gives 0 - 1 = -1.
  EXPECT_NEAR(wheel.z, -1.0f, 1e-4f);
  LogCapture log;
  EXPECT_FALSE(Instantiate("Coches/Ninguno", Vec3(0), Quat(1, 0, 0, 0)));
  EXPECT_TRUE(log.Contains("Coches/Ninguno"));
}

// A builder that fails half-way (a car whose data cannot be read) leaves no
// shell in the scene: nothing to find, no hook run, the slot freed.
struct Hooked : Script {
  // Static, so the count can be read with no instance left; a class local to the test could not
  // have a static data member.
  inline static int created = 0;
  void OnCreate() override { ++created; }
};

TEST_F(SceneTest, ATemplateThatThrowsLeavesNothingBehind) {
  rt.LoadSceneNow("B");
  rt.RegisterTemplate("Coches/Roto", [](Object& root) {
    root.set_tag("Player");
    root.runtime().CreateObject("Rueda", &root).AddScript<Hooked>();
    root.AddScript<Counter>();
    throw std::runtime_error("car 3 cannot be built");
  });
  // A full frame passes before the count is taken, as one does before the second count, so the two
  // compare like with like.
  rt.Frame();
  const int before = rt.object_count();
  LogCapture log;
  EXPECT_FALSE(Instantiate("Coches/Roto", Vec3(0), Quat(1, 0, 0, 0)));
  EXPECT_EQ(log.Count("Coches/Roto"), 1);
  EXPECT_TRUE(log.Contains("car 3 cannot be built"));
  EXPECT_FALSE(rt.Find("Roto"));
  EXPECT_FALSE(rt.Find("Rueda"));
  EXPECT_FALSE(rt.FindByTag("Player"));
  // Gives a creation hook or removal still waiting its chance to happen before the counts are
  // checked.
  rt.Frame();
  EXPECT_EQ(Hooked::created, 0);
  EXPECT_EQ(rt.object_count(), before);
  EXPECT_TRUE(rt.Find("fromB"));
}

// A script that keeps using a reference to an object that was destroyed.
struct Broken : Script {
  ObjectRef target;
  void OnFrame() override { target->set_position(Vec3(1, 2, 3)); }
  void OnLateTick() override { (void)target->GetScript<Counter>()->frames; }
};

TEST_F(SceneTest, BrokenScriptIsContainedForAThousandFrames) {
  rt.LoadSceneNow("A");
  Object& victim = rt.CreateObject("victim");
  Object& bad = rt.CreateObject("bad");
  Broken& broken = bad.AddScript<Broken>();
  broken.target = victim.ref();
  // Created after the failing object, so its full count shows that the failure does not cut off
  // the scripts of later objects.
  Counter& after = rt.CreateObject("after").AddScript<Counter>();
  Destroy(victim);
  LogCapture log;
  rt.RunFrames(1000);
  EXPECT_EQ(after.frames, 1000);
  EXPECT_EQ(rt.Find("fromA")->GetScript<Counter>()->frames, 1000);
  // Logged once per hook, naming the script and the hook.
  EXPECT_EQ(log.Count("Broken"), 2);
  EXPECT_EQ(log.Count("OnFrame"), 1);
  EXPECT_EQ(log.Count("OnLateTick"), 1);
}

TEST_F(SceneTest, AbsentScriptReferenceThrowsInsteadOfDangling) {
  Object& o = rt.CreateObject("o");
  // The reference pairs the owning object's handle with the script's address; once the object is
  // gone, access must throw rather than follow that address.
  ScriptRef<Counter> c(o.ref(), &o.AddScript<Counter>());
  Destroy(o);
  rt.Frame();
  EXPECT_FALSE(c);
  EXPECT_THROW((void)c->frames, AbsentReference);
}

}  // namespace
}  // namespace rc

namespace rc {
namespace {

// Shared by both scripts because scene and template builders create them out of the test's reach;
// it outlives a Runtime, so a test clears it first.
std::vector<std::string> g_order;
struct Named : Script {
  std::string id;
  void OnCreate() override { g_order.push_back(id); }
};
struct Spawner : Script {
  void OnCreate() override {
    g_order.push_back("spawner begins");
    Instantiate("Coche", Vec3(0), Quat(1, 0, 0, 0));
    g_order.push_back("spawner ends");
  }
};

TEST(NestedBuild, CopyMadeInACreationHookIsAwakeBeforeTheHookReturns) {
  Runtime rt;
  g_order.clear();
  // The id is set after AddScript returns, yet OnCreate records it. This works because creation
  // hooks wait until the builder is done.
  rt.RegisterTemplate("Coche", [](Object& root) { root.AddScript<Named>().id = "car"; });
  rt.RegisterScene("S", [](Runtime& r) {
    r.CreateObject("first").AddScript<Named>().id = "first";
    r.CreateObject("spawner").AddScript<Spawner>();
    r.CreateObject("last").AddScript<Named>().id = "last";
  });
  rt.LoadSceneNow("S");
  // "car" must stand between the spawner's two marks: were the copy's hook put off until the scene
  // was built, it would come after "spawner ends".
  EXPECT_EQ(g_order, (std::vector<std::string>{"first", "spawner begins", "car", "spawner ends", "last"}));
}

}  // namespace
}  // namespace rc
