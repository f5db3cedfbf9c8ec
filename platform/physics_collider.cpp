// Colliders: the shapes of boxes, spheres, triangle meshes and height fields.
// Meshes are Bullet's quantized triangle trees (btBvhTriangleMeshShape with
// quantized bounds): a ray or a car meets only the triangles near it.
// A box or sphere under a body (on its object or a descendant without a body
// of its own) is a part of that body's compound shape; everything else is a
// standalone Bullet collision object that follows its object: a static
// collider, or a trigger (no contact response, so it never pushes).
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "platform/physics_internal.h"

namespace rc {

Collider::Collider() = default;

// The world holds raw pointers to this Impl, so they must be dropped before the member is
// destroyed.
Collider::~Collider() {
  if (impl_ && impl_->world != nullptr) impl_->world->Forget(impl_.get());
}

// Creation only prepares the Impl; joining the world waits for OnEnable. Without a world impl_
// stays null, which turns every later hook into a no-op.
void Collider::OnCreate() {
  if (impl_) return;
  PhysicsWorld::Impl* w = phys::WorldOf(runtime());
  if (w == nullptr) {
    phys::ReportNoWorld(runtime(), *this);
    return;
  }
  impl_ = std::make_unique<Impl>();
  impl_->script = this;
  impl_->world = w;
  if (dynamic_cast<BoxCollider*>(this)) {
    impl_->type = Impl::Type::Box;
  } else if (dynamic_cast<SphereCollider*>(this)) {
    impl_->type = Impl::Type::Sphere;
  } else if (dynamic_cast<MeshCollider*>(this)) {
    impl_->type = Impl::Type::Mesh;
  } else if (dynamic_cast<HeightFieldCollider*>(this)) {
    impl_->type = Impl::Type::HeightField;
  } else {
    LogError("{} on '{}' is a bare Collider: use a box, sphere, mesh or height-field collider", script_name(),
             object().name());
    impl_->broken = true;
  }
  impl_->proxy.collider = impl_.get();
}

void Collider::OnEnable() {
  if (impl_ && impl_->world != nullptr) impl_->world->Add(impl_.get());
}

void Collider::OnDisable() {
  if (impl_ && impl_->world != nullptr) impl_->world->Remove(impl_.get());
}

// Only flags and queues, so several field edits before a flush cost one rebuild. Before OnCreate
// nothing is lost: a new Impl starts with changed set.
void Collider::MarkChanged() {
  if (!impl_) return;
  impl_->changed = true;
  if (impl_->world != nullptr) impl_->world->Queue(impl_.get());
}

// The offset was scaled in Build, so it is only rotated here. A centre of (0, 1, 0) at scale 2
// sits 2 above the origin of an unrotated object.
btTransform Collider::Impl::StandaloneTransform() const {
  Vec3 p;
  Quat q;
  script->object().GetWorldPose(p, q);
  return phys::MakeTransform(p + q * phys::ToVec(offset), q);
}

// Rebuilds from the current fields and built_scale, which the caller must set first. After a false
// return shape is null.
bool Collider::Impl::Build() {
  // The shape goes before the mesh because a triangle shape points into it.
  shape.reset();
  mesh.reset();
  offset = btVector3(0, 0, 0);
  // Leaves before broken is cleared, so a bare Collider stays broken.
  if (type == Type::None) return false;
  const Collider& s = *script;
  const Vec3 scale = built_scale;
  auto fail = [&](const std::string& why) {
    LogError("{} on '{}': {}; it has no shape until its fields change", s.script_name(), s.object().name(), why);
    broken = true;
    return false;
  };
  broken = false;
  switch (type) {
    case Type::None:
      return false;
    case Type::Box: {
      const auto& b = static_cast<const BoxCollider&>(s);
      // Negative sizes or scales count by magnitude, and flat boxes keep some thickness: size (2,
      // -1, 0) at scale 1 gives half extents (1, 0.5, 0.001).
      const Vec3 half = glm::max(glm::abs(b.size * scale) * 0.5f, Vec3(1e-3f));
      auto box = std::make_unique<btBoxShape>(phys::ToBt(half));
      // Bullet's box margin lies inside the half extents, so it must stay below the smallest one.
      // A half extent of 0.02 gets margin 0.01, leaving a core of 0.01 and the same outer size.
      const float smallest = std::min({half.x, half.y, half.z});
      if (smallest < 0.08f) box->setMargin(smallest * 0.5f);
      shape = std::move(box);
      offset = phys::ToBt(b.centre * scale);
      return true;
    }
    case Type::Sphere: {
      const auto& b = static_cast<const SphereCollider&>(s);
      // A sphere cannot stretch, so the largest scale axis wins: radius 0.5 at scale (1, 2, 1)
      // becomes 1.
      const float r = std::max(std::abs(b.radius) * std::max({scale.x, scale.y, scale.z}), 1e-3f);
      shape = std::make_unique<btSphereShape>(r);
      offset = phys::ToBt(b.centre * scale);
      return true;
    }
    case Type::Mesh: {
      const auto& m = static_cast<const MeshCollider&>(s);
      if (m.indices.empty() || m.indices.size() % 3 != 0) return fail("indices must be three per triangle");
      for (std::uint32_t i : m.indices) {
        // Bullet follows indices through raw pointers without a bounds check.
        if (i >= m.vertices.size()) return fail("an index is past the last vertex");
      }
      vertices.resize(m.vertices.size() * 3);
      for (std::size_t i = 0; i < m.vertices.size(); ++i) {
        // Scale is baked into the copied vertices, so a new scale needs a rebuild.
        const Vec3 v = m.vertices[i] * scale;
        vertices[3 * i] = v.x;
        vertices[3 * i + 1] = v.y;
        vertices[3 * i + 2] = v.z;
      }
      indices.assign(m.indices.begin(), m.indices.end());
      mesh = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(indices.size() / 3), indices.data(), static_cast<int>(3 * sizeof(int)),
          static_cast<int>(m.vertices.size()), vertices.data(), static_cast<int>(3 * sizeof(float)));
      shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true, true);
      return true;
    }
    case Type::HeightField: {
      const auto& h = static_cast<const HeightFieldCollider&>(s);
      if (h.columns < 2 || h.rows < 2) return fail("a height field needs at least 2 columns and 2 rows");
      // Widened before multiplying, so large grids cannot overflow int.
      if (h.heights.size() != static_cast<std::size_t>(h.columns) * static_cast<std::size_t>(h.rows)) {
        return fail("heights must hold rows * columns values");
      }
      // Written negated so that NaN is rejected too.
      if (!(h.cell_size > 0.0f)) return fail("cell_size must be above 0");
      heights = h.heights;
      // The range also gives the offset below: heights from 2 to 6 at scale 1 put the shape's
      // origin at 4.
      const auto [lo, hi] = std::minmax_element(heights.begin(), heights.end());
      const float min_h = *lo, max_h = *hi;
      auto field = std::make_unique<btHeightfieldTerrainShape>(h.columns, h.rows, heights.data(), 1.0f, min_h, max_h,
                                                               1, PHY_FLOAT, false);
      // Samples are one unit apart until scaled; 5 columns with cell_size 2 span -4 to 4 in x.
      field->setLocalScaling(btVector3(h.cell_size * scale.x, scale.y, h.cell_size * scale.z));
      field->buildAccelerator();
      shape = std::move(field);
      // Bullet centres the field between its lowest and highest sample.
      offset = btVector3(0, 0.5f * (min_h + max_h) * scale.y, 0);
      return true;
    }
  }
  return false;
}

