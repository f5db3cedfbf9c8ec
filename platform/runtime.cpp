/*
 * Owns the game's objects and their scripts and drives both frame by frame. New objects go into
 * numbered slots. Their scripts join lists in order of attachment and are woken at once, or when
 * the outermost open build ends. Destruction has two phases: DestroyTree runs the farewell hooks
 * and marks objects and scripts, and CompactOrder later clears the lists and frees the memory, so
 * pointers in a running loop stay valid. Frame fixes the order of systems, physics, hooks,
 * sequences and drawing, and leaves destruction and scene changes to its end.
 */
#include "platform/runtime.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>

#include "platform/log.h"
#include "platform/stop_signals.h"
#include "platform/model.h"

// POSIX leaves this declaration to the program; OpenUrl hands it on so the opener inherits our
// environment.
extern char** environ;

namespace rc {
namespace {
// Runtimes nest: each remembers the one it displaced and puts it back when it goes.
Runtime* g_current = nullptr;
// Seconds of slack when summed times are compared. Ten additions of 0.1 in double give
// 0.9999999999999999, which without it would miss a moment due at 1.0.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

namespace detail {
// Game time, not wall time: it slows with the time scale and stands still at 0. ResumeSequences
// compares wake times with the same clock.
double SequenceClock() { return g_current ? g_current->time().time : 0.0; }
std::uint64_t SequenceFrame() { return g_current ? g_current->time().frame : 0; }
}  // namespace detail


// Throws instead of handing out a null object; a caller that can do without the object asks get()
// first.
Object& ObjectRef::operator*() const {
  Object* o = get();
  if (o == nullptr) throw AbsentReference("reference to a destroyed or missing object");
  return *o;
}

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)), previous_current_(g_current), rng_(options_.seed) {
  // An empty path keeps the settings in memory.
  settings_ = options_.store_path.empty() ? SettingsStore::OpenInMemory() : SettingsStore::Open(options_.store_path);
  ads_ = std::make_unique<AdService>(*this, options_.ads);
  // Set last, so while the services above are built Current() still answers with the previous
  // runtime.
  g_current = this;
}

// Objects go first, while the services and Current() still work, because their disable hooks may
// use both. A runtime made later that is still current keeps its place.
Runtime::~Runtime() {
  UnloadAll();
  if (g_current == this) g_current = previous_current_;
}

Runtime& Runtime::Current() {
  if (g_current == nullptr) throw std::logic_error("no runtime is running");
  return *g_current;
}

bool Runtime::HasCurrent() { return g_current != nullptr; }

// ---------------------------------------------------------------- objects

