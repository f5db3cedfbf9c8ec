// The grid of static scenery that ray queries walk (see RayIndex in
// physics_internal.h).
#include <algorithm>
#include <cmath>

#include "platform/physics_internal.h"

namespace rc::phys {
namespace {

constexpr float kCell = 3.0f;           // metres: few track triangles per cell, a grid of a few hundred kB
constexpr float kBigExtent = 64.0f;     // a box or sphere wider than this is tested by every ray
constexpr int kPendingLimit = 16;       // loose pieces before a rebuild
constexpr std::size_t kMaxCells = 1u << 20;

// The column of x among n cells of `size` from `origin`, clamped to the grid
// (what clamp(floor(...)) gives, without a library call per ray; NaN: 0).
int CellOf(float x, float origin, float size, int n) {
  const float c = (x - origin) / size;
  if (!(c >= 0.0f)) return 0;
  if (c >= static_cast<float>(n)) return n - 1;
  return static_cast<int>(c);  // truncation is floor from 0 on
}

struct Count : public btTriangleCallback {
  std::size_t triangles = 0;
  void processTriangle(btVector3* /*t*/, int /*part*/, int /*index*/) override { ++triangles; }
};

bool IsMesh(int type) { return type == TRIANGLE_MESH_SHAPE_PROXYTYPE || type == SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE; }

struct Gather : public btTriangleCallback {
  btTransform transform;
  std::vector<btVector3> corners;
  std::vector<int> indices;
  void processTriangle(btVector3* t, int /*part*/, int index) override {
    for (int k = 0; k < 3; ++k) corners.push_back(transform * t[k]);
    indices.push_back(index);
  }
};

}  // namespace

void RayIndex::Added(Collider::Impl* c) {
  if (c->script->is_trigger || !c->standalone || c->ray_slot >= 0 || c->ray_loose) return;
  c->ray_loose = true;
  loose_.push_back(c);
  if (c->ray_moves < 2) ++pending_;
}

void RayIndex::Removed(Collider::Impl* c) {
  if (c->ray_slot >= 0) {
    slots_[static_cast<std::size_t>(c->ray_slot)].alive = false;
    members_[static_cast<std::size_t>(c->ray_slot)] = nullptr;
    c->ray_slot = -1;
  }
  if (c->ray_loose) {
    c->ray_loose = false;
    loose_.erase(std::find(loose_.begin(), loose_.end(), c));
    if (c->ray_moves < 2) --pending_;
  }
}

void RayIndex::Moved(Collider::Impl* c) {
  const bool listed = c->ray_slot >= 0 || c->ray_loose;
  Removed(c);
  ++c->ray_moves;
  if (listed) Added(c);
}

void RayIndex::Rebuild() {
  std::vector<Collider::Impl*> keep;
  for (Collider::Impl* c : members_) {
    if (c != nullptr) keep.push_back(c);
  }
  std::vector<Collider::Impl*> still_loose;
  for (Collider::Impl* c : loose_) (c->ray_moves < 2 ? keep : still_loose).push_back(c);
  for (Collider::Impl* c : keep) {
    c->ray_slot = -1;
    c->ray_loose = false;
  }
  loose_ = std::move(still_loose);
  pending_ = 0;
  members_.clear();
  slots_.clear();
  big_.clear();
  hot_.clear();
  cold_.clear();
  built_ = true;

  // Slots, triangles and the objects that go into cells.
  std::vector<std::uint32_t> objects;
  float lo_x = 1e30f, lo_z = 1e30f, hi_x = -1e30f, hi_z = -1e30f;
  auto grow = [&](float x0, float z0, float x1, float z1) {
    lo_x = std::min(lo_x, x0);
    lo_z = std::min(lo_z, z0);
    hi_x = std::max(hi_x, x1);
    hi_z = std::max(hi_z, z1);
  };
  // The triangles are counted first: the arrays are made to measure (grown
  // by doubling they held up to twice what a track needs).
  {
    Count count;
    for (Collider::Impl* c : keep) {
      const btCollisionObject* o = c->standalone.get();
      const btCollisionShape* shape = o->getCollisionShape();
      if (o->getBroadphaseHandle() == nullptr || !IsMesh(shape->getShapeType())) continue;
      btVector3 m0, m1;
      shape->getAabb(btTransform::getIdentity(), m0, m1);
      static_cast<const btConcaveShape*>(shape)->processAllTriangles(&count, m0, m1);
    }
    hot_.reserve(count.triangles);
    cold_.reserve(count.triangles);
  }
  std::vector<bool> steep;
  steep.reserve(hot_.capacity());
  Gather gather;
  for (Collider::Impl* c : keep) {
    const btCollisionObject* o = c->standalone.get();
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (proxy == nullptr) continue;
    const auto slot = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({o, proxy->m_collisionFilterGroup, true});
    members_.push_back(c);
    c->ray_slot = static_cast<int>(slot);
    const btCollisionShape* shape = o->getCollisionShape();
    const int type = shape->getShapeType();
    const btVector3& a0 = proxy->m_aabbMin;
    const btVector3& a1 = proxy->m_aabbMax;
    if (IsMesh(type)) {
      btVector3 m0, m1;
      shape->getAabb(btTransform::getIdentity(), m0, m1);
      gather.transform = o->getWorldTransform();
      gather.corners.clear();
      gather.indices.clear();
      static_cast<const btConcaveShape*>(shape)->processAllTriangles(&gather, m0, m1);
      for (std::size_t i = 0; i < gather.indices.size(); ++i) {
        const btVector3& a = gather.corners[3 * i];
        const btVector3& b = gather.corners[3 * i + 1];
        const btVector3& d = gather.corners[3 * i + 2];
        const btVector3 e1 = b - a, e2 = d - a, n = e1.cross(e2);
        TriangleHot t;
        TriangleCold c;
        for (int k = 0; k < 3; ++k) {
          t.lo[k] = std::min({a[k], b[k], d[k]});
          t.hi[k] = std::max({a[k], b[k], d[k]});
          t.a[k] = a[k];
          t.n[k] = n[k];
          c.e1[k] = e1[k];
          c.e2[k] = e2[k];
        }
        c.slot = slot;
        c.index = gather.indices[i];
        // Over x/z the edges span the plane unless the triangle is steep
        // (its normal less than a tenth upright).
        const float det2 = e1.x() * e2.z() - e2.x() * e1.z();
        const bool flat = std::abs(det2) >= 0.1f * n.length() && std::abs(det2) > 1e-12f;
        if (flat) {
          t.ux = e2.z() / det2;
          t.uz = -e2.x() / det2;
          t.vx = -e1.z() / det2;
          t.vz = e1.x() / det2;
        }
        grow(t.lo[0], t.lo[2], t.hi[0], t.hi[2]);
        hot_.push_back(t);
        cold_.push_back(c);
        steep.push_back(!flat);
      }
    } else if ((type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE) && a1.x() - a0.x() <= kBigExtent &&
               a1.z() - a0.z() <= kBigExtent) {
      grow(a0.x(), a0.z(), a1.x(), a1.z());
      objects.push_back(slot);
    } else {
      big_.push_back(slot);
    }
  }

  // The grid over what went into cells.
  cell_ = kCell;
  if (lo_x > hi_x) {
    lo_x = hi_x = lo_z = hi_z = 0.0f;
  }
  auto cells_for = [&](float size) {
    return static_cast<std::size_t>(std::floor((hi_x - lo_x) / size) + 1) *
           static_cast<std::size_t>(std::floor((hi_z - lo_z) / size) + 1);
  };
  while (cells_for(cell_) > kMaxCells) cell_ *= 2.0f;
  origin_x_ = lo_x;
  origin_z_ = lo_z;
  nx_ = static_cast<int>(std::floor((hi_x - lo_x) / cell_)) + 1;
  nz_ = static_cast<int>(std::floor((hi_z - lo_z) / cell_)) + 1;
  auto cell_range = [&](float x0, float z0, float x1, float z1, int& i0, int& k0, int& i1, int& k1) {
    i0 = std::clamp(static_cast<int>(std::floor((x0 - origin_x_) / cell_)), 0, nx_ - 1);
    i1 = std::clamp(static_cast<int>(std::floor((x1 - origin_x_) / cell_)), 0, nx_ - 1);
    k0 = std::clamp(static_cast<int>(std::floor((z0 - origin_z_) / cell_)), 0, nz_ - 1);
    k1 = std::clamp(static_cast<int>(std::floor((z1 - origin_z_) / cell_)), 0, nz_ - 1);
  };
  const std::size_t cells = static_cast<std::size_t>(nx_) * static_cast<std::size_t>(nz_);
  cell_start_.assign(cells + 1, 0);
  // Two passes: count per cell, then fill.
  // A long thin triangle laid across the grid touches few of the cells its
  // box covers: it goes only into those (by separating axes in x/z, each
  // cell a hair larger than itself for the edge tolerance of the ray test).
  struct Edges {  // a triangle's three edge normals in x/z and its extent along each
    float nx[3], nz[3], lo[3], hi[3];
    bool used[3];
  };
  auto edges_of = [](const TriangleHot& t, const TriangleCold& c) {
    Edges g{};
    const float px[3] = {t.a[0], t.a[0] + c.e1[0], t.a[0] + c.e2[0]};
    const float pz[3] = {t.a[2], t.a[2] + c.e1[2], t.a[2] + c.e2[2]};
    for (int e = 0; e < 3; ++e) {
      const int f = (e + 1) % 3;
      g.nx[e] = pz[e] - pz[f];
      g.nz[e] = px[f] - px[e];
      g.used[e] = std::abs(g.nx[e]) + std::abs(g.nz[e]) >= 1e-9f;
      g.lo[e] = 1e30f;
      g.hi[e] = -1e30f;
      for (int v = 0; v < 3; ++v) {
        const float d = g.nx[e] * px[v] + g.nz[e] * pz[v];
        g.lo[e] = std::min(g.lo[e], d);
        g.hi[e] = std::max(g.hi[e], d);
      }
    }
    return g;
  };
  auto touches = [&](const Edges& g, int i, int k) {
    constexpr float kHair = 0.01f;
    const float half = 0.5f * cell_ + kHair;
    const float cx = origin_x_ + cell_ * (static_cast<float>(i) + 0.5f);
    const float cz = origin_z_ + cell_ * (static_cast<float>(k) + 0.5f);
    for (int e = 0; e < 3; ++e) {
      if (!g.used[e]) continue;
      const float c = g.nx[e] * cx + g.nz[e] * cz;
      const float r = (std::abs(g.nx[e]) + std::abs(g.nz[e])) * half;
      if (c + r < g.lo[e] || c - r > g.hi[e]) return false;
    }
    return true;
  };
  // Each entry's cells are found once, in the order the cells keep.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> placed;  // (cell, entry)
  placed.reserve(entries_.size() + hot_.size());
  auto put = [&](float x0, float z0, float x1, float z1, std::uint32_t entry) {
    int i0, k0, i1, k1;
    cell_range(x0, z0, x1, z1, i0, k0, i1, k1);
    const bool tri = (entry & kObjectBit) == 0;
    const Edges g = tri ? edges_of(hot_[entry & kIndexMask], cold_[entry & kIndexMask]) : Edges{};
    for (int k = k0; k <= k1; ++k) {
      for (int i = i0; i <= i1; ++i) {
        if (tri && !touches(g, i, k)) continue;
        placed.emplace_back(static_cast<std::uint32_t>(k * nx_ + i), entry);
      }
    }
  };
  for (std::uint32_t t = 0; t < hot_.size(); ++t) {
    put(hot_[t].lo[0] - 0.01f, hot_[t].lo[2] - 0.01f, hot_[t].hi[0] + 0.01f, hot_[t].hi[2] + 0.01f,
        steep[t] ? t | kSteepBit : t);
  }
  for (std::uint32_t s : objects) {
    const btBroadphaseProxy* proxy = slots_[s].object->getBroadphaseHandle();
    put(proxy->m_aabbMin.x(), proxy->m_aabbMin.z(), proxy->m_aabbMax.x(), proxy->m_aabbMax.z(), kObjectBit | s);
  }
  for (const auto& [cell, entry] : placed) ++cell_start_[cell + 1];
  for (std::size_t c = 0; c < cells; ++c) cell_start_[c + 1] += cell_start_[c];
  entries_.assign(cell_start_[cells], 0);
  {
    std::vector<std::uint32_t> fill(cell_start_.begin(), cell_start_.end() - 1);
    for (const auto& [cell, entry] : placed) entries_[fill[cell]++] = entry;
  }
  placed = {};
  // Runs: each cell's entries by layer.
  auto group_of = [&](std::uint32_t entry) {
    return slots_[(entry & kObjectBit) != 0 ? entry & ~kObjectBit : cold_[entry & kIndexMask].slot].group;
  };
  auto height_of = [&](std::uint32_t entry, float& lo, float& hi) {
    if ((entry & kObjectBit) != 0) {
      const btBroadphaseProxy* proxy = slots_[entry & ~kObjectBit].object->getBroadphaseHandle();
      lo = proxy->m_aabbMin.y();
      hi = proxy->m_aabbMax.y();
    } else {
      lo = hot_[entry & kIndexMask].lo[1];
      hi = hot_[entry & kIndexMask].hi[1];
    }
  };
  std::size_t run_count = 0;
  for (std::size_t c = 0; c < cells; ++c) {
    const auto first = entries_.begin() + cell_start_[c], last = entries_.begin() + cell_start_[c + 1];
    std::stable_sort(first, last, [&](std::uint32_t a, std::uint32_t b) { return group_of(a) < group_of(b); });
    for (std::uint32_t e = cell_start_[c]; e < cell_start_[c + 1]; ++e) {
      if (e == cell_start_[c] || group_of(entries_[e]) != group_of(entries_[e - 1])) ++run_count;
    }
  }
  runs_.clear();
  runs_.reserve(run_count);
  run_start_.assign(cells + 1, 0);
  for (std::size_t c = 0; c < cells; ++c) {
    for (std::uint32_t e = cell_start_[c]; e < cell_start_[c + 1]; ++e) {
      const int group = group_of(entries_[e]);
      float lo, hi;
      height_of(entries_[e], lo, hi);
      if (runs_.size() == run_start_[c] || runs_.back().group != group) {
        runs_.push_back({group, lo, hi, e, e + 1});
      } else {
        Run& r = runs_.back();
        r.lo_y = std::min(r.lo_y, lo);
        r.hi_y = std::max(r.hi_y, hi);
        r.end = e + 1;
      }
    }
    run_start_[c + 1] = static_cast<std::uint32_t>(runs_.size());
  }
  tri_seen_.assign(hot_.size(), 0);
  slot_seen_.assign(slots_.size(), 0);
  query_ = 0;
}

// Inlined into the cell walk: most rays meet one cell and a run or two.
[[gnu::always_inline]] inline void RayIndex::CastRun(const Run& run, const btVector3& from, const btVector3& d,
                                                     const btVector3& lo, const btVector3& hi, RayCallback& cb) {
  const btVector3 to = from + d;
  constexpr btScalar kEdge = 1e-5f;
  for (std::uint32_t e = run.begin; e < run.end; ++e) {
    const std::uint32_t entry = entries_[e];
    if ((entry & kObjectBit) != 0) {
      const std::uint32_t s = entry & ~kObjectBit;
      if (!one_cell_) {
        if (slot_seen_[s] == query_) continue;
        slot_seen_[s] = query_;
      }
      if (!Accepts(slots_[s], cb)) continue;
      // A wall box reaches over many cells: its bounds pass most rays by.
      const btBroadphaseProxy* proxy = slots_[s].object->getBroadphaseHandle();
      if (proxy != nullptr && !TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
      RayObject(from, to, slots_[s].object, cb);
      continue;
    }
    const std::uint32_t ti = entry & kIndexMask;
    if (!one_cell_) {
      if (tri_seen_[ti] == query_) continue;
      tri_seen_[ti] = query_;
    }
    const TriangleHot& tri = hot_[ti];
    if (tri.hi[0] < lo.x() || tri.lo[0] > hi.x() || tri.hi[2] < lo.z() || tri.lo[2] > hi.z() || tri.hi[1] < lo.y() ||
        tri.lo[1] > hi.y()) {
      continue;
    }
    // Both faces count, with a hair of tolerance at the edges.
    const btVector3 s = from - btVector3(tri.a[0], tri.a[1], tri.a[2]);
    btScalar t = 0.0f;
    if ((entry & kSteepBit) == 0) {
      // The plane first, then where on it over x/z.
      const btVector3 n(tri.n[0], tri.n[1], tri.n[2]);
      const btScalar denom = n.dot(d);
      if (std::abs(denom) < 1e-12f) continue;
      t = -n.dot(s) / denom;
      if (t < 0.0f || t >= cb.m_closestHitFraction) continue;
      const btScalar x = s.x() + t * d.x(), z = s.z() + t * d.z();
      const btScalar u = tri.ux * x + tri.uz * z;
      if (u < -kEdge || u > 1.0f + kEdge) continue;
      const btScalar v = tri.vx * x + tri.vz * z;
      if (v < -kEdge || u + v > 1.0f + kEdge) continue;
    } else {
      // Moller-Trumbore.
      const TriangleCold& c = cold_[ti];
      const btVector3 e1(c.e1[0], c.e1[1], c.e1[2]), e2(c.e2[0], c.e2[1], c.e2[2]);
      const btVector3 p = d.cross(e2);
      const btScalar det = e1.dot(p);
      if (std::abs(det) < 1e-12f) continue;
      const btScalar inv = 1.0f / det;
      const btScalar u = s.dot(p) * inv;
      if (u < -kEdge || u > 1.0f + kEdge) continue;
      const btVector3 q = s.cross(e1);
      const btScalar v = d.dot(q) * inv;
      if (v < -kEdge || u + v > 1.0f + kEdge) continue;
      t = e2.dot(q) * inv;
      if (t < 0.0f || t >= cb.m_closestHitFraction) continue;
    }
    // A nearer hit: on a piece still in the world, not the caster's own.
    const TriangleCold& c = cold_[ti];
    const Slot& slot = slots_[c.slot];
    if (!slot.alive || slot.object == cb.ignore) continue;  // the run's layer is in the mask
    cb.m_closestHitFraction = t;
    cb.m_collisionObject = slot.object;
    cb.normal = btVector3(tri.n[0], tri.n[1], tri.n[2]);
    cb.part = c.index;
  }
}

[[gnu::always_inline]] inline void RayIndex::CastCell(std::size_t cell, const btVector3& from, const btVector3& to,
                                                      const btVector3& lo, const btVector3& hi, RayCallback& cb) {
  const btVector3 d = to - from;
  for (std::uint32_t r = run_start_[cell]; r < run_start_[cell + 1]; ++r) {
    const Run& run = runs_[r];
    if ((run.group & cb.mask) == 0 || run.hi_y < lo.y() || run.lo_y > hi.y()) continue;
    CastRun(run, from, d, lo, hi, cb);
  }
}

void RayIndex::Cast(const btVector3& from, const btVector3& to, RayCallback& cb) {
  if (!built_ || pending_ > kPendingLimit) Rebuild();
  btVector3 lo = from, hi = from;
  lo.setMin(to);
  hi.setMax(to);
  if (nx_ > 0 && nz_ > 0 && !entries_.empty()) {
    // Most rays (wheels, short looks around) start and end in one cell: that
    // cell holds everything they can meet (outside the grid there is nothing).
    const int ci = CellOf(from.x(), origin_x_, cell_, nx_), ck = CellOf(from.z(), origin_z_, cell_, nz_);
    if (ci == CellOf(to.x(), origin_x_, cell_, nx_) && ck == CellOf(to.z(), origin_z_, cell_, nz_)) {
      one_cell_ = true;
      CastCell(static_cast<std::size_t>(ck) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(ci), from, to,
               lo, hi, cb);
    } else {
      CastGrid(from, to, lo, hi, cb);
    }
  }
  if (big_.empty() && loose_.empty()) return;
  // The pieces outside the grid: only what starts before the nearest hit
  // so far can be nearer (the ground under the track is passed by).
  const btVector3 end = from + (to - from) * cb.m_closestHitFraction;
  lo = from;
  hi = from;
  lo.setMin(end);
  hi.setMax(end);
  auto one_by_one = [&](const btCollisionObject* o) {
    const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
    if (proxy == nullptr || !cb.Wants(proxy)) return;
    if (!TestAabbAgainstAabb2(lo, hi, proxy->m_aabbMin, proxy->m_aabbMax)) return;
    RayObject(from, to, o, cb);
  };
  for (std::uint32_t s : big_) {
    if (slots_[s].alive) one_by_one(slots_[s].object);
  }
  for (const Collider::Impl* c : loose_) {
    if (c->in_world) one_by_one(c->standalone.get());
  }
}

void RayIndex::CastGrid(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi,
                        RayCallback& cb) {
  // A ray over several cells may meet a piece more than once: what it tests
  // is stamped.
  if (++query_ == 0) {  // the stamps wrapped: start them again
    std::fill(tri_seen_.begin(), tri_seen_.end(), 0);
    std::fill(slot_seen_.begin(), slot_seen_.end(), 0);
    query_ = 1;
  }
  // The part of the ray over the grid.
  const btVector3 d = to - from;
  const float gx0 = origin_x_, gz0 = origin_z_;
  const float gx1 = origin_x_ + cell_ * static_cast<float>(nx_), gz1 = origin_z_ + cell_ * static_cast<float>(nz_);
  float t0 = 0.0f, t1 = 1.0f;
  auto clip = [&](float start, float delta, float low, float high) {
    if (std::abs(delta) < 1e-12f) return start >= low && start <= high;
    float a = (low - start) / delta, b = (high - start) / delta;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  };
  if (!clip(from.x(), d.x(), gx0, gx1) || !clip(from.z(), d.z(), gz0, gz1)) return;

  // Cell by cell in the order the ray crosses them.
  const float px = from.x() + d.x() * t0, pz = from.z() + d.z() * t0;
  int i = CellOf(px, gx0, cell_, nx_);
  int k = CellOf(pz, gz0, cell_, nz_);
  const int step_i = d.x() > 0.0f ? 1 : -1, step_k = d.z() > 0.0f ? 1 : -1;
  constexpr float kNever = 1e30f;
  auto next_edge = [&](int cell, int step, float start, float delta, float origin) {
    if (std::abs(delta) < 1e-12f) return kNever;
    const float edge = origin + cell_ * static_cast<float>(step > 0 ? cell + 1 : cell);
    return (edge - start) / delta;
  };
  const int last_i = CellOf(from.x() + d.x() * t1, gx0, cell_, nx_);
  const int last_k = CellOf(from.z() + d.z() * t1, gz0, cell_, nz_);
  one_cell_ = i == last_i && k == last_k;
  float next_i = next_edge(i, step_i, from.x(), d.x(), gx0);
  float next_k = next_edge(k, step_k, from.z(), d.z(), gz0);
  const float delta_i = std::abs(d.x()) < 1e-12f ? kNever : cell_ / std::abs(d.x());
  const float delta_k = std::abs(d.z()) < 1e-12f ? kNever : cell_ / std::abs(d.z());
  while (true) {
    CastCell(static_cast<std::size_t>(k) * static_cast<std::size_t>(nx_) + static_cast<std::size_t>(i), from, to, lo,
             hi, cb);
    const float exit = std::min({next_i, next_k, t1});
    // A hit before this cell's far edge cannot be bettered further on.
    if (cb.m_closestHitFraction <= exit || exit >= t1) return;
    if (next_i < next_k) {
      i += step_i;
      next_i += delta_i;
      if (i < 0 || i >= nx_) return;
    } else {
      k += step_k;
      next_k += delta_k;
      if (k < 0 || k >= nz_) return;
    }
  }
}

}  // namespace rc::phys
