#pragma once
// Cockpit camera on "CamaraCabina": sits exactly at one of the car's two
// viewpoints, with no smoothing.
#include <array>

#include "platform/camera.h"
#include "platform/handle.h"
#include "platform/script.h"

namespace rc {

class CamaraCabina : public Script {
 public:
  static constexpr std::array<const char*, 2> kObjetivos = {"ObjetivoCamaraCabina_0", "ObjetivoCamaraCabina_1"};

  std::array<ObjectRef, 2> array_objetivos;
  ObjectRef objetivo_actual;  // the viewpoint in use
  ScriptRef<ViewCamera> esta_camara;

  // Viewpoint n (0 or 1); any other number is ignored.
  void CambiarPosicion(int n);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnLateTick() override;

 private:
  // The car may be made after this camera (the race set-up creates it in
  // its own creation hook), so a missing viewpoint is looked up again.
  void BuscarObjetivos();
  int indice_actual_ = 0;
};

}  // namespace rc
