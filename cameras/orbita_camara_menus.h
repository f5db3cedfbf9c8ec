#pragma once
// The menu camera's slow motion: the camera turns about a vertical axis
// through `centro`, position and view together, so it keeps looking the way
// it looked. A scene that wants a view of its own (the showroom looking at
// its car) gives an `encuadre`: the camera then eases from wherever it came
// in toward that distance, height and point of view while it turns.
#include "platform/math.h"
#include "platform/script.h"

namespace rc {

class OrbitaCamaraMenus : public Script {
 public:
  Vec3 centro{0.0f};               // editor: a point of the turning axis
  float grados_por_segundo = 4.0f; // editor: positive turns +z toward +x

  struct Encuadre {
    float radio = 7.0f;         // m from the axis
    float altura = 2.0f;        // m above `centro`
    Vec3 mira{0.0f};            // the point looked at
    float rapidez = 1.5f;       // per second: the share of the gap closed
  };
  bool con_encuadre = false;    // editor
  Encuadre encuadre;            // editor

  void OnFrame() override;

  // The pose turned by `grados` about the vertical axis through `eje`.
  static void Girar(Vec3& posicion, Quat& rotacion, const Vec3& eje, float grados);
};

}  // namespace rc
