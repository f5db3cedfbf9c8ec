#include "platform/particles.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime.h"

namespace rc {

float ParticleEmitter::alive() const {
  return std::max(0.0f, rate) * std::min(emitting_time_, std::max(0.0f, lifetime));
}

void ParticleEmitter::OnFrame() {
  const float dt = runtime().time().frame_duration;
  if (dt <= 0.0f) return;
  // Particles emitted within the last `lifetime` are those alive: the window
  // fills while emitting and drains at the same pace once emission stops.
  const float ventana = std::max(0.0f, lifetime);
  if (emitting) {
    emitting_time_ = std::min(ventana, emitting_time_ + dt);
    accumulated_ += static_cast<double>(std::max(0.0f, rate)) * dt;
    const double enteros = std::floor(accumulated_);
    emitted_ += static_cast<std::uint64_t>(enteros);
    accumulated_ -= enteros;
  } else {
    emitting_time_ = std::max(0.0f, emitting_time_ - dt);
  }
}

}  // namespace rc