Object& Runtime::NewObject(std::string name, Object* parent) {
  std::uint32_t index;
  // Freed slots are used again, the latest first. CompactOrder raised the generation on freeing,
  // so an old reference (slot 3, generation 7) does not match the newcomer (3, 8).
  if (!free_slots_.empty()) {
    index = free_slots_.back();
    free_slots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object.reset(new Object(this, ObjectRef(&table_, index, slot.generation), std::move(name)));
  // The table mirrors the slots index by index and has to grow before the entry is written. Its
  // raw pointers survive growth of slots_, since each object has its own allocation.
  if (table_.entries.size() < slots_.size()) table_.entries.resize(slots_.size());
  table_.entries[index] = ObjectTable::Entry{slot.object.get(), slot.generation};
  Object& o = *slot.object;
  objects_.push_back(&o);
  ++live_objects_;
  // The parent comes last, when the object is listed and its reference already resolves.
  if (parent != nullptr) o.SetParent(parent, false);
  return o;
}

Object& Runtime::CreateObject(std::string name, Object* parent) { return NewObject(std::move(name), parent); }

ObjectRef Runtime::Instantiate(const ObjectTemplate& tmpl, const Vec3& position, const Quat& rotation) {
  // Holds back the creation hooks until the whole template stands, so OnCreate sees every part at
  // its place.
  BeginBuild();
  const auto slash = tmpl.path.find_last_of('/');
  // The object is named after the last part of the path: "cars/red" gives "red", and a path
  // without a slash is used whole.
  Object& root = NewObject(slash == std::string::npos ? tmpl.path : tmpl.path.substr(slash + 1), nullptr);
  root.SetPositionAndRotation(position, rotation);
  const ObjectRef ref = root.ref();
  try {
    // A template without a builder yields a bare, placed object.
    if (tmpl.build) tmpl.build(root);
  } catch (const std::exception& e) {
    // A half-built object would stand in the scene as if it were whole:
    // take it away before any of its hooks run, and hand back nothing.
    ++caught_failures_;
    LogError("template '{}' failed to build: {}; nothing was created", tmpl.path, e.what());
    // Marks the scripts removed, so Awaken passes over them when the queue is worked off. EndBuild
    // must still follow, or the depth would never return to 0 and no later script would wake.
    DestroyTree(root);
    EndBuild();
    return {};
  }
  EndBuild();
  return ref;
}

ObjectRef Runtime::Instantiate(std::string_view path, const Vec3& position, const Quat& rotation) {
  const ObjectTemplate* t = FindTemplate(path);
  if (t == nullptr) {
    LogError("no object template at '{}'", path);
    return {};
  }
  return Instantiate(*t, position, rotation);
}

// Only queues the request: DestroyDue carries it out at the end of a frame, so the object stays
// usable until then. The delay counts in game time, with negatives taken as 0: asked at 12.0 with
// delay 2, it is due at 14.0.
void Runtime::Destroy(Object& object, float delay) {
  destroys_.push_back(PendingDestroy{object.ref(), time_.time + std::max(0.0f, delay)});
}

// An absent reference, or one from another runtime, is ignored.
void Runtime::Destroy(ObjectRef object, float delay) {
  if (Object* o = Resolve(object)) Destroy(*o, delay);
}

// Marks the root, because UnloadScene judges each object by its root; the whole tree therefore
// stays. If that root is later given a parent, the new root's mark decides.
void Runtime::KeepAcrossScenes(Object& object) {
  Object* root = &object;
  while (root->parent_ != nullptr) root = root->parent_;
  root->keep_across_scenes_ = true;
}

Object* Runtime::Resolve(ObjectRef ref) const { return ref.table_ == &table_ ? ref.get() : nullptr; }

// Scans in order of creation and returns the first match. Inactive objects are passed over; one
// whose delayed destruction is not yet due is still found.
ObjectRef Runtime::Find(std::string_view name) const {
  for (Object* o : objects_) {
    if (o->active_in_hierarchy_ && !o->destroy_pending_ && o->name_ == name) return o->ref_;
  }
  return {};
}

ObjectRef Runtime::FindByTag(std::string_view tag) const {
  for (Object* o : objects_) {
    if (o->active_in_hierarchy_ && !o->destroy_pending_ && o->tag_ == tag) return o->ref_;
  }
  return {};
}

std::vector<ObjectRef> Runtime::FindAllByTag(std::string_view tag) const {
  std::vector<ObjectRef> found;
  for (Object* o : objects_) {
    if (o->active_in_hierarchy_ && !o->destroy_pending_ && o->tag_ == tag) found.push_back(o->ref_);
  }
  return found;
}

// Unlike the searches above, this includes inactive objects.
std::vector<ObjectRef> Runtime::AllObjects() const {
  std::vector<ObjectRef> all;
  all.reserve(objects_.size());
  for (Object* o : objects_) {
    if (!o->destroy_pending_) all.push_back(o->ref_);
  }
  return all;
}

// ---------------------------------------------------------------- hooks

void Runtime::RunGuarded(std::string_view what, const std::function<void()>& fn) {
  // Counts and logs each failure, where Call logs a script's hook once. Exceptions not derived
  // from std::exception pass through both.
  try {
    fn();
  } catch (const std::exception& e) {
    ++caught_failures_;
    LogError("{} failed: {} (the game goes on)", what, e.what());
  }
}

// Runs one hook so that its failure cannot stop the frame. Each failure is counted, but
// failed_hooks_ holds one bit per hook: the hook with value 3 sets 1 << 3 = 8, and later failures
// there stay out of the log.
template <typename Fn>
void Runtime::Call(Script& s, Hook hook, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    ++caught_failures_;
    const std::uint32_t bit = 1u << static_cast<unsigned>(hook);
    if ((s.failed_hooks_ & bit) == 0) {
      s.failed_hooks_ |= bit;
      LogError("{} on '{}' failed in {}: {} (logged once; the game goes on)", s.script_name(), s.object().name(),
               HookName(hook), e.what());
    }
  }
}

