/*
 * Keeps an object's place in the hierarchy, its transform, its active state and its scripts. Only
 * the local pose is stored; world values are worked out through the parent chain on each read, and
 * world setters convert back to local before storing. Changes to the pose end in Written, while
 * activation changes and new scripts are passed to the runtime. Parents and children are linked by
 * raw pointers in both directions, which SetParent updates together.
 */
#include "platform/object.h"

#include <algorithm>

#include "platform/runtime.h"

namespace rc {

Object::Object(Runtime* rt, ObjectRef ref, std::string name)
    : runtime_(rt), ref_(ref), name_(std::move(name)) {}

Object::~Object() {
  // A listed object must leave the runtime's list before its memory goes.
  if (moved_index_ >= 0) runtime_->UnlistMoved(*this);
}

void Object::ListMoved() { runtime_->ListMoved(*this); }

void Object::set_layer(int layer) {
  layer_ = std::clamp(layer, 0, 31);
  Written();
}

void Object::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  // A root counts as having an active parent.
  RefreshActive(parent_ == nullptr || parent_->active_in_hierarchy_);
}

void Object::RefreshActive(bool parent_active) {
  const bool now = active_self_ && parent_active;
  const bool changed = now != active_in_hierarchy_;
  active_in_hierarchy_ = now;
  // Children first turn on after their parent, and turn off before it.
  if (changed && !now) {
    // Looping over a copy keeps the iteration valid if children_ changes during the calls.
    for (Object* c : std::vector<Object*>(children_)) c->RefreshActive(now);
    runtime_->ActivationChanged(*this, now);
    return;
  }
  // Called only on a real change: a child that is itself switched off stays off and causes no call
  // when its parent turns on.
  if (changed) runtime_->ActivationChanged(*this, now);
  for (Object* c : std::vector<Object*>(children_)) c->RefreshActive(now);
}

ObjectRef Object::parent() const { return parent_ ? parent_->ref_ : ObjectRef(); }

void Object::SetParent(Object* parent, bool keep_world) {
  if (parent == parent_) return;
  for (Object* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // The world pose depends on the old parent, so it is read before the links change. Scale is not
  // carried over.
  const Vec3 world_pos = position();
  const Quat world_rot = rotation();
  if (parent_ != nullptr) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  Written();
  if (keep_world) SetPositionAndRotation(world_pos, world_rot);
  // Done last, so that the runtime hears of an activation change with the new parent and pose
  // already in place.
  RefreshActive(parent_ == nullptr || parent_->active_in_hierarchy_);
}

ObjectRef Object::child(int i) const {
  if (i < 0 || i >= child_count()) return {};
  return children_[static_cast<std::size_t>(i)]->ref_;
}

ObjectRef Object::FindChild(std::string_view name) const {
  for (const Object* c : children_) {
    if (c->name_ == name) return c->ref_;
  }
  return {};
}

ObjectRef Object::FindDescendant(std::string_view name) const {
  for (const Object* c : children_) {
    if (c->name_ == name) return c->ref_;
    // Depth first: a child's whole subtree is searched before its next sibling, so a deep match
    // can win over a later direct child.
    if (auto r = c->FindDescendant(name)) return r;
  }
  return {};
}

// Points are carried up the chain in a loop, in the order recursion would.
Vec3 Object::ParentTransformPoint(const Vec3& p) const {
  Vec3 v = p;
  for (const Object* o = parent_; o != nullptr; o = o->parent_) {
    // Scale, then rotation, then translation: under an unrotated parent at (10, 0, 0) with scale
    // 2, (1, 0, 0) becomes (12, 0, 0).
    v = o->local_position_ + o->local_rotation_ * (o->local_scale_ * v);
  }
  return v;
}

Quat Object::ParentRotation() const { return parent_ ? parent_->rotation() : Quat(1, 0, 0, 0); }

Vec3 Object::position() const { return ParentTransformPoint(local_position_); }

void Object::set_position(const Vec3& p) {
  local_position_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Written();
}

Quat Object::rotation() const { return ParentRotation() * local_rotation_; }

void Object::set_rotation(const Quat& q) {
  // Normalising stops rounding errors from building up over repeated writes.
  local_rotation_ = glm::normalize(glm::inverse(ParentRotation()) * q);
  Written();
}

void Object::GetWorldPose(Vec3& position, Quat& rotation) const {
  for (const Object* o = parent_; o != nullptr; o = o->parent_) {
    // The object's own scale does not matter here, since it moves neither its position nor its
    // rotation.
    if (o->local_scale_ != Vec3(1.0f)) {  // a scaled parent: points go up the chain one by one
      position = this->position();
      rotation = this->rotation();
      return;
    }
  }
  GetUnscaledPose(position, rotation);
}

void Object::GetUnscaledPose(Vec3& position, Quat& rotation) const {
  if (parent_ == nullptr) {
    position = local_position_;
    rotation = Quat(1, 0, 0, 0) * local_rotation_;  // as rotation() computes it, to the bit
    return;
  }
  Vec3 p;
  Quat q;
  // Recursion reaches the root first, then each level adds its local pose on the way back, giving
  // position and rotation in one pass.
  parent_->GetUnscaledPose(p, q);
  position = p + q * local_position_;
  rotation = q * local_rotation_;
}

void Object::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  set_position(p);
  set_rotation(q);
}

void Object::LookAt(const Vec3& target, const Vec3& up) {
  const Vec3 dir = target - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(dir) < 1e-6f) return;
  set_rotation(LookRotation(dir, up));
}

Vec3 Object::TransformPoint(const Vec3& local) const {
  return ParentTransformPoint(local_position_ + local_rotation_ * (local_scale_ * local));
}

Vec3 Object::InverseTransformPoint(const Vec3& world) const {
  // Undoes TransformPoint from the outermost parent inward, and at each level in reverse order:
  // translation, rotation, scale.
  const Vec3 in_parent = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::inverse(local_rotation_) * (in_parent - local_position_);
  // An axis scaled to zero cannot be inverted and yields 0 instead of infinity or NaN.
  auto safe_div = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
  return Vec3(safe_div(unrotated.x, local_scale_.x), safe_div(unrotated.y, local_scale_.y),
              safe_div(unrotated.z, local_scale_.z));
}

// Scale and position are left out, so the vector keeps its length.
Vec3 Object::TransformDirection(const Vec3& local) const { return rotation() * local; }

Vec3 Object::InverseTransformDirection(const Vec3& world) const {
  return glm::inverse(rotation()) * world;
}

void Object::Attach(std::unique_ptr<Script> script) {
  // Set before the runtime is told, so the script already knows its object; ownership then moves
  // into scripts_.
  script->object_ = this;
  scripts_.push_back(std::move(script));
  runtime_->ScriptAttached(*scripts_.back());
}

}  // namespace rc
