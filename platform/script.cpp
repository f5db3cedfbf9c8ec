/*
 * Implements a script's default tick hooks, enabled state and timed sequences, relying on the
 * owning object's runtime for scheduling. A started sequence is stored in the script, which is
 * listed with the runtime, then resumed at once. Stopping only flags sequences, and the destructor
 * destroys the handles still held.
 */
#include "platform/script.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/object.h"
#include "platform/runtime.h"

namespace rc {

const char* HookName(Hook h) {
  switch (h) {
    case Hook::Create: return "OnCreate";
    case Hook::Enable: return "OnEnable";
    case Hook::Disable: return "OnDisable";
    case Hook::FirstFrame: return "OnFirstFrame";
    case Hook::PhysicsTick: return "OnPhysicsTick";
    case Hook::Frame: return "OnFrame";
    case Hook::LateTick: return "OnLateTick";
    case Hook::GuiPass: return "OnGuiPass";
    case Hook::TriggerEntry: return "OnTriggerEntry";
    case Hook::CollisionEntry: return "OnCollisionEntry";
    case Hook::SceneLoaded: return "OnSceneLoaded";
    case Hook::Sequence: return "timed sequence";
    case Hook::Count: break;
  }
  return "?";
}

// Reached from the base tick hooks, so a class without an override records that here; the dirty
// flag tells the runtime its tick lists are stale.
void Script::MarkUnused(Hook hook) {
  unused_hooks_ |= 1u << static_cast<unsigned>(hook);
  if (object_ != nullptr) object_->runtime().ticks_dirty_ = true;
}

void Script::OnPhysicsTick() { MarkUnused(Hook::PhysicsTick); }
void Script::OnFrame() { MarkUnused(Hook::Frame); }
void Script::OnLateTick() { MarkUnused(Hook::LateTick); }
void Script::OnGuiPass() { MarkUnused(Hook::GuiPass); }

Script::~Script() {
  for (auto& slot : sequences_) {
    if (slot.handle) slot.handle.destroy();
  }
}

ObjectRef Script::object_ref() const { return object_->ref(); }
Runtime& Script::runtime() const { return object_->runtime(); }

bool Script::live() const {
  return enabled_ && created_ && !removed_ && object_ != nullptr && object_->active_in_hierarchy();
}

void Script::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (object_ != nullptr) object_->runtime().ScriptEnabledChanged(*this);
}

void Script::StartSequence(Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  // The released handle is now owned here, so it must be stored or destroyed.
  if (!h) return;
  if (object_ == nullptr || !object_->active_in_hierarchy() || object_->being_destroyed()) {
    // Nothing runs on an object that is off or on its way out.
    h.destroy();
    return;
  }
  sequences_.push_back(SequenceSlot{h, false});
  if (!in_sequence_list_) {
    in_sequence_list_ = true;
    object_->runtime().sequencers_.push_back(this);
  }
  // Passes an index because the sequence may start another, and growing the vector would
  // invalidate a reference; with two slots already held, this is 2.
  object_->runtime().ResumeSequence(*this, sequences_.size() - 1);
}

void Script::StopAllSequences() {
  // Handles stay intact, since a sequence may call this from its own body and destroying a
  // coroutine that is not suspended is undefined.
  for (auto& slot : sequences_) slot.stopped = true;
}

int Script::running_sequences() const {
  int n = 0;
  for (const auto& slot : sequences_) n += (slot.handle && !slot.stopped && !slot.handle.done()) ? 1 : 0;
  return n;
}

std::string Script::script_name() const {
  const char* mangled = typeid(*this).name();
  int status = 0;
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
  // The demangler allocates with malloc, and free accepts the null of a failure.
  std::free(demangled);
  // rc::ScreenLabel becomes ScreenLabel.
  if (name.rfind("rc::", 0) == 0) name = name.substr(4);
  return name;
}

}  // namespace rc