namespace {
// Index of a hook's list in ticks_, or -1 for hooks that are not ticks. kTickHooks is the inverse
// and must keep the same order, or CompactOrder would test the wrong bit for a list.
int TickList(Hook h) {
  switch (h) {
    case Hook::PhysicsTick: return 0;
    case Hook::Frame: return 1;
    case Hook::LateTick: return 2;
    case Hook::GuiPass: return 3;
    default: return -1;
  }
}
constexpr Hook kTickHooks[] = {Hook::PhysicsTick, Hook::Frame, Hook::LateTick, Hook::GuiPass};
}  // namespace

// A script joins all tick lists at first; CompactOrder drops it from those whose hook is marked
// unused.
void Runtime::ScriptAttached(Script& s) {
  order_.push_back(&s);
  for (auto& list : ticks_) list.push_back(&s);
  if (build_depth_ > 0) {
    build_queue_.push_back(&s);
  } else {
    Awaken(s);
  }
}

// Gives a script its one OnCreate, then OnEnable, and queues its first frame. A script on an
// inactive object is left uncreated, and ActivationChanged brings it back here.
void Runtime::Awaken(Script& s) {
  if (s.created_ || s.removed_ || !s.object_->active_in_hierarchy_) return;
  // Set before the hook, so an OnCreate that toggles its own object does not come in a second
  // time.
  s.created_ = true;
  Call(s, Hook::Create, [&] { s.OnCreate(); });
  // Asked afresh, since OnCreate may have disabled the script, turned its object off or destroyed
  // it.
  if (s.enabled_ && s.object_->active_in_hierarchy_ && !s.removed_) {
    Call(s, Hook::Enable, [&] { s.OnEnable(); });
    if (!s.started_ && !s.pending_first_frame_) {
      // Keeps a script switched off and on again from standing in the queue twice.
      s.pending_first_frame_ = true;
      first_frame_.push_back(&s);
    }
  }
}

void Runtime::ActivationChanged(Object& o, bool now_active) {
  // By index, with the size read each time, because a hook may attach scripts and move the
  // vector's storage.
  for (std::size_t i = 0; i < o.scripts_.size(); ++i) {
    Script& s = *o.scripts_[i];
    if (s.removed_) continue;
    if (now_active) {
      if (!s.created_) {
        if (build_depth_ == 0) Awaken(s);  // inside a build, EndBuild awakens it
        continue;
      }
      if (!s.enabled_) continue;
      Call(s, Hook::Enable, [&] { s.OnEnable(); });
      if (!s.started_ && !s.pending_first_frame_) {
        s.pending_first_frame_ = true;
        first_frame_.push_back(&s);
      }
    } else {
      // Sequences end when their object turns off.
      s.StopAllSequences();
      if (s.created_ && s.enabled_) Call(s, Hook::Disable, [&] { s.OnDisable(); });
    }
  }
}

// The script's own switch, on an object that stays active. An uncreated script needs nothing here:
// Awaken reads the switch when it creates it. Sequences are not stopped here, and ResumeSequences
// looks at the object's activity, not at this switch.
void Runtime::ScriptEnabledChanged(Script& s) {
  if (!s.created_ || s.removed_ || !s.object_->active_in_hierarchy_) return;
  if (s.enabled_) {
    Call(s, Hook::Enable, [&] { s.OnEnable(); });
    if (!s.started_ && !s.pending_first_frame_) {
      s.pending_first_frame_ = true;
      first_frame_.push_back(&s);
    }
  } else {
    Call(s, Hook::Disable, [&] { s.OnDisable(); });
  }
}

// Builds nest; only the outermost EndBuild wakes the queued scripts.
void Runtime::BeginBuild() { ++build_depth_; }

