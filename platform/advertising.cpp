/*
 * Runs house advertisements as small state machines: Load and Show set a state and a timer, and
 * Update moves both on once a frame. Show builds an overlay of images and labels through
 * MakeOverlay, which is removed when the showing ends. Events wait in one queue that Update
 * delivers after the advertisements have moved, so handlers find the new states. The input cover
 * is derived from those states, so RefreshCover has to come after a change into or out of Shown.
 */
#include "platform/advertising.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/screen_image.h"

namespace rc {
namespace {

constexpr Color kNeutral{0.5f, 0.5f, 0.5f, 0.5f};

ScreenImage& AddImage(Runtime& rt, Object& parent, std::string name, const PixelRect& rect, const std::string& texture,
                      int depth, Color color = kNeutral) {
  Object& o = rt.CreateObject(std::move(name), &parent);
  o.set_local_position(Vec3(0.0f, 0.0f, static_cast<float>(depth)));
  ScreenImage& img = o.AddScript<ScreenImage>();
  img.rect = rect;
  img.texture = texture;
  img.color = color;
  return img;
}

ScreenLabel& AddLabel(Runtime& rt, Object& parent, std::string name, Vec2 centre, int size, std::string text,
                      int depth) {
  Object& o = rt.CreateObject(std::move(name), &parent);
  o.set_local_position(Vec3(0.0f, 0.0f, static_cast<float>(depth)));
  ScreenLabel& l = o.AddScript<ScreenLabel>();
  l.text = std::move(text);
  l.font_size = size;
  l.anchor = TextAnchor::MiddleCenter;
  l.pixel_offset = centre;
  return l;
}

// Where the feature's picture stands on a W x H screen.
PixelRect PictureRect(float w, float h) { return PixelRect{0.15f * w, 0.24f * h, 0.7f * w, 0.6f * h}; }

}  // namespace

const char* AdFillName(AdFill fill) {
  switch (fill) {
    case AdFill::Fill: return "fill";
    case AdFill::NoFill: return "nofill";
    case AdFill::Slow: return "slow";
  }
  return "?";
}

// ---------------------------------------------------------------- interstitial

Interstitial::~Interstitial() { Destroy(); }

// Idle, Failed and Closed all pass the checks, so one interstitial can be loaded and shown
// repeatedly. Here timer_ holds the seconds left, which UpdateInterstitial counts down.
void Interstitial::Load() {
  if (service_ == nullptr || state_ == State::Destroyed) return;
  if (state_ == State::Loading || state_ == State::Loaded || state_ == State::Shown) return;
  state_ = State::Loading;
  timer_ = service_->LoadSeconds();
}

void Interstitial::Show() {
  if (service_ == nullptr || state_ != State::Loaded) {
    LogWarning("interstitial {} is not loaded: nothing is shown", id_);
    return;
  }
  state_ = State::Shown;
  timer_ = 0.0f;
  ObjectRef picture;
  overlay_ = service_->MakeOverlay(kInterstitialOverlayName, picture, close_button_);
  service_->RefreshCover();
  // The queue holds a weak handle, so a waiting event neither keeps the interstitial alive nor
  // reaches one destroyed meanwhile.
  service_->Post([self = weak_from_this()] {
    if (auto a = self.lock(); a && a->state_ != State::Destroyed) a->opening.Raise();
  });
}

// May run twice, as the destructor calls it too; the second call returns at once. The state
// changes first so that RefreshCover no longer counts this advertisement.
void Interstitial::Destroy() {
  if (state_ == State::Destroyed) return;
  state_ = State::Destroyed;
  if (service_ != nullptr) {
    service_->RemoveOverlay(overlay_);
    service_->RefreshCover();
  }
}

// ---------------------------------------------------------------- rewarded video

void RewardedVideo::Load(std::string_view /*ad_unit*/) {
  if (state_ == State::Loading || state_ == State::Loaded || state_ == State::Shown) return;
  state_ = State::Loading;
  timer_ = service_.LoadSeconds();
}

void RewardedVideo::Show() {
  if (state_ != State::Loaded) {
    LogWarning("no rewarded video is loaded: nothing is shown");
    return;
  }
  state_ = State::Shown;
  timer_ = 0.0f;
  overlay_ = service_.MakeOverlay(kRewardedVideoOverlayName, picture_, close_button_);
  Runtime& rt = service_.runtime_;
  if (Object* root = overlay_.get()) {
    const float w = static_cast<float>(rt.screen_width()), h = static_cast<float>(rt.screen_height());
    // The track shares its left edge and width with PictureRect. UpdateVideo repeats the 0.7 when
    // it fills the bar, so the two must change together.
    const PixelRect track{0.15f * w, 0.07f * h, 0.7f * w, 0.03f * h};
    const float lado = 0.12f * h;
    AddImage(rt, *root, "FondoCuentaAtrasVideo", PixelRect{0.5f * w - lado * 0.5f, 0.91f * h - lado * 0.5f, lado, lado},
             service_.look_.bar, kAdDepth + 2, Color{0.04f, 0.04f, 0.05f, 0.38f});
    AddImage(rt, *root, "BarraFondoVideo", track, service_.look_.bar, kAdDepth + 2, Color{0.08f, 0.08f, 0.08f, 0.4f});
    bar_ = AddImage(rt, *root, "BarraVideo", PixelRect{track.x, track.y, 0.0f, track.height}, service_.look_.bar,
                    kAdDepth + 3, Color{0.2f, 0.5f, 0.22f, 0.5f})
               .object()
               .ref();
    // The text stays empty until the next UpdateVideo writes the first number. The size follows
    // the screen height but never falls below 12: a height of 720 gives 58, a height of 100 gives
    // 12.
    countdown_ = AddLabel(rt, *root, "CuentaAtrasVideo", Vec2(0.5f * w, 0.91f * h),
                          std::max(12, static_cast<int>(std::lround(0.08f * h))), "", kAdDepth + 4)
                     .object()
                     .ref();
  }
  service_.RefreshCover();
  // A plain this is enough, because the service owns both the video and the queue. Posting opening
  // first makes it arrive before started.
  service_.Post([this] { opening.Raise(); });
  service_.Post([this] { started.Raise(); });
}

float RewardedVideo::seconds_left() const {
  return state_ == State::Shown ? std::max(0.0f, kRewardedVideoSeconds - timer_) : 0.0f;
}

// ---------------------------------------------------------------- service

AdService::AdService(Runtime& runtime, AdFill fill)
    : runtime_(runtime), fill_(fill), video_(new RewardedVideo(*this)) {}

// Owners may keep interstitials longer than the service; with the pointer cleared, their Load,
// Show and Destroy no longer reach it.
AdService::~AdService() {
  for (const auto& w : interstitials_) {
    if (auto a = w.lock()) a->service_ = nullptr;
  }
}

void AdService::SetHouseAds(AdLook look, HouseAdSource source) {
  look_ = std::move(look);
  source_ = std::move(source);
}

std::shared_ptr<Interstitial> AdService::CreateInterstitial(std::string ad_unit) {
  std::shared_ptr<Interstitial> ad(new Interstitial(this, std::move(ad_unit), next_id_++));
  // Handles of dropped interstitials are cleared out only here; the other loops skip them through
  // lock().
  std::erase_if(interstitials_, [](const std::weak_ptr<Interstitial>& w) { return w.expired(); });
  interstitials_.push_back(ad);
  LogInfo("interstitial {} made for '{}'", ad->id(), ad->ad_unit());
  return ad;
}

int AdService::live_interstitials() const {
  int n = 0;
  for (const auto& w : interstitials_) {
    if (auto a = w.lock(); a && a->state_ != Interstitial::State::Destroyed) ++n;
  }
  return n;
}

bool AdService::showing() const {
  if (video_->state_ == RewardedVideo::State::Shown) return true;
  for (const auto& w : interstitials_) {
    if (auto a = w.lock(); a && a->state_ == Interstitial::State::Shown) return true;
  }
  return false;
}

// Read once when a load starts, while the fill itself is checked when the wait ends: switching
// from Slow to NoFill midway still waits the 20 seconds, then fails.
float AdService::LoadSeconds() const { return fill_ == AdFill::Slow ? kAdSlowLoadSeconds : kAdLoadSeconds; }

void AdService::Post(std::function<void()> event) { events_.push_back(std::move(event)); }

// Loads and showings move first, the input cover follows, and handlers run last. An event posted
// by this pass is therefore delivered in the same frame, one posted by Show in the next Update.
void AdService::Update() {
  const float dt = runtime_.time().unscaled_frame_duration;
  // A copy: a handler may make or drop interstitials.
  std::vector<std::shared_ptr<Interstitial>> live;
  for (const auto& w : interstitials_) {
    if (auto a = w.lock()) live.push_back(std::move(a));
  }
  for (const auto& ad : live) UpdateInterstitial(ad, dt);
  UpdateVideo(dt);
  RefreshCover();
  // Events that handlers post now wait for the next frame.
  std::vector<std::function<void()>> due;
  due.swap(events_);
  for (const auto& event : due) runtime_.RunGuarded("an advertising event", event);
}

void AdService::UpdateInterstitial(const std::shared_ptr<Interstitial>& ad, float dt) {
  using State = Interstitial::State;
  const std::weak_ptr<Interstitial> self = ad;
  if (ad->state_ == State::Loading) {
    ad->timer_ -= dt;
    if (ad->timer_ > 0.0f) return;
    if (fill_ == AdFill::NoFill) {
      ad->state_ = State::Failed;
      Post([self] {
        if (auto a = self.lock(); a && a->state_ != State::Destroyed) a->failed_to_load.Raise("no advertisement to fill");
      });
    } else {
      ad->state_ = State::Loaded;
      Post([self] {
        if (auto a = self.lock(); a && a->state_ != State::Destroyed) a->loaded.Raise();
      });
    }
  } else if (ad->state_ == State::Shown) {
    ad->timer_ += dt;
    // Three things end the showing: an empty overlay handle, the close button, or the full time.
    // In this state timer_ counts up from the zero set by Show.
    if (ad->overlay_ && !ClosePressed(ad->close_button_) && ad->timer_ < kInterstitialSeconds) return;
    RemoveOverlay(ad->overlay_);
    ad->state_ = State::Closed;
    Post([self] {
      if (auto a = self.lock(); a && a->state_ != State::Destroyed) a->closed.Raise();
    });
  }
}

void AdService::UpdateVideo(float dt) {
  using State = RewardedVideo::State;
  RewardedVideo& v = *video_;
  if (v.state_ == State::Loading) {
    v.timer_ -= dt;
    if (v.timer_ > 0.0f) return;
    if (fill_ == AdFill::NoFill) {
      v.state_ = State::Failed;
      Post([&v] { v.failed_to_load.Raise("no video to fill"); });
    } else {
      v.state_ = State::Loaded;
      Post([&v] { v.loaded.Raise(); });
    }
    return;
  }
  if (v.state_ != State::Shown) return;
  v.timer_ += dt;
  // Taken before the close button is looked at, so closing in the very frame that reaches the full
  // time still earns the reward, while closing at 4.9 seconds gives only closed.
  const bool watched = v.timer_ >= kRewardedVideoSeconds;
  if (v.overlay_ && !ClosePressed(v.close_button_) && !watched) {
    // The panel moves: the picture grows slowly, the bar fills, the count runs down.
    const float t = v.timer_ / kRewardedVideoSeconds;
    const float w = static_cast<float>(runtime_.screen_width()), h = static_cast<float>(runtime_.screen_height());
    if (Object* o = v.picture_.get()) {
      const PixelRect base = PictureRect(w, h);
      // Scales the picture about its fixed centre from 0.88 to full size. Halfway, at 2.5 seconds,
      // the scale is 0.94: on a screen 1000 wide the picture is 658 across instead of 700.
      const float s = 0.88f + 0.12f * t;
      o->GetScript<ScreenImage>()->rect = PixelRect{base.Centre().x - base.width * s * 0.5f,
                                                    base.Centre().y - base.height * s * 0.5f, base.width * s,
                                                    base.height * s};
    }
    if (Object* o = v.bar_.get()) o->GetScript<ScreenImage>()->rect.width = 0.7f * w * t;
    if (Object* o = v.countdown_.get()) {
      // Rounding up shows 5 with 4.2 seconds left and 1 during the last second; 0 never appears,
      // because the full time takes the closing path below.
      o->GetScript<ScreenLabel>()->text = std::to_string(static_cast<int>(std::ceil(v.seconds_left())));
    }
    return;
  }
  RemoveOverlay(v.overlay_);
  v.state_ = State::Idle;
  // Posted ahead of closed, so handlers of closed can already know whether the reward came.
  if (watched) Post([&v] { v.rewarded.Raise(AdReward{}); });
  Post([&v] { v.closed.Raise(); });
}

// Where the finger lifts decides, not where it went down. Without the button object or its image
// the answer is false, and the timer still ends the showing.
bool AdService::ClosePressed(ObjectRef close_button) const {
  const Object* o = close_button.get();
  if (o == nullptr) return false;
  const ScreenImage* button = o->GetScript<ScreenImage>().get();
  if (button == nullptr) return false;
  for (const Touch& t : runtime_.input().all_touches()) {
    if (t.phase == TouchState::Ended && button->HitTest(t.position)) return true;
  }
  return false;
}

HouseAd AdService::NextAd() {
  const int turn = turn_++;
  return source_ ? source_(turn) : HouseAd{};
}

// Rects and text positions are fixed from the screen size at this moment. The offsets from
// kAdDepth set what covers what; the gap at 3 is taken by the video's bar.
ObjectRef AdService::MakeOverlay(std::string_view name, ObjectRef& picture, ObjectRef& close) {
  const float w = static_cast<float>(runtime_.screen_width()), h = static_cast<float>(runtime_.screen_height());
  const HouseAd ad = NextAd();
  Object& root = runtime_.CreateObject(std::string(name));
  runtime_.KeepAcrossScenes(root);
  AddImage(runtime_, root, "FondoPublicidad", PixelRect{0, 0, w, h}, look_.backdrop, kAdDepth);
  picture = AddImage(runtime_, root, "ImagenPublicidad", PictureRect(w, h), ad.picture, kAdDepth + 1).object().ref();
  // Dark strips under the texts: they read on any picture.
  const Color strip{0.04f, 0.04f, 0.05f, 0.38f};
  AddImage(runtime_, root, "FranjaTextoPublicidad", PixelRect{0.08f * w, 0.115f * h, 0.84f * w, 0.07f * h}, look_.bar,
           kAdDepth + 2, strip);
  AddLabel(runtime_, root, "TextoPublicidad", Vec2(0.5f * w, 0.15f * h),
           std::max(12, static_cast<int>(std::lround(0.05f * h))), ad.caption, kAdDepth + 4);
  const float side = std::round(0.12f * h);
  ScreenImage& x = AddImage(runtime_, root, std::string(kAdCloseButtonName),
                            PixelRect{w - 0.02f * w - side, h - 0.03f * h - side, side, side}, look_.close_button,
                            kAdDepth + 5);
  x.button = true;  // keyboard and controller focus can close it too
  AddLabel(runtime_, x.object(), "TextoCerrarPublicidad", x.rect.Centre(),
           std::max(12, static_cast<int>(std::lround(side * 0.5f))), "X", kAdDepth + 6);
  close = x.object().ref();
  return root.ref();
}

void AdService::RemoveOverlay(ObjectRef& overlay) {
  runtime_.Destroy(overlay);
  overlay = {};
}

// Worked out afresh from the states, not toggled, so closing one advertisement leaves input
// covered while another is still shown.
void AdService::RefreshCover() { runtime_.input().set_covered(showing()); }

}  // namespace rc
