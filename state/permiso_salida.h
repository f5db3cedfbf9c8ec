#pragma once
// The start permission as the cars, their sounds and the opponents read it.
// The start lights in race/ implement it; it lives down here so that the
// folders below the race ask it without knowing the race.
namespace rc {

class PermisoSalida {
 public:
  virtual ~PermisoSalida() = default;
  // True once the start is given.
  virtual bool GetSalidaPermitida() const = 0;
};

}  // namespace rc
