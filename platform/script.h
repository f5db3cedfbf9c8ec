#pragma once
// Scripts: behaviour attached to an object. The runtime calls the hooks:
//
//   OnCreate      once, when the object is first active (all of a scene's
//                 objects get it before any first-frame hook)
//   OnEnable      after OnCreate and whenever the script or object turns on
//   OnDisable     when the script or object turns off, and before destruction
//   OnFirstFrame  once, before the script's first frame tick
//   OnPhysicsTick every fixed physics step (0.02 s of scaled time)
//   OnFrame       every frame
//   OnLateTick    every frame, after all frame ticks and timed sequences
//   OnGuiPass     every frame, when the immediate GUI is drawn
//   OnTriggerEntry / OnCollisionEntry  after the physics step that found them
//   OnSceneLoaded after a scene has been built, on every live script
//
// Disabled scripts and inactive objects get no ticks. A hook that throws (an
// absent reference, say) is stopped there; the failure is logged once per
// script and hook and the frame goes on.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/sequence.h"

namespace rc {

class Object;
class Runtime;

struct TriggerEntry {
  ObjectRef other;  // the object whose collider entered
};

struct CollisionEntry {
  ObjectRef other;
  Vec3 relative_velocity{0};  // velocity of this body relative to the other, m/s
  Vec3 point{0};
  Vec3 normal{0};
};

enum class Hook : std::uint8_t {
  Create, Enable, Disable, FirstFrame, PhysicsTick, Frame, LateTick, GuiPass,
  TriggerEntry, CollisionEntry, SceneLoaded, Sequence, Count
};
const char* HookName(Hook h);

class Script {
 public:
  virtual ~Script();

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  // The runtime stops calling a tick hook that a script does not override:
  // these defaults mark themselves unused. An override should not call them.
  virtual void OnPhysicsTick();
  virtual void OnFrame();
  virtual void OnLateTick();
  virtual void OnGuiPass();
  virtual void OnTriggerEntry(const TriggerEntry&) {}
  virtual void OnCollisionEntry(const CollisionEntry&) {}
  virtual void OnSceneLoaded(const std::string& /*scene*/) {}

  Object& object() const { return *object_; }
  ObjectRef object_ref() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled);
  // Enabled, created, and on an object that is active in the hierarchy.
  bool live() const;

  // Starts a timed sequence owned by this script; it runs at once up to its
  // first co_await.
  void StartSequence(Sequence sequence);
  void StopAllSequences();
  int running_sequences() const;

  // A readable type name for the log.
  std::string script_name() const;

 private:
  friend class Runtime;
  friend class Object;
  struct SequenceSlot {
    Sequence::Handle handle;
    bool stopped = false;
  };

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool pending_first_frame_ = false;
  bool removed_ = false;
  std::uint32_t failed_hooks_ = 0;  // bit per Hook already logged
  std::uint32_t unused_hooks_ = 0;  // bit per tick Hook not overridden
  bool in_sequence_list_ = false;
  void MarkUnused(Hook hook);
  std::vector<SequenceSlot> sequences_;
};

}  // namespace rc
