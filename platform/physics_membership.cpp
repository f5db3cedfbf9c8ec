// What is in the world, and where: bodies and colliders join and leave with
// their scripts' hooks, and a flush (before every step and query) brings in
// what the runtime and the scripts told since the last one:
//   - the objects written since (Runtime::TakeMovedObjects) and their
//     descendants: a body there teleports, a static collider or trigger is
//     put where its object now is, a part of a body moved within its body
//     rebuilds the body's compound;
//   - colliders queued by their hooks or MarkChanged(): shapes rebuilt;
//   - membership: each collider belongs to the nearest body on its object or
//     above (a box or sphere becomes a part of its compound; anything else
//     stays a standalone collision object), settings applied to Bullet.
// Nothing is looked for: what was not told is as it was.
#include <algorithm>

#include "platform/log.h"
#include "platform/physics_internal.h"
#include "platform/runtime.h"

namespace rc {
namespace {

// Product of the local scales up to the root (rotations between ignored).
Vec3 LossyScale(const Object& o) {
  Vec3 s = glm::abs(o.local_scale());
  for (const Object* p = o.parent_object(); p != nullptr; p = p->parent_object()) s *= glm::abs(p->local_scale());
  return s;
}

}  // namespace

// ---------------------------------------------------------------- registration

void PhysicsWorld::Impl::Add(RigidBody::Impl* b) {
  if (std::find(bodies.begin(), bodies.end(), b) == bodies.end()) bodies.push_back(b);
  b->wanted = true;
  topology_dirty = true;
}

void PhysicsWorld::Impl::Remove(RigidBody::Impl* b) {
  b->wanted = false;
  RemoveBodyFromWorld(b, true);
  topology_dirty = true;
}

void PhysicsWorld::Impl::Forget(RigidBody::Impl* b) {
  Remove(b);
  for (Collider::Impl* c : b->parts) {
    c->owner = nullptr;
    c->child = -1;
  }
  b->parts.clear();
  bodies.erase(std::remove(bodies.begin(), bodies.end(), b), bodies.end());
}

void PhysicsWorld::Impl::Add(Collider::Impl* c) {
  if (std::find(colliders.begin(), colliders.end(), c) == colliders.end()) colliders.push_back(c);
  c->wanted = true;
  c->changed = true;
  Queue(c);
  topology_dirty = true;
}

void PhysicsWorld::Impl::Queue(Collider::Impl* c) {
  if (c->queued) return;
  c->queued = true;
  queued.push_back(c);
}

void PhysicsWorld::Impl::Remove(Collider::Impl* c) {
  c->wanted = false;
  RemoveStandalone(c, true);
  if (c->owner != nullptr) c->owner->shape_dirty = true;  // its compound still points at the shape until rebuilt
  topology_dirty = true;
}

void PhysicsWorld::Impl::Forget(Collider::Impl* c) {
  Remove(c);
  if (c->owner != nullptr) {
    auto& parts = c->owner->parts;
    // The compound keeps using the shape until the next flush rebuilds it.
    parts.erase(std::remove(parts.begin(), parts.end(), c), parts.end());
    c->owner->shape_dirty = true;
    c->owner = nullptr;
  }
  if (c->shape) graveyard.push_back(std::move(c->shape));
  colliders.erase(std::remove(colliders.begin(), colliders.end(), c), colliders.end());
  if (c->queued) queued.erase(std::remove(queued.begin(), queued.end(), c), queued.end());
  c->queued = false;
}

void PhysicsWorld::Impl::Add(Wheel* w) {
  if (std::find(wheels.begin(), wheels.end(), w) == wheels.end()) wheels.push_back(w);
}

void PhysicsWorld::Impl::Forget(Wheel* w) { wheels.erase(std::remove(wheels.begin(), wheels.end(), w), wheels.end()); }

// Scripts created before the world was added: their creation hooks found no
// world. Give them what they would have had.
void PhysicsWorld::Impl::Adopt() {
  adopted = true;
  if (runtime == nullptr) return;
  for (ObjectRef ref : runtime->AllObjects()) {
    Object* o = ref.get();
    if (o == nullptr) continue;
    for (const auto& sp : o->scripts()) {
      Script* s = sp.get();
      if (!s->live()) continue;
      if (auto* rb = dynamic_cast<RigidBody*>(s)) {
        if (rb->impl() == nullptr) {
          rb->OnCreate();
          rb->OnEnable();
        }
      } else if (auto* c = dynamic_cast<Collider*>(s)) {
        if (c->impl() == nullptr) {
          c->OnCreate();
          c->OnEnable();
        }
      } else if (auto* w = dynamic_cast<Wheel*>(s)) {
        if (!w->impl_ || w->impl_->world == nullptr) w->OnCreate();
      }
    }
  }
}

// ---------------------------------------------------------------- flush

void PhysicsWorld::Impl::Flush() {
  if (!adopted) Adopt();
  TakeMoves();
  for (std::size_t i = 0; i < queued.size(); ++i) {
    Collider::Impl* c = queued[i];
    c->queued = false;
    if (c->wanted) RefreshCollider(c);
  }
  queued.clear();
  if (topology_dirty) RebuildTopology();
  // Shapes and membership now; the other settings of every body at each step.
  for (RigidBody::Impl* b : bodies) {
    if (b->wanted && (b->shape_dirty || !b->in_world)) RefreshBody(b);
  }
  for (RigidBody::Impl* b : bodies) {
    if (b->teleport) Teleport(b);
  }
  if (filters_dirty) RefilterAll();
  graveyard.clear();
}

void PhysicsWorld::Impl::TakeMoves() {
  if (runtime == nullptr) return;
  runtime->TakeMovedObjects(moved);
  for (Object* o : moved) Visit(*o, nullptr);
  moved.clear();
}

// `carrier`: the nearest body met on the way down from the moved object. A
// part of that body moved with it; a part of a body above the moved object
// moved within its body.
void PhysicsWorld::Impl::Visit(Object& o, const RigidBody::Impl* carrier) {
  for (const auto& sp : o.scripts()) {
    if (auto* rb = dynamic_cast<RigidBody*>(sp.get())) {
      RigidBody::Impl* b = rb->impl();
      if (b != nullptr && b->world == this && b->wanted) {
        b->teleport = true;
        carrier = b;
      }
    }
  }
  for (const auto& sp : o.scripts()) {
    if (auto* col = dynamic_cast<Collider*>(sp.get())) {
      Collider::Impl* c = col->impl();
      if (c == nullptr || c->world != this || !c->wanted) continue;
      if (c->owner != nullptr && c->owner != carrier) c->owner->shape_dirty = true;
      c->moved = true;  // and its scale is checked
      Queue(c);
    }
  }
  for (int i = 0; i < o.child_count(); ++i) {
    if (Object* child = o.child(i).get()) Visit(*child, carrier);
  }
}

void PhysicsWorld::Impl::RefreshCollider(Collider::Impl* c) {
  Collider& s = *c->script;
  Object& o = s.object();
  const Vec3 scale = LossyScale(o);
  if (c->changed || scale != c->built_scale) {
    c->changed = false;
    c->built_scale = scale;
    if (c->shape) graveyard.push_back(std::move(c->shape));
    const bool was_in = c->in_world;
    RemoveStandalone(c, false);
    c->Build();
    if (was_in && c->shape) AddStandalone(c);
    if (c->owner != nullptr) c->owner->shape_dirty = true;
    topology_dirty = true;  // the kind or the owner may change with the fields
  } else if (c->moved && c->in_world) {
    if (o.layer() != c->layer) {
      RemoveStandalone(c, true);
      AddStandalone(c);
    } else {
      c->standalone->setWorldTransform(c->StandaloneTransform());
      world->updateSingleAabb(c->standalone.get());
    }
  }
  c->moved = false;
  if (c->standalone) {
    c->standalone->setFriction(s.friction);
    c->standalone->setRestitution(s.bounciness);
  }
}

void PhysicsWorld::Impl::RebuildTopology() {
  topology_dirty = false;
  std::vector<std::vector<Collider::Impl*>> parts(bodies.size());
  auto index_of = [this](RigidBody::Impl* b) {
    return static_cast<std::size_t>(std::find(bodies.begin(), bodies.end(), b) - bodies.begin());
  };
  // Each collider's body: the nearest object up its chain that carries a
  // wanted body. With one such body per object (as always) the chain is
  // matched against their objects, not searched script by script.
  std::vector<std::pair<const Object*, RigidBody::Impl*>> carriers;
  bool one_each = true;
  for (RigidBody::Impl* b : bodies) {
    if (!b->wanted) continue;
    const Object* o = &b->script->object();
    for (const auto& [other, _] : carriers) one_each = one_each && other != o;
    carriers.emplace_back(o, b);
  }
  auto body_of = [&](Object& o) -> RigidBody::Impl* {
    if (!one_each) {
      RigidBody* rb = phys::FindBody(o);
      return rb != nullptr ? rb->impl() : nullptr;
    }
    for (const Object* p = &o; p != nullptr; p = p->parent_object()) {
      for (const auto& [carrier, b] : carriers) {
        if (carrier == p) return b;
      }
    }
    return nullptr;
  };
  for (Collider::Impl* c : colliders) {
    if (!c->wanted || !c->shape) {
      RemoveStandalone(c, true);
      if (c->owner != nullptr) c->owner->shape_dirty = true;
      c->owner = nullptr;
      continue;
    }
    Collider& s = *c->script;
    RigidBody::Impl* body = body_of(s.object());
    if (body != nullptr && c->solid_part() && !s.is_trigger) {
      RemoveStandalone(c, true);
      c->owner = body;
      parts[index_of(body)].push_back(c);
      continue;
    }
    if (c->owner != nullptr) c->owner->shape_dirty = true;
    c->owner = nullptr;
    c->child = -1;
    if (body != nullptr && !c->solid_part() && !s.is_trigger && !c->warned_static) {
      c->warned_static = true;
      LogWarning("{} on '{}' is static: a body cannot carry it, so it stays where its object is", s.script_name(),
                 s.object().name());
    }
    phys::Kind kind = s.is_trigger ? (body != nullptr ? phys::Kind::MovingTrigger : phys::Kind::StaticTrigger)
                                   : phys::Kind::StaticSolid;
    if (c->in_world && (c->proxy.kind != kind || c->proxy.body != body)) RemoveStandalone(c, true);
    c->proxy.kind = kind;
    c->proxy.body = body;
    c->proxy.collider = c;
    AddStandalone(c);
  }
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    RigidBody::Impl* b = bodies[i];
    if (parts[i] != b->parts) {
      b->parts = std::move(parts[i]);
      b->shape_dirty = true;
    }
  }
}

