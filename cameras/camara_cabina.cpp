/*
 * Copies the chosen viewpoint's position and rotation onto the camera in the late tick. The lookup
 * runs at creation, on the first frame and at each accepted view change; while the viewpoint is
 * absent the camera stays put.
 */
#include "cameras/camara_cabina.h"

#include "platform/game.h"

namespace rc {

void CamaraCabina::BuscarObjetivos() {
  for (std::size_t i = 0; i < array_objetivos.size(); ++i) {
    if (!array_objetivos[i]) array_objetivos[i] = Find(kObjetivos[i]);
  }
  // Refreshed on each call, so a viewpoint found late takes effect without another view change.
  objetivo_actual = array_objetivos[static_cast<std::size_t>(indice_actual_)];
}

void CamaraCabina::OnCreate() {
  esta_camara = object().GetScriptInChildren<ViewCamera>();
  BuscarObjetivos();
}

void CamaraCabina::OnFirstFrame() { BuscarObjetivos(); }

void CamaraCabina::CambiarPosicion(int n) {
  if (n < 0 || n >= static_cast<int>(array_objetivos.size())) return;
  indice_actual_ = n;
  BuscarObjetivos();
}

void CamaraCabina::OnLateTick() {
  const Object* objetivo = objetivo_actual.get();
  if (objetivo == nullptr) return;
  object().set_rotation(objetivo->rotation());
  object().set_position(objetivo->position());
}

}  // namespace rc
