#pragma once
// What the car tells the scripts that show it, which sit above it and read
// it: the driving controller fires the exhaust flame on each gear change,
// the collision handler the impact sound. EfectosCoche and
// ControlSonidosPlayer in effects/ implement them.
namespace rc {

class FuegoEscapeCoche {
 public:
  virtual ~FuegoEscapeCoche() = default;
  // Shows the flame for a moment.
  virtual void FuegoEscape() = 0;
};

class SonidoImpactoCoche {
 public:
  virtual ~SonidoImpactoCoche() = default;
  virtual void EfectoSonidoImpacto() = 0;
};

}  // namespace rc
