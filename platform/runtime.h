#pragma once
// The runtime: owns the objects of the running scene, the registries of
// scenes and object templates, game time, input, the settings store and the
// engine services, and runs frames. One frame, in this order:
//
//   1. input is sampled; the advertisements answer and report (AdService::Update)
//   2. objects created since the last frame get their first-frame hook
//   3. zero or more physics ticks (fixed 0.02 s of scaled time, accumulated;
//      none while the time scale is 0), each: physics tick hooks, the physics
//      step of the systems, then the trigger and collision entries it found
//   4. frame ticks
//   5. timed sequences resume
//   6. late ticks
//   7. rendering (systems)
//   8. the GUI pass, then the systems end the frame (a window shows it)
//   9. deferred destructions, then a requested scene load
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/advertising.h"
#include "platform/gui.h"
#include "platform/handle.h"
#include "platform/input.h"
#include "platform/math.h"
#include "platform/object.h"
#include "platform/settings_store.h"

namespace rc {

struct Material;

// Builds the objects of a scene or the copy of a template.
using SceneBuilder = std::function<void(Runtime&)>;
// Fills a freshly created root object (named after the template).
using TemplateBuilder = std::function<void(Object& root)>;

struct ObjectTemplate {
  std::string path;
  TemplateBuilder build;
};

// Engine services that need a window, a GPU or a sound device plug in as
// systems. The headless runtime runs with none.
class System {
 public:
  virtual ~System() = default;
  virtual void Attached(Runtime& /*runtime*/) {}  // once, when added to its runtime
  virtual void BeforeFrame() {}
  virtual void PhysicsStep(float /*step*/) {}
  virtual void Render() {}
  virtual void EndFrame() {}  // after the GUI pass: a window shows the frame
  virtual void SceneUnloading() {}
  // Takes a screen capture request; false when this system makes no pictures.
  virtual bool CaptureScreen(std::string_view /*file*/) { return false; }
};

struct RuntimeOptions {
  bool headless = true;
  float frame_time = 1.0f / 60.0f;  // fixed frame duration when headless
  std::string store_path;           // "" keeps the store in memory
  std::uint32_t seed = 0;
  int screen_width = 1280;
  int screen_height = 720;
  std::string url_opener = "xdg-open";  // program handed a web address
  bool open_urls = false;               // headless runs only log them
  AdFill ads = AdFill::Fill;            // how the house advertisements answer their loads
};

struct GameTime {
  double time = 0.0;            // scaled seconds since start
  double unscaled_time = 0.0;
  float frame_duration = 0.0f;  // scaled; the physics step inside physics ticks
  float unscaled_frame_duration = 0.0f;
  float time_scale = 1.0f;
  std::uint64_t frame = 0;
  static constexpr float kPhysicsStep = 0.02f;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime of this process (the last one constructed and still alive).
  static Runtime& Current();
  static bool HasCurrent();

  // --- objects
  // Creates an active object (under `parent` when given). Outside a build, the
  // scripts added to it get their creation and enable hooks at once.
  Object& CreateObject(std::string name, Object* parent = nullptr);
  // A builder that throws leaves nothing behind: the result is absent (and logged).
  ObjectRef Instantiate(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation);
  // By resource path; absent (and logged) for an unknown path.
  ObjectRef Instantiate(std::string_view path, const Vec3& position, const Quat& rotation);
  // Destroys at the end of this frame, or after `delay` seconds of scaled time.
  void Destroy(Object& object, float delay = 0.0f);
  void Destroy(ObjectRef object, float delay = 0.0f);
  // The root of `object` survives scene loads.
  void KeepAcrossScenes(Object& object);
  Object* Resolve(ObjectRef ref) const;
  int object_count() const { return live_objects_; }

  // Lookups among active objects.
  ObjectRef Find(std::string_view name) const;
  ObjectRef FindByTag(std::string_view tag) const;
  std::vector<ObjectRef> FindAllByTag(std::string_view tag) const;
  // Every object of the scene, active or not, in creation order.
  std::vector<ObjectRef> AllObjects() const;

  // --- builds: objects created inside get their hooks when the build ends
  void BeginBuild();
  void EndBuild();

  // --- templates
  void RegisterTemplate(std::string path, TemplateBuilder build);
  const ObjectTemplate* FindTemplate(std::string_view path) const;

  // --- scenes
  void RegisterScene(std::string name, SceneBuilder build);
  bool HasScene(std::string_view name) const;
  std::vector<std::string> SceneNames() const;
  // Requests a load at the end of the frame. An unregistered name is logged
  // as an error and the current scene goes on; returns whether it was taken.
  bool LoadScene(std::string_view name);
  // Loads at once (start-up and tests); false for an unregistered name.
  bool LoadSceneNow(std::string_view name);
  const std::string& active_scene() const { return active_scene_; }
  const std::optional<std::string>& pending_scene() const { return pending_scene_; }
  // Every scene loaded so far, in order.
  const std::vector<std::string>& scene_history() const { return scene_history_; }

  // --- shared materials: one per name for the runtime's life, made empty
  // on first ask. Models of any scene may show one, so a change holds in the
  // next scene too, until something changes it again.
  std::shared_ptr<Material> SharedMaterial(std::string_view name);

  // --- frames
  void Frame();
  void RunFrames(int n);

  // --- time
  const GameTime& time() const { return time_; }
  void set_time_scale(float scale);
  void set_frame_time(float seconds) { options_.frame_time = seconds; }