void Runtime::EndBuild() {
  if (build_depth_ == 0) return;
  if (--build_depth_ > 0) return;
  // A creation hook may build again (a car made by the race set-up): that
  // build gets a queue of its own and has its hooks run before the hook returns.
  std::vector<Script*> queue;
  queue.swap(build_queue_);
  // Scripts destroyed during the build are still valid memory here, as CompactOrder has not freed
  // them, and Awaken skips them.
  for (Script* s : queue) Awaken(*s);
}

void Runtime::RunFirstFrames() {
  if (first_frame_.empty()) return;
  std::vector<Script*> batch;
  // Scripts queued by the hooks below land in the emptied list and wait for the next call.
  batch.swap(first_frame_);
  for (Script* s : batch) {
    // Cleared before the checks, so a script skipped for being off can be queued again.
    s->pending_first_frame_ = false;
    if (s->removed_ || s->started_) continue;
    if (!s->live()) continue;  // it is queued again when it turns on
    s->started_ = true;
    Call(*s, Hook::FirstFrame, [&] { s->OnFirstFrame(); });
  }
}

void Runtime::RunTicks(Hook hook) {
  const int list = TickList(hook);
  if (list < 0) return;
  const std::uint32_t bit = 1u << static_cast<unsigned>(hook);
  std::vector<Script*>& scripts = ticks_[list];
  // The count is fixed, so scripts attached during this pass wait for the next. Lists shrink only
  // in CompactOrder, which keeps the indices valid; scripts[i] is read anew because an attachment
  // may move the storage.
  const std::size_t n = scripts.size();
  for (std::size_t i = 0; i < n; ++i) {
    Script* s = scripts[i];
    // Checked just before each call, since a script earlier in the list may have disabled or
    // destroyed this one.
    if (!s->started_ || !s->enabled_ || s->removed_ || (s->unused_hooks_ & bit) != 0 ||
        !s->object_->active_in_hierarchy_) {
      continue;
    }
    switch (hook) {
      case Hook::PhysicsTick: Call(*s, hook, [&] { s->OnPhysicsTick(); }); break;
      case Hook::Frame: Call(*s, hook, [&] { s->OnFrame(); }); break;
      case Hook::LateTick: Call(*s, hook, [&] { s->OnLateTick(); }); break;
      case Hook::GuiPass: Call(*s, hook, [&] { s->OnGuiPass(); }); break;
      default: break;
    }
  }
}

// The target may have gone since the contact was noted, hence the lookup. Disabled scripts are
// told too: only creation and removal are tested.
void Runtime::DeliverTriggerEntry(ObjectRef target, const TriggerEntry& entry) {
  Object* o = Resolve(target);
  if (o == nullptr || !o->active_in_hierarchy_) return;
  for (std::size_t i = 0; i < o->scripts_.size(); ++i) {
    Script& s = *o->scripts_[i];
    if (s.created_ && !s.removed_) Call(s, Hook::TriggerEntry, [&] { s.OnTriggerEntry(entry); });
  }
}

// Follows the same rules as trigger entries.
void Runtime::DeliverCollisionEntry(ObjectRef target, const CollisionEntry& entry) {
  Object* o = Resolve(target);
  if (o == nullptr || !o->active_in_hierarchy_) return;
  for (std::size_t i = 0; i < o->scripts_.size(); ++i) {
    Script& s = *o->scripts_[i];
    if (s.created_ && !s.removed_) Call(s, Hook::CollisionEntry, [&] { s.OnCollisionEntry(entry); });
  }
}

// ---------------------------------------------------------------- sequences

void Runtime::ResumeSequence(Script& s, std::size_t i) {
  // The handle is copied because the resumed code may start another sequence and move the slots.
  Sequence::Handle h = s.sequences_[i].handle;
  Call(s, Hook::Sequence, [&] {
    h.resume();
    // An exception inside the coroutine waits in its promise. It is cleared and thrown again here,
    // so Call reports it once, like any failed hook.
    if (auto error = h.promise().error) {
      h.promise().error = nullptr;
      std::rethrow_exception(error);
    }
  });
}

