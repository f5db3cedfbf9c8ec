/*
 * Each frame reads the object's world pose, turns it about the axis and, if a framing is set,
 * blends it toward that view before writing it back. The object's own pose is the only progress
 * kept.
 */
#include "cameras/orbita_camara_menus.h"

#include <glm/geometric.hpp>

#include "platform/game.h"
#include "platform/object.h"

namespace rc {

void OrbitaCamaraMenus::Girar(Vec3& posicion, Quat& rotacion, const Vec3& eje, float grados) {
  const Quat giro = YawToQuat(grados);
  posicion = eje + giro * (posicion - eje);
  // The result is the next frame's input, so normalising stops rounding from building up.
  rotacion = glm::normalize(giro * rotacion);
}

void OrbitaCamaraMenus::OnFrame() {
  const float dt = FrameDuration();
  Vec3 p;
  Quat r;
  object().GetWorldPose(p, r);
  Girar(p, r, centro, grados_por_segundo * dt);
  if (con_encuadre) {
    // Out from the axis the way the camera stands now; a camera on the axis
    // steps back along its own view.
    Vec3 fuera(p.x - centro.x, 0.0f, p.z - centro.z);
    if (glm::length(fuera) < 1e-3f) {
      const Vec3 vista = r * Vec3(0.0f, 0.0f, 1.0f);
      fuera = Vec3(-vista.x, 0.0f, -vista.z);
      if (glm::length(fuera) < 1e-3f) fuera = Vec3(0.0f, 0.0f, -1.0f);
    }
    const Vec3 destino = centro + glm::normalize(fuera) * encuadre.radio + Vec3(0.0f, encuadre.altura, 0.0f);
    // Clamped so a long frame stops at the target: 0.1 s at 1.5 closes 15% of the gap, 1 s closes
    // it all.
    const float t = Clamp01(encuadre.rapidez * dt);
    p = Lerp(p, destino, t);
    const Vec3 vista = encuadre.mira - p;
    if (glm::length(vista) > 1e-4f) r = Lerp(r, LookRotation(vista), t);
  }
  object().SetPositionAndRotation(p, r);
}

}  // namespace rc
