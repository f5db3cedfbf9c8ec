// The house advertisements: how loads answer in each fill mode, the
// full-screen cover and its close button, the rewarded video's countdown,
// and events that always come from the frame loop.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/advertising.h"
#include "platform/game.h"
#include "platform/log.h"
#include "platform/object.h"
#include "platform/screen_image.h"

namespace rc {
namespace {

// Counts the touches the scene's scripts get.
struct TouchWatcher : Script {
  // A running sum over frames, not a count of taps: a finger counts once for each frame in which
  // the script sees it, so a held finger keeps adding.
  int seen = 0;
  void OnFrame() override { seen += static_cast<int>(Touches().size()); }
};

// Shared fixture: two scenes that each hold a touch watcher, an owner object for the
// subscriptions, and a log of event names in the order they arrive. TEST_F builds it with the
// default argument, so its runtime always uses AdFill::Fill; the other modes need a runtime of
// their own.
struct AdTest : ::testing::Test {
  explicit AdTest(AdFill fill = AdFill::Fill) : rt(Options(fill)) {
    rt.RegisterScene("A", [](Runtime& r) { r.CreateObject("Vigia").AddScript<TouchWatcher>(); });
    rt.RegisterScene("B", [](Runtime& r) { r.CreateObject("VigiaB").AddScript<TouchWatcher>(); });
    rt.LoadSceneNow("A");
    owner = &rt.CreateObject("Escucha");
    // The subscriptions are tied to this object, and handlers of a destroyed object are not
    // called. It has to outlive a scene load, or the "closed" after the switch to scene B would go
    // unrecorded.
    rt.KeepAcrossScenes(*owner);
    // The content callback puts the turn number into both names, so turn 0 gives "Foto_0" and
    // "Texto 0" and a test can tell which turn it is looking at.
    rt.ads().SetHouseAds(AdLook{"Fondo", "Cerrar", "Barra"},
                         [](int turn) { return HouseAd{"Foto_" + std::to_string(turn), "Texto " + std::to_string(turn)}; });
  }
  // Static because the constructor calls it to initialise `rt`, and because tests that make their
  // own runtime use it too.
  static RuntimeOptions Options(AdFill fill) {
    RuntimeOptions o;
    o.ads = fill;
    return o;
  }
  // Frames until `seconds` of unscaled time have passed.
  void Run(float seconds) {
    // Unscaled time still advances at time scale 0, so the loop also ends in a paused game. Only
    // whole frames are run; the small allowance keeps a rounding error in the summed time from
    // costing one frame more.
    const double end = rt.time().unscaled_time + seconds - 1e-6;
    while (rt.time().unscaled_time < end) rt.Frame();
  }
  // Takes two frames, one with the finger down and one with its release. A watcher that gets the
  // whole tap therefore adds 2 to `seen`.
  void Tap(Vec2 p) {
    rt.input().PressFinger(0, p);
    rt.Frame();
    rt.input().ReleaseFinger(0);
    rt.Frame();
  }
  // Returns the first object of that name, or null when there is none; the tests use the null to
  // check that a cover has gone.
  Object* Named(std::string_view name) {
    for (const ObjectRef& o : rt.AllObjects()) {
      if (o->name() == name) return o.get();
    }
    return nullptr;
  }
  // Call only while a cover with its close button is up: the lookup result is used without a null
  // check.
  Vec2 CloseButton() { return Named(kAdCloseButtonName)->GetScript<ScreenImage>()->rect.Centre(); }
  // Logs each event of the advertisement and hands the same handle back. The caller must keep it,
  // since dropping the last handle ends the advertisement.
  std::shared_ptr<Interstitial> Watched(std::shared_ptr<Interstitial> ad) {
    const ObjectRef o = owner->ref();
    ad->loaded.Subscribe(o, [this] { events.push_back("loaded"); });
    ad->failed_to_load.Subscribe(o, [this](const std::string&) { events.push_back("failed"); });
    ad->opening.Subscribe(o, [this] { events.push_back("opening"); });
    ad->closed.Subscribe(o, [this] { events.push_back("closed"); });
    return ad;
  }
  void WatchVideo() {
    RewardedVideo& v = rt.ads().rewarded_video();
    const ObjectRef o = owner->ref();
    v.loaded.Subscribe(o, [this] { events.push_back("loaded"); });
    v.failed_to_load.Subscribe(o, [this](const std::string&) { events.push_back("failed"); });
    v.opening.Subscribe(o, [this] { events.push_back("opening"); });
    v.started.Subscribe(o, [this] { events.push_back("started"); });
    v.rewarded.Subscribe(o, [this](const AdReward&) { events.push_back("rewarded"); });
    v.closed.Subscribe(o, [this] { events.push_back("closed"); });
  }
  // Runs after each test, so a handler that throws unexpectedly fails the test even if no other
  // check notices. A test that provokes a failure on purpose sets `expected_failures` first.
  void TearDown() override { EXPECT_EQ(rt.caught_failures(), expected_failures); }

