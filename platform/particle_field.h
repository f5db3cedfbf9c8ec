#pragma once
// The particles a renderer shows for the scene's emitters: spawned at each
// live emitter's rate, moving and fading over their lifetime in scaled
// game time (a pause holds them), drawn as billboards far to near. They
// are pictures only: the game's logic never sees them.
#include <random>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"

namespace rc {

class ParticleEmitter;
class Runtime;

class ParticleField {
 public:
  static constexpr std::size_t kMaxParticles = 6000;

  // Moves the particles on by the frame's scaled time and spawns new ones.
  void Step(Runtime& runtime);
  // Billboards facing a camera, far to near; false when there are none.
  bool Build(const Vec3& eye, const Vec3& right, const Vec3& up, std::vector<MeshVertex>& out) const;
  std::size_t size() const { return particles_.size(); }

 private:
  struct Particle {
    Vec3 position, velocity;
    float age, life, size;
    Color color;
    float streak = 0.0f;  // > 0: a falling streak this many seconds of travel long
  };
  std::vector<Particle> particles_;
  struct Source {
    float carry = 0.0f;  // a fraction of a particle for the next frame
    Vec3 last{0.0f};     // where the emitter was, for its speed
    bool seen = false;
  };
  std::unordered_map<const ParticleEmitter*, Source> sources_;
  std::mt19937 rng_{12345};  // its own: drawing must not change the game's random numbers
};

}  // namespace rc