void Runtime::ResumeSequences() {
  // Both counts are fixed up front: sequences started during this pass are first looked at in the
  // next frame.
  const std::size_t n = sequencers_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Script* s = sequencers_[i];
    if (s->removed_) continue;
    const std::size_t m = s->sequences_.size();
    for (std::size_t j = 0; j < m; ++j) {
      // Asked before each sequence, as the one before may have turned off or destroyed the object.
      if (s->removed_ || !s->object_->active_in_hierarchy_) break;
      const auto& slot = s->sequences_[j];
      if (slot.stopped || slot.handle.done()) continue;
      const auto& p = slot.handle.promise();
      // Both the frame and the time must have come. A wake time of 5.0 also passes at
      // 4.9999999999, thanks to the slack.
      if (time_.frame < p.wake_frame || time_.time + kTimeEpsilon < p.wake_time) continue;
      ResumeSequence(*s, j);
    }
    // Done after the inner loop, when none of this script's coroutines is running and their frames
    // can be freed.
    DestroySequences(*s);
  }
  // Scripts whose sequences have all ended leave the list.
  sequencers_.erase(std::remove_if(sequencers_.begin(), sequencers_.end(),
                                   [](Script* s) {
                                     if (!s->removed_ && !s->sequences_.empty()) return false;
                                     // Lets a script that leaves the list be entered again.
                                     s->in_sequence_list_ = false;
                                     return true;
                                   }),
                    sequencers_.end());
}

// Frees finished and stopped sequences; never called while one is running.
void Runtime::DestroySequences(Script& s) {
  auto& seqs = s.sequences_;
  for (auto& slot : seqs) {
    if (slot.handle && (slot.stopped || slot.handle.done())) {
      // A coroutine's frame is freed only by destroy(); the emptied handle then marks the slot for
      // the erase below.
      slot.handle.destroy();
      slot.handle = {};
    }
  }
  seqs.erase(std::remove_if(seqs.begin(), seqs.end(), [](const Script::SequenceSlot& x) { return !x.handle; }),
             seqs.end());
}

// ---------------------------------------------------------------- destruction

void Runtime::DestroyTree(Object& o) {
  // Says farewell without freeing anything: children first, then the object's own scripts. Memory
  // and list entries stay until CompactOrder.
  if (o.destroy_pending_) return;
  // Set before any hook runs, so a disable hook that destroys the same tree again returns at once.
  o.destroy_pending_ = true;
  for (Object* c : o.children_) DestroyTree(*c);
  for (auto& sp : o.scripts_) {
    Script& s = *sp;
    s.StopAllSequences();
    if (s.created_ && s.enabled_ && o.active_in_hierarchy_) Call(s, Hook::Disable, [&] { s.OnDisable(); });
    // Set after OnDisable; from here on the loops over scripts pass this one by.
    s.removed_ = true;
  }
  order_dirty_ = true;
}

