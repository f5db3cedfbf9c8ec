#pragma once
// Particle emitters as scripts see them: an emission switch and a rate. The
// headless emitter only counts what it would have emitted, so effects can be
// checked without drawing anything.
#include <cstdint>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/script.h"

namespace rc {

// The picture of one particle, which the content makes.
inline constexpr const char* kParticlePicture = "Efectos/Particula";

class ParticleEmitter : public Script {
 public:
  bool emitting = true;    // the emission switch
  float rate = 40.0f;      // particles per second of scaled time while emitting
  float lifetime = 0.8f;   // seconds a particle lasts
  // How a renderer shows them: billboards of this colour and size (metres)
  // leaving the emitter backward and up at about this speed (m/s).
  Color color{0.55f, 0.45f, 0.35f, 0.5f};
  float size = 0.7f;
  float speed = 2.5f;
  // Falling instead, when the box has a size (rain): born anywhere in a box
  // of this size (metres, world axes, centred on the emitter) and moving at
  // `fall_velocity` (m/s) all their life, drawn as streaks `size` wide and
  // `streak` seconds of their travel long.
  Vec3 spawn_box{0.0f};
  Vec3 fall_velocity{0.0f, -10.0f, 0.0f};
  float streak = 0.05f;

  bool falls() const { return spawn_box.x > 0.0f || spawn_box.y > 0.0f || spawn_box.z > 0.0f; }

  // Particles emitted since creation, and those still alive (headless count).
  std::uint64_t emitted() const { return emitted_; }
  float alive() const;

  void OnFrame() override;

 private:
  double accumulated_ = 0.0;  // fraction of a particle carried to the next frame
  std::uint64_t emitted_ = 0;
  float emitting_time_ = 0.0f;  // emission seconds within the last `lifetime`
};

// The emission switch of an emitter, kept apart from the emitter as the
// effects hold both. An empty switch reads as off and ignores changes.
class EmissionSwitch {
 public:
  EmissionSwitch() = default;
  explicit EmissionSwitch(ScriptRef<ParticleEmitter> emitter) : emitter_(emitter) {}

  bool enabled() const {
    const ParticleEmitter* e = emitter_.get();
    return e != nullptr && e->emitting;
  }
  void set_enabled(bool on) const {
    if (ParticleEmitter* e = emitter_.get()) e->emitting = on;
  }
  explicit operator bool() const { return static_cast<bool>(emitter_); }
  const ScriptRef<ParticleEmitter>& emitter() const { return emitter_; }

 private:
  ScriptRef<ParticleEmitter> emitter_;
};

}  // namespace rc
