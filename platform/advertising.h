#pragma once
// Advertising without a network: the game's own house advertisements. An
// interstitial covers the screen with one of the game's features (a circuit,
// the cars to unlock) until its close button or a few seconds; the rewarded
// video is a short animated panel with a countdown that grants its reward
// when watched to the end. Nothing about the player or the machine is
// collected, kept or sent.
//
// Every event is delivered on the main thread, from the frame loop, never
// inside the call that caused it; times count unscaled game time, so a
// paused game does not hold an advertisement up. How loads answer is chosen
// at start (AdFill).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/handle.h"

namespace rc {

class Runtime;
class AdService;

// How loads answer: fill after a short delay, fail every time, or take
// longer than a race's hand-over.
enum class AdFill : std::uint8_t { Fill, NoFill, Slow };
const char* AdFillName(AdFill fill);

// Seconds of unscaled time.
inline constexpr float kAdLoadSeconds = 0.5f;       // fill and no fill answer after this
inline constexpr float kAdSlowLoadSeconds = 20.0f;  // slow fill
inline constexpr float kInterstitialSeconds = 5.0f; // an interstitial closes by itself after this
inline constexpr float kRewardedVideoSeconds = 5.0f;

// Names of the overlay's objects.
inline constexpr std::string_view kAdCloseButtonName = "CerrarPublicidad";
inline constexpr std::string_view kInterstitialOverlayName = "PublicidadIntersticial";
inline constexpr std::string_view kRewardedVideoOverlayName = "PublicidadVideo";
// Overlays draw above every scene element (depths count up from here).
inline constexpr int kAdDepth = 1000;

// A list of handlers, each tied to the object that subscribed it: a handler
// whose object has been destroyed is dropped instead of called.
template <typename... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void Subscribe(ObjectRef owner, Handler handler) { handlers_.push_back({owner, std::move(handler)}); }
  std::size_t handler_count() const { return handlers_.size(); }
  // Calls the live handlers in subscription order. A handler may subscribe
  // or destroy the advertisement it belongs to.
  void Raise(Args... args) {
    std::vector<Entry> now = handlers_;
    for (const Entry& e : now) {
      if (e.owner.alive()) e.handler(args...);
    }
    std::erase_if(handlers_, [](const Entry& e) { return !e.owner.alive(); });
  }
  void Clear() { handlers_.clear(); }

 private:
  struct Entry {
    ObjectRef owner;
    Handler handler;
  };
  std::vector<Entry> handlers_;
};

struct AdReward {
  std::string type = "EXP";
  double amount = 1.0;
};

// One of the game's features, as an advertisement shows it.
struct HouseAd {
  std::string picture;  // resource path
  std::string caption;  // in the player's language
};
// The pictures every advertisement is drawn with.
struct AdLook {
  std::string backdrop;      // over the whole screen
  std::string close_button;  // the close button's picture
  std::string bar;           // plain picture, tinted, for the countdown bar
};
// The advertisement of a turn (0, 1, 2... one per advertisement shown).
using HouseAdSource = std::function<HouseAd(int turn)>;

// One full-screen advertisement: made for an ad unit, loaded, shown once.
// The last handle to drop it destroys it (as Destroy() does).
class Interstitial : public std::enable_shared_from_this<Interstitial> {
 public:
  enum class State : std::uint8_t { Idle, Loading, Loaded, Failed, Shown, Closed, Destroyed };

  ~Interstitial();
  Interstitial(const Interstitial&) = delete;
  Interstitial& operator=(const Interstitial&) = delete;

  // Starts loading; a load under way, a loaded or a shown advertisement
  // stays as it is.
  void Load();
  bool IsLoaded() const { return state_ == State::Loaded; }
  // Covers the screen; nothing unless loaded.
  void Show();
  // Takes it off the screen at once (no closed event) and ends it: it
  // loads, shows and reports nothing any more.
  void Destroy();

  State state() const { return state_; }
  const std::string& ad_unit() const { return ad_unit_; }
  int id() const { return id_; }

