/*
 * Turns the trails of a scene into ribbons of fading ground marks and then into triangles. Step is
 * meant for once per frame: it ages the points, extends the ribbons of live trails, closes those
 * whose trail has stopped and compacts the list. Build then reads that list without changing it,
 * so it can run for several cameras in one frame. Sources find their ribbons by index, so removal
 * and renumbering must stay together.
 */
#include "platform/trail_field.h"

#include <algorithm>

#include "platform/object.h"
#include "platform/runtime.h"
#include "platform/trail.h"

namespace rc {

void TrailField::Step(Runtime& runtime) {
  const float dt = runtime.time().frame_duration;
  // New points join at the back with age zero, so the front is the oldest and expiry can stop at
  // the first young one.
  for (Ribbon& r : ribbons_) {
    for (Point& p : r.points) p.age += dt;
    while (!r.points.empty() && r.points.front().age >= r.life) r.points.pop_front();
  }
  for (auto& [trail, src] : sources_) src.live = false;
  for (const ObjectRef& ref : runtime.AllObjects()) {
    const Object* o = ref.get();
    if (o == nullptr || !o->active_in_hierarchy()) continue;
    for (const auto& s : o->scripts()) {
      const auto* t = dynamic_cast<const Trail*>(s.get());
      if (t == nullptr || !t->live() || t->lateral_offsets.empty()) continue;
      Source& src = sources_[t];
      const Vec3 at = o->position();
      if (src.live) continue;  // one script, one set of ribbons
      // Set before the distance test, so a trail that stands still keeps its ribbons open.
      src.live = true;
      if (src.ribbons.empty()) {
        for (std::size_t k = 0; k < t->lateral_offsets.size(); ++k) {
          ribbons_.push_back(Ribbon{{}, t->lifetime, t->color, true});
          src.ribbons.push_back(ribbons_.size() - 1);
        }
      } else if (glm::length(at - src.last) < t->min_step) {
        continue;
      }
      src.last = at;
      Vec3 right = o->right();
      right.y = 0.0f;
      right = glm::length(right) > 1e-4f ? glm::normalize(right) : Vec3(1, 0, 0);
      const Vec3 half = right * (t->width * 0.5f);
      for (std::size_t k = 0; k < src.ribbons.size(); ++k) {
        const Vec3 centre = at + right * t->lateral_offsets[k];
        ribbons_[src.ribbons[k]].points.push_back(Point{centre - half, centre + half, 0.0f});
      }
    }
  }
  // A trail switched off (or gone) ends its ribbons there.
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (it->second.live) {
      ++it;
      continue;
    }
    for (std::size_t i : it->second.ribbons) ribbons_[i].open = false;
    it = sources_.erase(it);
  }
  // Closed ribbons that have faded away are dropped; the open ones' indices move.
  std::vector<std::size_t> moved(ribbons_.size());
  std::size_t kept = 0;
  // If all from here on stayed, size - i + kept would be left. With 403 closed, unfaded ribbons
  // the first three see 403, 402 and 401 and go; the fourth sees 400 and stays. Open ribbons stay
  // even above the limit.
  for (std::size_t i = 0; i < ribbons_.size(); ++i) {
    const bool drop = (!ribbons_[i].open && ribbons_[i].points.empty()) ||
                      (!ribbons_[i].open && ribbons_.size() - i + kept > kMaxRibbons);
    // A dropped ribbon is a closed one, and closing it erased its source, so nobody looks up its
    // slot.
    moved[i] = kept;
    if (!drop) {
      if (kept != i) ribbons_[kept] = std::move(ribbons_[i]);
      ++kept;
    }
  }
  ribbons_.resize(kept);
  for (auto& [trail, src] : sources_) {
    for (std::size_t& i : src.ribbons) i = moved[i];
  }
}

bool TrailField::Build(std::vector<MeshVertex>& out) const {
  out.clear();
  const Vec3 up(0, 1, 0);
  for (const Ribbon& r : ribbons_) {
    auto colour = [&](const Point& p) {
      return Vec4(r.color.r, r.color.g, r.color.b, r.color.a * std::clamp(1.0f - p.age / r.life, 0.0f, 1.0f));
    };
    for (std::size_t i = 0; i + 1 < r.points.size(); ++i) {
      const Point& a = r.points[i];
      const Point& b = r.points[i + 1];
      const Vec4 ca = colour(a), cb = colour(b);
      out.push_back({a.left, up, {0, 0}, ca});
      out.push_back({b.left, up, {0, 1}, cb});
      out.push_back({b.right, up, {1, 1}, cb});
      out.push_back({a.left, up, {0, 0}, ca});
      out.push_back({b.right, up, {1, 1}, cb});
      out.push_back({a.right, up, {1, 0}, ca});
    }
  }
  return !out.empty();
}

}  // namespace rc
