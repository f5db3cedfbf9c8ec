#pragma once
// Small scenes for the camera tests: a "Player" car that glides without
// gravity at a set velocity, carrying the camera points of a real car, and
// the measures a player would take of a camera (heading, distance).
#include <cmath>
#include <functional>
#include <string>

#include "content/scenes/race_cameras.h"
#include "platform/game.h"
#include "platform/physics.h"

namespace rc::prueba {

inline constexpr float kTecho = 1.3f;     // roof height of the test car
inline constexpr float kLongitud = 4.0f;  // body length

struct CochePlano {
  ObjectRef objeto;
  ScriptRef<RigidBody> cuerpo;
  Object& operator*() const { return *objeto; }
  Object* operator->() const { return objeto.operator->(); }
  ObjectRef Punto(const char* nombre) const { return objeto->FindChild(nombre); }
};

// Gives the body its velocity once the body exists (after its creation hook).
struct VelocidadInicial : Script {
  Vec3 velocidad{0.0f};
  void OnCreate() override {
    if (auto cuerpo = object().GetScript<RigidBody>()) cuerpo->set_velocity(velocidad);
  }
};

// A car at `posicion` with heading `yaw` (degrees) moving at `velocidad`.
inline CochePlano CrearCoche(Runtime& rt, Vec3 posicion, float yaw, Vec3 velocidad) {
  Object& coche = rt.CreateObject("Coche");
  coche.set_tag("Player");
  coche.set_position(posicion);
  coche.set_euler_angles(Vec3(0.0f, yaw, 0.0f));
  RigidBody& cuerpo = coche.AddScript<RigidBody>();
  cuerpo.mass = 1200.0f;
  cuerpo.use_gravity = false;
  cuerpo.drag = 0.0f;
  cuerpo.angular_drag = 0.0f;
  coche.AddScript<BoxCollider>().size = Vec3(1.8f, 1.0f, kLongitud);
  AddCarCameraPoints(coche, kTecho, kLongitud);
  coche.AddScript<VelocidadInicial>().velocidad = velocidad;
  return CochePlano{coche.ref(), coche.GetScript<RigidBody>()};
}

// Registers a scene built by `construir` and loads it.
inline void CargarEscena(Runtime& rt, std::function<void(Runtime&)> construir) {
  rt.RegisterScene("PRUEBA_CAMARAS", std::move(construir));
  rt.LoadSceneNow("PRUEBA_CAMARAS");
}

inline double EnvolverAngulo(double a) {  // into [-180, 180]
  double d = std::fmod(a, 360.0);
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

// Yaw of a rotation's forward axis, degrees in [0, 360).
inline float Rumbo(const Object& o) {
  const Vec3 f = o.forward();
  float y = std::atan2(f.x, f.z) * kRadToDeg;
  return y < 0.0f ? y + 360.0f : y;
}

inline float DistanciaHorizontal(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace rc::prueba