// Frees what DestroyTree marked. No loop over scripts or objects may be under way, since lists
// shrink and pointers die here. Frame calls it after its last hook.
void Runtime::CompactOrder() {
  // A change in unused hooks alone needs just the tick lists cleaned; a destruction needs
  // everything below as well.
  if (ticks_dirty_ || order_dirty_) {
    ticks_dirty_ = false;
    for (int k = 0; k < kTickLists; ++k) {
      const std::uint32_t bit = 1u << static_cast<unsigned>(kTickHooks[k]);
      auto& list = ticks_[k];
      list.erase(std::remove_if(list.begin(), list.end(),
                                [bit](Script* s) { return s->removed_ || (s->unused_hooks_ & bit) != 0; }),
                 list.end());
    }
  }
  if (!order_dirty_) return;
  order_dirty_ = false;
  // Each list must lose its removed scripts before the objects that own them are freed, or it
  // would keep dangling pointers.
  sequencers_.erase(std::remove_if(sequencers_.begin(), sequencers_.end(), [](Script* s) { return s->removed_; }),
                    sequencers_.end());
  order_.erase(std::remove_if(order_.begin(), order_.end(), [](Script* s) { return s->removed_; }), order_.end());
  first_frame_.erase(std::remove_if(first_frame_.begin(), first_frame_.end(), [](Script* s) { return s->removed_; }),
                     first_frame_.end());
  build_queue_.erase(std::remove_if(build_queue_.begin(), build_queue_.end(), [](Script* s) { return s->removed_; }),
                     build_queue_.end());
  // Free the objects: detach the roots of destroyed trees from live parents,
  // then release the slots so every reference reads as absent.
  std::vector<Object*> dead;
  for (Object* o : objects_) {
    if (o->destroy_pending_) dead.push_back(o);
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](Object* o) { return o->destroy_pending_; }),
                 objects_.end());
  for (Object* o : dead) {
    // A dying parent needs no tidying. The parent's flag is read here, so this pass has to finish
    // before the next one frees anything.
    if (o->parent_ != nullptr && !o->parent_->destroy_pending_) {
      auto& siblings = o->parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
    }
  }
  for (Object* o : dead) {
    const std::uint32_t index = o->ref_.index_;
    Slot& slot = slots_[index];
    ++slot.generation;  // references read absent from here on, even during teardown
    table_.entries[index] = ObjectTable::Entry{nullptr, slot.generation};
    // Taken out of the slot before it is destroyed, and the index is offered for reuse only
    // afterwards, so an object created during teardown cannot land in this slot.
    std::unique_ptr<Object> doomed = std::move(slot.object);
    doomed.reset();
    free_slots_.push_back(index);
    --live_objects_;
  }
}

void Runtime::DestroyDue() {
  if (destroys_.empty()) return;
  std::vector<PendingDestroy> keep;
  std::vector<ObjectRef> due;
  for (const auto& d : destroys_) {
    if (d.due <= time_.time + kTimeEpsilon) due.push_back(d.ref);
    else keep.push_back(d);
  }
  // Swapped in before any hook runs: a Destroy called from a disable hook joins the new list and
  // is looked at next frame.
  destroys_.swap(keep);
  for (const ObjectRef& r : due) {
    // An object already gone resolves to null, and one already marked, say with its parent, is
    // left alone by DestroyTree.
    if (Object* o = Resolve(r)) DestroyTree(*o);
  }
}

void Runtime::UnloadScene() {
  // Systems hear of it first, while the scene's objects are still whole.
  for (auto& sys : systems_) sys->SceneUnloading();
  // Walks a copy, since disable hooks may create objects and so move the list's storage.
  for (Object* o : std::vector<Object*>(objects_)) {
    const Object* root = o;
    while (root->parent_ != nullptr) root = root->parent_;
    if (!root->keep_across_scenes_) DestroyTree(*o);
  }
  CompactOrder();
}

void Runtime::UnloadAll() {
  // Takes objects kept across scenes as well.
  for (Object* o : std::vector<Object*>(objects_)) DestroyTree(*o);
  CompactOrder();
}

// ---------------------------------------------------------------- templates and scenes

void Runtime::RegisterTemplate(std::string path, TemplateBuilder build) {
  // The path is copied here and moved only in the next statement, where it becomes the key.
  // Registering a path again replaces its template.
  ObjectTemplate t{path, std::move(build)};
  templates_[std::move(path)] = std::move(t);
}

const ObjectTemplate* Runtime::FindTemplate(std::string_view path) const {
  auto it = templates_.find(path);
  return it == templates_.end() ? nullptr : &it->second;
}

void Runtime::RegisterScene(std::string name, SceneBuilder build) { scenes_[std::move(name)] = std::move(build); }

bool Runtime::HasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

// The first request for a name creates a default material; later ones share that same object, so a
// change shows wherever it is used.
std::shared_ptr<Material> Runtime::SharedMaterial(std::string_view name) {
  auto it = materials_.find(name);
  if (it == materials_.end()) it = materials_.emplace(std::string(name), std::make_shared<Material>()).first;
  return it->second;
}

std::vector<std::string> Runtime::SceneNames() const {
  std::vector<std::string> names;
  for (const auto& [name, build] : scenes_) names.push_back(name);
  return names;
}

// Only notes the name; the change comes at the end of the frame. Of several requests in one frame
// the last wins.
bool Runtime::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    LogError("cannot load scene '{}': no scene of that name; '{}' goes on", name, active_scene_);
    return false;
  }
  pending_scene_ = std::string(name);
  return true;
}