  Runtime rt;
  Object* owner = nullptr;
  std::uint64_t expected_failures = 0;
  std::vector<std::string> events;
  using Events = std::vector<std::string>;
};

// Each fill mode answers once, when its time has come, also with the game
// paused (unscaled time), for the interstitial and the video alike.
TEST_F(AdTest, EachFillModeAnswersOnceWhenItsTimeHasCome) {
  struct Case {
    AdFill fill;
    float answers_after;
    const char* event;
  };
  const Case cases[] = {{AdFill::Fill, kAdLoadSeconds, "loaded"},
                        {AdFill::NoFill, kAdLoadSeconds, "failed"},
                        {AdFill::Slow, kAdSlowLoadSeconds, "loaded"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(AdFillName(c.fill));
    for (const bool video : {false, true}) {
      // The fill mode is an option given at construction, so each case gets a fresh runtime, and
      // nothing loaded in one case can leak into the next.
      Runtime local(Options(c.fill));
      Object& o = local.CreateObject("Escucha");
      std::vector<std::string> got;
      // Declared outside the branch so that the interstitial lives until the end of the pass; a
      // handle local to the branch would be dropped before the load could answer.
      std::shared_ptr<Interstitial> ad;
      if (video) {
        local.ads().rewarded_video().loaded.Subscribe(o.ref(), [&] { got.push_back("loaded"); });
        local.ads().rewarded_video().failed_to_load.Subscribe(o.ref(), [&](const std::string&) { got.push_back("failed"); });
        local.ads().rewarded_video().Load("unidad");
        local.ads().rewarded_video().Load("unidad");  // joins the load under way
      } else {
        ad = local.ads().CreateInterstitial("unidad");
        ad->loaded.Subscribe(o.ref(), [&] { got.push_back("loaded"); });
        ad->failed_to_load.Subscribe(o.ref(), [&](const std::string&) { got.push_back("failed"); });
        ad->Load();
        // A second call during the load must not bring a second answer; the size check after the
        // long run below would show it.
        ad->Load();
      }
      local.set_time_scale(0.0f);
      const auto run = [&](float s) {
        const double end = local.time().unscaled_time + s - 1e-6;
        while (local.time().unscaled_time < end) local.Frame();
      };
      // The two runs bracket the answer: nothing 0.1 s before the time is due, exactly one event
      // 0.1 s after it.
      run(c.answers_after - 0.1f);
      EXPECT_TRUE(got.empty()) << "video " << video;
      run(0.2f);
      EXPECT_EQ(got, (Events{c.event})) << "video " << video;
      const bool loaded = video ? local.ads().rewarded_video().IsLoaded() : ad->IsLoaded();
      EXPECT_EQ(loaded, c.fill != AdFill::NoFill);
      // Long enough for a repeated answer or an unasked retry to show up in `got`.
      run(30.0f);
      EXPECT_EQ(got.size(), 1u) << "video " << video;
      EXPECT_EQ(local.caught_failures(), 0u);
    }
  }
}

TEST_F(AdTest, EventsComeFromTheFrameLoopNeverInsideTheCall) {
  auto ad = Watched(rt.ads().CreateInterstitial("unidad"));
  ad->Load();
  Run(kAdLoadSeconds);
  ASSERT_EQ(events, (Events{"loaded"}));
  ad->Show();
  EXPECT_EQ(events, (Events{"loaded"})) << "opening is not raised inside Show";
  // Handlers run from this frame, so code that follows a Show call can finish before any of them
  // is called.
  rt.Frame();
  EXPECT_EQ(events, (Events{"loaded", "opening"}));
}

TEST_F(AdTest, AnInterstitialCoversTheScreenAndClosesWithItsButtonOnly) {
  auto ad = Watched(rt.ads().CreateInterstitial("unidad"));
  ad->Show();  // not loaded yet: nothing
  rt.Frame();
  EXPECT_EQ(Named(kInterstitialOverlayName), nullptr);
  ad->Load();
  Run(kAdLoadSeconds);
  ad->Show();
  rt.Frame();
  ASSERT_NE(Named(kInterstitialOverlayName), nullptr);
  EXPECT_TRUE(rt.ads().showing());
  // The feature handed over by the content, and a focusable close button above all.
  EXPECT_EQ(Named("ImagenPublicidad")->GetScript<ScreenImage>()->texture, "Foto_0");
  EXPECT_EQ(Named("TextoPublicidad")->GetScript<ScreenLabel>()->text, "Texto 0");
  ScreenImage& x = *Named(kAdCloseButtonName)->GetScript<ScreenImage>();
  EXPECT_TRUE(x.button);
  EXPECT_EQ(x.texture, "Cerrar");
  EXPECT_GE(x.depth(), kAdDepth);

  // A tap beside the button reaches neither the scene nor the button.
  TouchWatcher& scene = *Named("Vigia")->GetScript<TouchWatcher>();
  // The middle of the screen is away from the close button. Without the cover this tap would have
  // added 2 to `seen`.
  Tap(Vec2(rt.screen_width() * 0.5f, rt.screen_height() * 0.5f));
  EXPECT_EQ(scene.seen, 0);
  EXPECT_EQ(ad->state(), Interstitial::State::Shown);

  // It stays up over a scene load.
  rt.LoadScene("B");
  rt.Frame();
  ASSERT_EQ(rt.active_scene(), "B");
  // Fatal on purpose: CloseButton() below would dereference null if the button had not survived
  // the scene change.
  ASSERT_NE(Named(kAdCloseButtonName), nullptr);

  Tap(CloseButton());
  EXPECT_EQ(events, (Events{"loaded", "opening", "closed"}));
  EXPECT_EQ(ad->state(), Interstitial::State::Closed);
  EXPECT_FALSE(rt.ads().showing());
  EXPECT_EQ(Named(kInterstitialOverlayName), nullptr);
  EXPECT_EQ(Named(kAdCloseButtonName), nullptr);
  // The scene has its touches back.
  TouchWatcher& b = *Named("VigiaB")->GetScript<TouchWatcher>();
  // Scene B's own watcher starts at 0, so the expected 2 is just this tap: its press frame and its
  // release frame.
  Tap(Vec2(10.0f, 10.0f));
  EXPECT_EQ(b.seen, 2);
}

TEST_F(AdTest, AnInterstitialLeftAloneClosesByItself) {
  auto ad = Watched(rt.ads().CreateInterstitial("unidad"));
  ad->Load();
  Run(kAdLoadSeconds);
  ad->Show();
  rt.set_time_scale(0.0f);  // a paused game does not hold it up
  // The unscaled clock is bracketed again: still open 0.1 s before the limit, closed 0.1 s after
  // it.
  Run(kInterstitialSeconds - 0.1f);
  EXPECT_EQ(events.back(), "opening");
  Run(0.2f);
  EXPECT_EQ(events.back(), "closed");
  EXPECT_EQ(Named(kInterstitialOverlayName), nullptr);
}

// A finger already down when the cover appears stays held back until it is
// lifted, also after the cover has gone: its release never presses a
// button of the scene.
TEST_F(AdTest, AFingerUnderTheCoverStaysHeldBackUntilLifted) {
  auto ad = Watched(rt.ads().CreateInterstitial("unidad"));
  ad->Load();
  Run(kAdLoadSeconds);
  TouchWatcher& scene = *Named("Vigia")->GetScript<TouchWatcher>();
  rt.input().PressFinger(1, Vec2(40.0f, 40.0f));
  rt.Frame();
  EXPECT_EQ(scene.seen, 1);
  ad->Show();
  Run(kInterstitialSeconds + 0.1f);  // closes by itself under the held finger
  ASSERT_EQ(events.back(), "closed");
  // The cover is already gone here. If the hold ended with the cover instead of with the finger,
  // the scene would see this touch and `seen` would pass 1.
  rt.input().ReleaseFinger(1);
  rt.Frame();
  rt.Frame();
  EXPECT_EQ(scene.seen, 1) << "only the frame before the cover";
  // Held back does not mean stuck: once lifted, the finger must also leave the full list of
  // touches.
  EXPECT_EQ(rt.input().all_touches().size(), 0u);
}

TEST_F(AdTest, DestroyingInItsOwnClosedHandlerAndDroppingTheHandleEndIt) {
  std::shared_ptr<Interstitial> ad = Watched(rt.ads().CreateInterstitial("unidad"));
  // The handler drops the test's only handle while `closed` is still being raised, so the
  // advertisement must stay alive through its own event without the caller's help.
  ad->closed.Subscribe(owner->ref(), [&] {
    ad->Destroy();
    ad.reset();
  });
  ad->Load();
  Run(kAdLoadSeconds);
  ad->Show();
  rt.Frame();
  Tap(CloseButton());
  EXPECT_EQ(ad, nullptr);
  EXPECT_EQ(rt.ads().live_interstitials(), 0);

  // A second one dropped while shown takes its cover with it and says nothing more.
  auto other = Watched(rt.ads().CreateInterstitial("unidad"));
  other->Load();
  Run(kAdLoadSeconds);
  other->Show();
  rt.Frame();
  EXPECT_EQ(rt.ads().live_interstitials(), 1);
  // Forget "loaded" and "opening", so that anything in the list afterwards was raised after the
  // handle was dropped. The run below goes past the time at which it would have closed by itself.
  events.clear();
  other.reset();
  Run(kInterstitialSeconds + 1.0f);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(rt.ads().live_interstitials(), 0);
  EXPECT_FALSE(rt.ads().showing());
  EXPECT_EQ(Named(kInterstitialOverlayName), nullptr);
}

TEST_F(AdTest, HandlersOfADestroyedObjectAreNotCalled) {
  auto ad = Watched(rt.ads().CreateInterstitial("unidad"));
  Object& gone = rt.CreateObject("Efimero");
  bool called = false;
  ad->loaded.Subscribe(gone.ref(), [&] { called = true; });
  rt.Destroy(gone);
  // The object is gone before the load even starts, while the subscription made with its reference
  // is still in place.
  rt.Frame();
  ad->Load();
  Run(kAdLoadSeconds);
  EXPECT_FALSE(called);
  EXPECT_EQ(events, (Events{"loaded"}));
}

// A handler that fails is caught and counted; the others still hear it.
TEST_F(AdTest, AFailingHandlerIsCaughtAndCounted) {
  auto ad = rt.ads().CreateInterstitial("unidad");
  // This advertisement is not watched, so the single "loaded" in the log comes from `other`, whose
  // load answers in the same stretch of frames.
  ad->loaded.Subscribe(owner->ref(), [] { throw AbsentReference("gone"); });
  auto other = Watched(rt.ads().CreateInterstitial("unidad"));
  ad->Load();
  other->Load();
  Run(kAdLoadSeconds);
  EXPECT_EQ(rt.caught_failures(), 1u);
  EXPECT_EQ(events, (Events{"loaded"}));
  rt.RunFrames(2);
  EXPECT_EQ(rt.caught_failures(), 1u) << "the event is not raised again";
  expected_failures = 1;
}

TEST_F(AdTest, AVideoWatchedToTheEndRewardsThenCloses) {
  WatchVideo();
  RewardedVideo& v = rt.ads().rewarded_video();
  v.Show();  // nothing loaded: nothing
  rt.Frame();
  EXPECT_EQ(Named(kRewardedVideoOverlayName), nullptr);
  v.Load("unidad");
  Run(kAdLoadSeconds);
  v.Show();
  // Show uses up the loaded video at once, inside the call, although its events wait for the next
  // frame.
  EXPECT_FALSE(v.IsLoaded());
  rt.Frame();
  EXPECT_EQ(events, (Events{"loaded", "opening", "started"}));
  ASSERT_NE(Named(kRewardedVideoOverlayName), nullptr);
  std::vector<std::string> counts;
  const ScreenLabel& count = *Named("CuentaAtrasVideo")->GetScript<ScreenLabel>();
  // The label is read before each second is run, at about 0, 1, 2, 3 and 4 s, which gives "5" down
  // to "1". The fifth run then reaches the end of the video.
  for (int s = 0; s < 5; ++s) {
    counts.push_back(count.text);
    Run(1.0f);
  }
  EXPECT_EQ(counts, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  rt.Frame();
  EXPECT_EQ(events, (Events{"loaded", "opening", "started", "rewarded", "closed"}));
  EXPECT_EQ(Named(kRewardedVideoOverlayName), nullptr);
  EXPECT_FALSE(rt.ads().showing());
  EXPECT_FALSE(v.IsLoaded());
}

TEST_F(AdTest, AVideoClosedEarlyOnlyCloses) {
  WatchVideo();
  RewardedVideo& v = rt.ads().rewarded_video();
  v.Load("unidad");
  Run(kAdLoadSeconds);
  v.Show();
  Run(kRewardedVideoSeconds - 1.0f);
  TouchWatcher& scene = *Named("Vigia")->GetScript<TouchWatcher>();
  Tap(CloseButton());
  EXPECT_EQ(scene.seen, 0);
  EXPECT_EQ(events, (Events{"loaded", "opening", "started", "closed"}));
  // Passes the moment, one second away, at which the reward would have been due; a late "rewarded"
  // would then be last in the log.
  Run(2.0f);
  EXPECT_EQ(events.back(), "closed");
  EXPECT_EQ(Named(kRewardedVideoOverlayName), nullptr);
  // And another can be loaded and shown.
  v.Load("unidad");
  Run(kAdLoadSeconds);
  EXPECT_TRUE(v.IsLoaded());
}

TEST_F(AdTest, HouseAdvertisementsTakeTurns) {
  std::vector<std::string> pictures;
  for (int i = 0; i < 3; ++i) {
    auto ad = rt.ads().CreateInterstitial("unidad");
    ad->Load();
    Run(kAdLoadSeconds);
    ad->Show();
    rt.Frame();
    pictures.push_back(Named("ImagenPublicidad")->GetScript<ScreenImage>()->texture);
    // Ends it without waiting for a close. The cover must be gone before the next pass, because
    // Named returns the first match and could otherwise read the old picture.
    ad->Destroy();
    rt.Frame();
  }
  EXPECT_EQ(pictures, (std::vector<std::string>{"Foto_0", "Foto_1", "Foto_2"}));
}

}  // namespace
}  // namespace rc