void PhysicsWorld::Impl::RefreshBody(RigidBody::Impl* b) {
  RigidBody& s = *b->script;
  if (b->shape_dirty) RebuildCompound(b);
  const float mass = std::max(s.mass, 1e-4f);
  const int kinematic = s.kinematic ? 1 : 0;
  if (kinematic != b->applied_kinematic) {
    RemoveBodyFromWorld(b, false);
    ApplyMass(b);
  } else if (mass != b->applied_mass) {
    ApplyMass(b);
  }
  if (!b->in_world) AddBodyToWorld(b);
  const int grav = s.use_gravity ? 1 : 0;
  if (grav != b->applied_gravity) {
    b->applied_gravity = grav;
    b->body->setGravity(grav != 0 && !s.kinematic ? gravity : btVector3(0, 0, 0));
    b->body->activate(true);
  }
  // Material: the mean over the parts.
  if (!b->parts.empty()) {
    float f = 0.0f, r = 0.0f;
    for (const Collider::Impl* c : b->parts) {
      f += c->script->friction;
      r += c->script->bounciness;
    }
    const float n = static_cast<float>(b->parts.size());
    b->body->setFriction(f / n);
    b->body->setRestitution(r / n);
  }
}

// ---------------------------------------------------------------- Bullet membership

void PhysicsWorld::Impl::AddBodyToWorld(RigidBody::Impl* b) {
  if (b->in_world || !b->body) return;
  Object& o = b->script->object();
  Vec3 p;
  Quat q;
  o.GetWorldPose(p, q);
  const btTransform t = b->BodyTransform(p, q);
  b->body->setWorldTransform(t);
  b->body->setInterpolationWorldTransform(t);
  b->teleport = false;
  b->layer = o.layer();
  world->addRigidBody(b->body.get(), Group(b->layer), Mask(b->layer));
  b->in_world = true;
  b->body->setGravity(b->script->use_gravity && !b->script->kinematic ? gravity : btVector3(0, 0, 0));
  b->applied_gravity = b->script->use_gravity ? 1 : 0;
  b->body->forceActivationState(b->script->kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
  b->body->activate(true);
}

void PhysicsWorld::Impl::RemoveBodyFromWorld(RigidBody::Impl* b, bool forget_pairs) {
  if (!b->in_world) return;
  world->removeRigidBody(b->body.get());
  b->in_world = false;
  if (forget_pairs) ForgetPairs(b->body.get());
}

void PhysicsWorld::Impl::AddStandalone(Collider::Impl* c) {
  if (c->in_world || !c->shape) return;
  if (!c->standalone) c->standalone = std::make_unique<btCollisionObject>();
  btCollisionObject& co = *c->standalone;
  co.setCollisionShape(c->shape.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (c->script->is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  co.setCollisionFlags(flags);
  co.setUserPointer(&c->proxy);
  co.setFriction(c->script->friction);
  co.setRestitution(c->script->bounciness);
  co.setWorldTransform(c->StandaloneTransform());
  c->layer = c->script->object().layer();
  world->addCollisionObject(&co, Group(c->layer), Mask(c->layer));
  const bool follows = c->proxy.body != nullptr;
  // Bullet refreshes the bounds of active objects only: a static piece sleeps
  // (its bounds are set when it moves); one riding on a body follows it
  // every step.
  co.forceActivationState(follows ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  if (follows) followers.push_back(c);
  c->in_world = true;
}

void PhysicsWorld::Impl::RemoveStandalone(Collider::Impl* c, bool forget_pairs) {
  if (!c->in_world) return;
  world->removeCollisionObject(c->standalone.get());
  c->in_world = false;
  followers.erase(std::remove(followers.begin(), followers.end(), c), followers.end());
  if (forget_pairs) ForgetPairs(c->standalone.get());
}

void PhysicsWorld::Impl::ForgetPairs(const btCollisionObject* o) {
  touching.erase(std::remove_if(touching.begin(), touching.end(), [o](const Pair& p) { return p.a == o || p.b == o; }),
                 touching.end());
}

// Layer masks changed: every object goes out and in again with its new filter.
void PhysicsWorld::Impl::RefilterAll() {
  filters_dirty = false;
  for (RigidBody::Impl* b : bodies) {
    if (!b->in_world) continue;
    RemoveBodyFromWorld(b, true);
    AddBodyToWorld(b);
  }
  for (Collider::Impl* c : colliders) {
    if (!c->in_world) continue;
    RemoveStandalone(c, true);
    AddStandalone(c);
  }
}

}  // namespace rc