// Changes scene at once and drops any waiting request. It frees objects on the spot, so it must
// not be called from a script's hook.
bool Runtime::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    LogError("cannot load scene '{}': no scene of that name", name);
    return false;
  }
  pending_scene_.reset();
  UnloadScene();
  return BuildScene(name);
}

bool Runtime::BuildScene(std::string_view name) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) return false;
  const SceneBuilder build = it->second;  // a builder may register scenes
  settings_->Flush();                     // a scene change writes what waits
  active_scene_ = std::string(name);
  scene_history_.push_back(active_scene_);
  BeginBuild();
  // A scene that fails keeps what was built so far, unlike a template, and still counts as loaded.
  try {
    build(*this);
  } catch (const std::exception& e) {
    ++caught_failures_;
    LogError("scene '{}' failed to build: {}", name, e.what());
  }
  // Creation hooks run here, ahead of the scene-loaded hooks below.
  EndBuild();
  // Scripts on objects kept from earlier scenes are told too; those attached during this loop are
  // not.
  const std::size_t n = order_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Script* s = order_[i];
    if (s->live()) Call(*s, Hook::SceneLoaded, [&] { s->OnSceneLoaded(active_scene_); });
  }
  return true;
}

// ---------------------------------------------------------------- frames

void Runtime::Frame() {
  // Asked to stop from outside: this frame is the last, as after the exit button.
  if (StopSignalled() && !quit_requested_) {
    LogInfo("stopping: signal {} received", StopSignal());
    quit_requested_ = true;
  }
  // The duration comes from the options, not from a clock, so a run advances equally on slow and
  // fast machines.
  time_.unscaled_frame_duration = options_.frame_time;
  time_.frame_duration = options_.frame_time * time_.time_scale;
  time_.unscaled_time += time_.unscaled_frame_duration;
  time_.time += time_.frame_duration;
  ++time_.frame;

  for (auto& sys : systems_) sys->BeforeFrame();  // input drivers report here
  input_.BeginFrame();
  ads_->Update();  // with this frame's touches: the close buttons, and the events due
  RunFirstFrames();

  // At scale 0 physics rests, while the frame, late and GUI hooks go on.
  if (time_.time_scale > 0.0f) {
    // Caps the backlog: a frame of 1 s leaves at most 0.25 s to catch up on, and the rest is
    // dropped.
    physics_accumulator_ = std::min(physics_accumulator_ + time_.frame_duration, 0.25);
    const float frame_duration = time_.frame_duration;
    // Runs whole steps and carries the remainder over. Were the step 0.02, then 0.05 gathered
    // would give two steps and leave 0.01.
    while (physics_accumulator_ + kTimeEpsilon >= GameTime::kPhysicsStep) {
      physics_accumulator_ -= GameTime::kPhysicsStep;
      // Tick hooks read the step as their frame duration; the real one is put back after the loop.
      time_.frame_duration = GameTime::kPhysicsStep;
      RunTicks(Hook::PhysicsTick);
      // Systems step after the scripts' ticks, so they work on what those ticks have just set.
      for (auto& sys : systems_) sys->PhysicsStep(GameTime::kPhysicsStep);
    }
    time_.frame_duration = frame_duration;
  }

  RunFirstFrames();  // objects made during the physics ticks
  RunTicks(Hook::Frame);
  ResumeSequences();
  RunTicks(Hook::LateTick);
  for (auto& sys : systems_) sys->Render();
  gui_.BeginFrame(input_.touches(), options_.screen_width, options_.screen_height);
  RunTicks(Hook::GuiPass);
  for (auto& sys : systems_) sys->EndFrame();

  // No hook loop is running any more, so marking and freeing cannot disturb one.
  DestroyDue();
  CompactOrder();
  if (pending_scene_) {
    const std::string next = *pending_scene_;
    // Cleared before the build, so a scene requested by the new scene's own hooks is kept for the
    // next frame.
    pending_scene_.reset();
    UnloadScene();
    BuildScene(next);
  }
}

