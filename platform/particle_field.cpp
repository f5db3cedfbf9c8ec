/*
 * Simulates the emitters' particles and turns them into triangles. Step ages and moves the living,
 * drops the expired, then spawns from each live emitter, keeping its spawn fraction and last
 * position in sources_. Build changes no particle: it sorts them by distance and writes six
 * vertices for each one drawn. A positive streak marks a falling drop in both; the rest is dust.
 * Step belongs once in a frame, as each call advances by the whole frame duration.
 */
#include "platform/particle_field.h"

#include <algorithm>
#include <cmath>

#include "platform/object.h"
#include "platform/particles.h"
#include "platform/runtime.h"

namespace rc {
namespace {
constexpr float kStreakClear = 2.0f;  // metres from the eye with no streaks drawn
}  // namespace

void ParticleField::Step(Runtime& runtime) {
  const float dt = runtime.time().frame_duration;
  // Also protects the division by dt below.
  if (dt <= 0.0f) return;
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.streak <= 0.0f) {
      // Dividing by 1 + 1.5 * dt slows a particle without ever reversing it, however long the
      // frame.
      p.velocity *= 1.0f / (1.0f + 1.5f * dt);  // the air slows them
      p.velocity.y -= 0.8f * dt;
    }  // drops fall at their terminal speed already
    p.position += p.velocity * dt;
  }
  // Done before spawning, to free room under the cap and keep age / life below 1 in Build.
  particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.life; }),
                   particles_.end());
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  for (const ObjectRef& ref : runtime.AllObjects()) {
    const Object* o = ref.get();
    if (o == nullptr || !o->active_in_hierarchy()) continue;
    for (const auto& s : o->scripts()) {
      const auto* e = dynamic_cast<const ParticleEmitter*>(s.get());
      if (e == nullptr || !e->live() || !e->emitting || e->rate <= 0.0f || e->lifetime <= 0.0f) continue;
      Source& src = sources_[e];
      float& carry = src.carry;
      // At a rate of 40 and a dt of 0.02 this adds 0.8: nothing spawns in the first frame, one
      // particle in the second, and 0.6 is carried on.
      carry += e->rate * dt;
      const Vec3 at = o->position();
      if (e->falls()) {
        while (carry >= 1.0f && particles_.size() < kMaxParticles) {
          carry -= 1.0f;
          const Vec3 spot = at + 0.5f * e->spawn_box * Vec3(unit(rng_), unit(rng_), unit(rng_));
          // Life varies from 0.7 to 1 of the lifetime. The floor on streak keeps a drop from being
          // treated as dust when the emitter's streak is zero.
          particles_.push_back(Particle{spot, e->fall_velocity, 0.0f, e->lifetime * (0.85f + 0.15f * unit(rng_)), e->size,
                                        e->color, std::max(e->streak, 0.001f)});
        }
        // At the cap, unspawned particles are forgotten down to one, so no burst follows when room
        // returns.
        carry = std::min(carry, 1.0f);
        continue;
      }
      // Dust keeps half the car's speed for a moment, so it hangs behind it.
      const Vec3 carried = src.seen ? (at - src.last) * (0.5f / dt) : Vec3(0.0f);
      // Stored after its use above; stored earlier, the difference would be zero. Until seen is
      // set, last holds no real position, so the first frame carries no speed.
      src.last = at;
      src.seen = true;
      const Vec3 back = -o->forward();
      while (carry >= 1.0f && particles_.size() < kMaxParticles) {
        carry -= 1.0f;
        const Vec3 v = carried + back * e->speed * (0.6f + 0.4f * unit(rng_)) + Vec3(0.0f, e->speed * (0.7f + 0.3f * unit(rng_)), 0.0f) +
                       o->right() * e->speed * 0.4f * unit(rng_);
        // Streak keeps its default of 0, which marks this one as dust.
        particles_.push_back(Particle{at + Vec3(unit(rng_), 0.0f, unit(rng_)) * 0.15f, v, 0.0f,
                                      e->lifetime * (0.7f + 0.3f * unit(rng_)), e->size, e->color});
      }
      carry = std::min(carry, 1.0f);
    }
  }
}

// True means that particles exist; out can still be empty if every one is a skipped streak.
bool ParticleField::Build(const Vec3& eye, const Vec3& right, const Vec3& up, std::vector<MeshVertex>& out) const {
  out.clear();
  if (particles_.empty()) return false;
  std::vector<std::pair<float, const Particle*>> order;
  order.reserve(particles_.size());
  for (const Particle& p : particles_) order.emplace_back(glm::dot(p.position - eye, p.position - eye), &p);
  // Farthest first, so nearer particles blend over those behind; squared distances give the same
  // order.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const Vec3 normal = glm::cross(up, right);
  for (const auto& [d, p] : order) {
    const float t = p->age / p->life;
    if (p->streak > 0.0f) {
      // A streak at the eye would cover the screen: the nearest fade out.
      const float nearness = std::min(1.0f, (std::sqrt(d) - kStreakClear) / kStreakClear);
      // Nearness is 0 up to 2 m from the eye, 0.5 at 3 m and 1 from 4 m.
      if (nearness <= 0.0f) continue;
      // A thin quad along its fall, turned to face the eye about that line.
      const Vec3 along = p->velocity * (p->streak * 0.5f);
      Vec3 across = glm::cross(along, p->position - eye);
      const float n = glm::length(across);
      // Seen end-on, or without velocity, a streak has no sideways direction to divide by.
      if (n < 1e-6f) continue;
      across *= p->size * 0.5f / n;
      // Fades in over the first tenth of its life and out over the last.
      const Vec4 c(p->color.r, p->color.g, p->color.b, p->color.a * nearness * std::min(1.0f, std::min(t, 1.0f - t) * 10.0f));
      const Vec3 top = p->position - along, bottom = p->position + along;
      out.push_back({top - across, normal, {0, 0}, c});
      out.push_back({top + across, normal, {1, 0}, c});
      out.push_back({bottom + across, normal, {1, 1}, c});
      out.push_back({top - across, normal, {0, 0}, c});
      out.push_back({bottom + across, normal, {1, 1}, c});
      out.push_back({bottom - across, normal, {0, 1}, c});
      continue;
    }
    // Full width grows from size at birth to nearly three times that.
    const float half = p->size * (0.5f + t);  // they spread as they go
    // Opacity ramps up over the first eighth of life while falling linearly toward zero at the
    // end.
    const Vec4 c(p->color.r, p->color.g, p->color.b, p->color.a * (1.0f - t) * std::min(1.0f, t * 8.0f));
    const Vec3 r = right * half, u = up * half;
    out.push_back({p->position - r - u, normal, {0, 1}, c});
    out.push_back({p->position - r + u, normal, {0, 0}, c});
    out.push_back({p->position + r + u, normal, {1, 0}, c});
    out.push_back({p->position - r - u, normal, {0, 1}, c});
    out.push_back({p->position + r + u, normal, {1, 0}, c});
    out.push_back({p->position + r - u, normal, {1, 1}, c});
  }
  return true;
}

}  // namespace rc