// Zero for meshes, height fields and a null shape; RebuildCompound raises it to a tiny minimum
// before dividing.
double Collider::Impl::Volume() const {
  if (auto* box = dynamic_cast<const btBoxShape*>(shape.get())) {
    const btVector3 h = box->getHalfExtentsWithMargin();
    return 8.0 * h.x() * h.y() * h.z();
  }
  if (auto* sphere = dynamic_cast<const btSphereShape*>(shape.get())) {
    const double r = sphere->getRadius();
    return 4.18879020478639 * r * r * r;
  }
  return 0.0;
}

// From half extents the box formula is a third of the sum of the other two squares: (1, 2, 3)
// gives (13, 10, 5) / 3. RebuildCompound then turns this onto the body's axes and shifts it to the
// centre of mass.
btVector3 Collider::Impl::UnitInertia() const {
  if (auto* box = dynamic_cast<const btBoxShape*>(shape.get())) {
    const btVector3 h = box->getHalfExtentsWithMargin();
    const btVector3 h2 = h * h;
    return btVector3(h2.y() + h2.z(), h2.x() + h2.z(), h2.x() + h2.y()) / 3.0f;
  }
  if (auto* sphere = dynamic_cast<const btSphereShape*>(shape.get())) {
    const btScalar r = sphere->getRadius();
    return btVector3(1, 1, 1) * (0.4f * r * r);
  }
  return btVector3(0.1f, 0.1f, 0.1f);
}

}  // namespace rc