  // --- services
  SettingsStore& settings() { return *settings_; }
  Input& input() { return input_; }
  // The immediate GUI of the GUI pass: this frame's recorded elements.
  ImmediateGui& gui() { return gui_; }
  const ImmediateGui& gui() const { return gui_; }
  // The house advertisements (interstitials and the rewarded video).
  AdService& ads() { return *ads_; }
  float RandomRange(float a, float b);  // uniform between a and b, either order
  int RandomRangeInt(int a, int b);     // uniform in [min, max], both ends included
  void Seed(std::uint32_t seed) { rng_.seed(seed); }
  int screen_width() const { return options_.screen_width; }
  int screen_height() const { return options_.screen_height; }
  void set_screen_size(int w, int h);
  int target_frame_rate() const { return target_frame_rate_; }
  void set_target_frame_rate(int fps) { target_frame_rate_ = fps; }
  void Quit() { quit_requested_ = true; }
  bool quit_requested() const { return quit_requested_; }
  // Hands the address to the desktop opener as a single argument (no shell).
  void OpenUrl(std::string_view url);
  const std::vector<std::string>& opened_urls() const { return opened_urls_; }
  bool FileExists(std::string_view path) const;
  // Headless: logs the request and writes nothing.
  void CaptureScreen(std::string_view file);
  bool headless() const { return options_.headless; }
  const RuntimeOptions& options() const { return options_; }

  // Failures of hooks and sequences caught so far (each one, not only the
  // first logged): end-to-end runs fail when this is not zero.
  std::uint64_t caught_failures() const { return caught_failures_; }
  // Runs a callback of an engine service (an advertising event) as hooks
  // run: a failure is caught, counted and logged, and the frame goes on.
  void RunGuarded(std::string_view what, const std::function<void()>& fn);

  // --- systems and contacts
  void AddSystem(std::unique_ptr<System> system);
  std::size_t system_count() const { return systems_.size(); }
  template <typename T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }
  // Physics systems report entries here; they reach the target's scripts
  // after the step (disabled scripts too: disabling stops ticks, not contacts).
  void DeliverTriggerEntry(ObjectRef target, const TriggerEntry& entry);
  void DeliverCollisionEntry(ObjectRef target, const CollisionEntry& entry);
  // The objects whose transform, parent or layer was written since the last
  // take, each once (their descendants moved with them but are not listed);
  // the physics takes them at every step and query. Swaps into `out`.
  void TakeMovedObjects(std::vector<Object*>& out);

 private:
  friend class Object;
  friend class Script;
  friend class ObjectRef;
  struct Slot {
    std::unique_ptr<Object> object;
    std::uint32_t generation = 1;
  };
  struct PendingDestroy {
    ObjectRef ref;
    double due;
  };

  Object& NewObject(std::string name, Object* parent);
  void ScriptAttached(Script& s);
  void ListMoved(Object& o);
  void UnlistMoved(Object& o);
  void Awaken(Script& s);
  void ActivationChanged(Object& o, bool now_active);
  void ScriptEnabledChanged(Script& s);
  template <typename Fn>
  void Call(Script& s, Hook hook, Fn&& fn);
  void RunFirstFrames();
  void RunTicks(Hook hook);
  void ResumeSequences();
  void ResumeSequence(Script& s, std::size_t i);
  void DestroySequences(Script& s);
  void DestroyDue();
  void DestroyTree(Object& o);
  void CompactOrder();
  void UnloadScene();
  void UnloadAll();
  bool BuildScene(std::string_view name);

  RuntimeOptions options_;
  Runtime* previous_current_;
  std::vector<Object*> moved_;  // see TakeMovedObjects; outlives the objects
  std::unique_ptr<SettingsStore> settings_;
  ObjectTable table_;           // what references read: slots_' objects and generations (outlives them)
  std::vector<Slot> slots_{1};  // slot 0 is "no object"
  std::vector<std::uint32_t> free_slots_;
  std::vector<Object*> objects_;     // creation order, compacted at frame end
  std::vector<Script*> order_;       // every script, creation order
  // Per tick hook, the scripts that override it (creation order).
  static constexpr int kTickLists = 4;
  std::vector<Script*> ticks_[kTickLists];
  bool ticks_dirty_ = false;
  std::vector<Script*> sequencers_;  // scripts that have started sequences
  std::vector<Script*> first_frame_; // waiting for their first-frame hook
  std::vector<PendingDestroy> destroys_;
  bool order_dirty_ = false;
  int live_objects_ = 0;
  int build_depth_ = 0;
  std::vector<Script*> build_queue_;
  std::map<std::string, ObjectTemplate, std::less<>> templates_;
  std::map<std::string, SceneBuilder, std::less<>> scenes_;
  std::map<std::string, std::shared_ptr<Material>, std::less<>> materials_;
  std::string active_scene_;
  std::optional<std::string> pending_scene_;
  std::vector<std::string> scene_history_;
  GameTime time_;
  double physics_accumulator_ = 0.0;
  Input input_;
  ImmediateGui gui_;
  std::mt19937 rng_;
  int target_frame_rate_ = 60;
  bool quit_requested_ = false;
  std::uint64_t caught_failures_ = 0;
  std::vector<std::string> opened_urls_;
  std::vector<std::unique_ptr<System>> systems_;
  std::unique_ptr<AdService> ads_;
};

}  // namespace rc