  AdEvent<> loaded;
  AdEvent<const std::string&> failed_to_load;  // the reason, for the log
  AdEvent<> opening;
  AdEvent<> closed;
  AdEvent<> left_application;  // house advertisements never lead out of the game

 private:
  friend class AdService;
  Interstitial(AdService* service, std::string ad_unit, int id)
      : service_(service), ad_unit_(std::move(ad_unit)), id_(id) {}
  AdService* service_;  // null once the service is gone
  std::string ad_unit_;
  int id_;
  State state_ = State::Idle;
  float timer_ = 0.0f;  // load left while loading, shown time while shown
  ObjectRef overlay_;
  ObjectRef close_button_;
};

// The one rewarded-video service of the application.
class RewardedVideo {
 public:
  enum class State : std::uint8_t { Idle, Loading, Loaded, Failed, Shown };

  // Starts loading for the ad unit; a load under way, a loaded or a shown
  // video stays as it is (its events come once).
  void Load(std::string_view ad_unit);
  bool IsLoaded() const { return state_ == State::Loaded; }
  // Plays the loaded video; nothing unless loaded.
  void Show();

  State state() const { return state_; }
  // Seconds left of the video being shown (0 when none is).
  float seconds_left() const;

  AdEvent<> loaded;
  AdEvent<const std::string&> failed_to_load;
  AdEvent<> opening;
  AdEvent<> started;
  AdEvent<const AdReward&> rewarded;
  AdEvent<> closed;
  AdEvent<> left_application;  // never raised by house advertisements

 private:
  friend class AdService;
  explicit RewardedVideo(AdService& service) : service_(service) {}
  AdService& service_;
  State state_ = State::Idle;
  float timer_ = 0.0f;
  ObjectRef overlay_;
  ObjectRef close_button_;
  ObjectRef picture_;
  ObjectRef bar_;
  ObjectRef countdown_;
};

class AdService {
 public:
  AdService(Runtime& runtime, AdFill fill);
  ~AdService();
  AdService(const AdService&) = delete;
  AdService& operator=(const AdService&) = delete;

  AdFill fill() const { return fill_; }
  void set_fill(AdFill fill) { fill_ = fill; }
  // What the advertisements show, handed over by the game's content.
  void SetHouseAds(AdLook look, HouseAdSource source);

  std::shared_ptr<Interstitial> CreateInterstitial(std::string ad_unit);
  RewardedVideo& rewarded_video() { return *video_; }

  // Interstitials made and not yet destroyed.
  int live_interstitials() const;
  // An advertisement covers the screen.
  bool showing() const;
  // Advertisements shown so far (the house advertisements take turns).
  int shown_count() const { return turn_; }

  // Called by the runtime once a frame, after the frame's input: advances
  // loads and shown advertisements by the unscaled frame time, reads the
  // close buttons and delivers the events due.
  void Update();

 private:
  friend class Interstitial;
  friend class RewardedVideo;
  float LoadSeconds() const;
  void Post(std::function<void()> event);
  void UpdateInterstitial(const std::shared_ptr<Interstitial>& ad, float dt);
  void UpdateVideo(float dt);
  bool ClosePressed(ObjectRef close_button) const;
  HouseAd NextAd();
  // The overlay's root (kept across scene loads) with backdrop, picture,
  // caption and close button; `picture` and `close` get the made objects.
  ObjectRef MakeOverlay(std::string_view name, ObjectRef& picture, ObjectRef& close);
  void RemoveOverlay(ObjectRef& overlay);
  void RefreshCover();

  Runtime& runtime_;
  AdFill fill_;
  AdLook look_;
  HouseAdSource source_;
  int turn_ = 0;
  int next_id_ = 1;
  std::vector<std::weak_ptr<Interstitial>> interstitials_;
  std::unique_ptr<RewardedVideo> video_;
  std::vector<std::function<void()>> events_;
};

}  // namespace rc
