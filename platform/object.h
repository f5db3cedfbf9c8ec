#pragma once
// Objects: named, tagged nodes of a scene with a transform, a parent and
// children, and the scripts attached to them. Objects are owned by the
// runtime; hold them through ObjectRef, never by raw pointer across frames.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/script.h"

namespace rc {

class Runtime;

class Object {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  ObjectRef ref() const { return ref_; }
  Runtime& runtime() const { return *runtime_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void set_layer(int layer);  // 0..31; counts as a move (see Runtime::TakeMovedObjects)

  // Active flags: its own, and its own together with all its ancestors'.
  bool active_self() const { return active_self_; }
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  void SetActive(bool active);
  bool being_destroyed() const { return destroy_pending_; }

  // Hierarchy
  ObjectRef parent() const;
  // The parent without a reference lookup, for walks within one call.
  const Object* parent_object() const { return parent_; }
  // keep_world: the world pose stays as it was (else the local pose stays).
  void SetParent(Object* parent, bool keep_world = true);
  int child_count() const { return static_cast<int>(children_.size()); }
  ObjectRef child(int i) const;
  // The first direct child with this name (absent when none).
  ObjectRef FindChild(std::string_view name) const;
  // The first descendant with this name, depth first.
  ObjectRef FindDescendant(std::string_view name) const;

  // Transform, local to the parent. Every write (and a new parent) lists
  // the object with its runtime as moved: see Runtime::TakeMovedObjects.
  const Vec3& local_position() const { return local_position_; }
  void set_local_position(const Vec3& p) {
    local_position_ = p;
    Written();
  }
  const Quat& local_rotation() const { return local_rotation_; }
  void set_local_rotation(const Quat& q) {
    local_rotation_ = glm::normalize(q);
    Written();
  }
  const Vec3& local_scale() const { return local_scale_; }
  void set_local_scale(const Vec3& s) {
    local_scale_ = s;
    Written();
  }
  Vec3 local_euler_angles() const { return QuatToEuler(local_rotation_); }
  void set_local_euler_angles(const Vec3& deg) {
    local_rotation_ = EulerToQuat(deg);
    Written();
  }
  // Transform in the world.
  Vec3 position() const;
  void set_position(const Vec3& p);
  Quat rotation() const;
  void set_rotation(const Quat& q);
  Vec3 euler_angles() const { return QuatToEuler(rotation()); }
  void set_euler_angles(const Vec3& deg) { set_rotation(EulerToQuat(deg)); }
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  // position() and rotation() in one walk up the parents.
  void GetWorldPose(Vec3& position, Quat& rotation) const;

  Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
  Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
  Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

  // Turns +z toward the target point, +y as close to `up` as possible.
  void LookAt(const Vec3& target, const Vec3& up = Vec3(0, 1, 0));
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const;        // rotation only
  Vec3 InverseTransformDirection(const Vec3& world) const;  // rotation only

  // Scripts
  template <typename T, typename... Args>
  T& AddScript(Args&&... args) {
    static_assert(std::is_base_of_v<Script, T>);
    auto script = std::make_unique<T>(std::forward<Args>(args)...);
    T& s = *script;
    Attach(std::move(script));
    return s;
  }
  // The first script of type T (or derived) on this object; absent if none.
  template <typename T>
  ScriptRef<T> GetScript() const {
    for (const auto& s : scripts_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return ScriptRef<T>(ref_, t);
    }
    return {};
  }
  // The first script of type T on this object or its descendants.
  template <typename T>
  ScriptRef<T> GetScriptInChildren() const {
    if (auto s = GetScript<T>()) return s;
    for (const Object* c : children_) {
      if (auto s = c->GetScriptInChildren<T>()) return s;
    }
    return {};
  }
  const std::vector<std::unique_ptr<Script>>& scripts() const { return scripts_; }

 private:
  friend class Runtime;
  friend class Script;
  Object(Runtime* rt, ObjectRef ref, std::string name);
  void Attach(std::unique_ptr<Script> script);
  void RefreshActive(bool parent_active);
  Vec3 ParentTransformPoint(const Vec3& p) const;
  void Written() {
    if (moved_index_ < 0) ListMoved();
  }
  void ListMoved();
  void GetUnscaledPose(Vec3& position, Quat& rotation) const;  // no parent is scaled
  Quat ParentRotation() const;

  Runtime* runtime_;
  ObjectRef ref_;
  std::string name_;
  std::string tag_ = "Untagged";
  int moved_index_ = -1;  // in the runtime's list of moved objects, -1 when not listed
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool keep_across_scenes_ = false;
  bool destroy_pending_ = false;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  Vec3 local_position_{0.0f};
  Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  Vec3 local_scale_{1.0f};
  std::vector<std::unique_ptr<Script>> scripts_;
};

}  // namespace rc