void Runtime::RunFrames(int n) {
  for (int i = 0; i < n && !quit_requested_; ++i) Frame();
}

void Runtime::set_time_scale(float scale) { time_.time_scale = std::max(0.0f, scale); }

// ---------------------------------------------------------------- services

float Runtime::RandomRange(float a, float b) {
  // 24 random bits over [0, 1], both ends reachable, the same on every machine.
  const float u = static_cast<float>(rng_() >> 8) / 16777215.0f;
  // With u at 0.5, a range of 2 to 6 gives 4.
  return a + (b - a) * u;
}

int Runtime::RandomRangeInt(int a, int b) {
  // Both ends can come up, and their order does not matter.
  if (a > b) std::swap(a, b);
  // Worked out in 64 bits, as the full int range holds 2^32 values. For -2 to 3 the span is 6, the
  // remainder runs from 0 to 5, and the result from -2 to 3.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  const std::uint64_t r = (static_cast<std::uint64_t>(rng_()) << 32) | rng_();
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(r % span));
}

void Runtime::set_screen_size(int w, int h) {
  // A size of zero or less becomes 1.
  options_.screen_width = std::max(1, w);
  options_.screen_height = std::max(1, h);
}

void Runtime::OpenUrl(std::string_view url) {
  const bool web = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
  // The cast keeps bytes above 0x7F, as in UTF-8 text, from reading as negative and so as control
  // codes.
  const bool clean = std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (!web || !clean) {
    LogError("refusing to open '{}': only http and https addresses are opened", url);
    return;
  }
  // Noted even when the options keep the address from really being opened.
  opened_urls_.emplace_back(url);
  LogInfo("open web address {}", url);
  if (!options_.open_urls) return;
  // The address is one argument of the opener, never a shell command line.
  std::string program = options_.url_opener;
  // A copy, because argv needs writable, zero-terminated strings and a string_view promises
  // neither.
  std::string arg(url);
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // Looks the program up on PATH and returns the error code itself instead of setting errno.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    LogError("could not start '{}' to open {}", program, url);
    return;
  }
  // The opener forks off the browser and returns; reap it so no zombie stays.
  int status = 0;
  waitpid(pid, &status, 0);
}

bool Runtime::FileExists(std::string_view path) const {
  std::error_code ec;
  // The overload with an error code does not throw; a path that cannot be examined counts as
  // absent.
  return std::filesystem::exists(std::filesystem::path(std::string(path)), ec);
}

void Runtime::CaptureScreen(std::string_view file) {
  // The first system that accepts the request ends the search.
  for (auto& sys : systems_) {
    if (sys->CaptureScreen(file)) return;
  }
  if (options_.headless) {
    LogInfo("screen capture to '{}' requested; headless runs write no picture", file);
    return;
  }
  LogWarning("screen capture to '{}' requested; this build has no renderer yet", file);
}

void Runtime::AddSystem(std::unique_ptr<System> system) {
  // Listed before Attached runs, so the system can already be found from there. The order of
  // adding is the order in which Frame calls the systems.
  systems_.push_back(std::move(system));
  systems_.back()->Attached(*this);
}

// ---------------------------------------------------------------- moved objects

void Runtime::ListMoved(Object& o) {
  // The object remembers its place in the list, so UnlistMoved needs no search.
  o.moved_index_ = static_cast<int>(moved_.size());
  moved_.push_back(&o);
}

// The object must be listed. The last entry fills the gap: taking A out of A, B, C leaves C, B.
void Runtime::UnlistMoved(Object& o) {
  const auto i = static_cast<std::size_t>(o.moved_index_);
  moved_[i] = moved_.back();
  moved_[i]->moved_index_ = static_cast<int>(i);
  moved_.pop_back();
  // Has to come last: when the object is itself the final entry, the lines above write its old
  // index back.
  o.moved_index_ = -1;
}

void Runtime::TakeMovedObjects(std::vector<Object*>& out) {
  out.clear();
  // Hands over the whole list and keeps the caller's storage for the next round. With the indices
  // reset, an object that moves again can be listed anew.
  out.swap(moved_);
  for (Object* o : out) o->moved_index_ = -1;
}

}  // namespace rc
