#pragma once
// Camera tremble at speed: above 20 m/s a camera point shakes up and down by
// a few millimetres, with an amplitude that changes at random moments.
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/script.h"

namespace rc {

class ControlCochePlayer;

class EfectoTemblorCamara : public Script {
 public:
  static constexpr float kVelocidadMinima = 20.0f;  // m/s; at or below it, no tremble
  static constexpr float kFrecuencia = 50.0f;       // radians per second
  static constexpr float kRangoMinimo = 0.007f, kRangoMaximo = 0.012f;  // metres
  static constexpr float kCambioMinimo = 0.1f, kCambioMaximo = 0.5f;    // seconds

  float speed = kFrecuencia;
  float rango = 0.0f;               // current amplitude, metres
  Vec3 posicion_inicial{0.0f};      // the point's rest local position
  ObjectRef punto_objetivo_camara;  // the object that trembles (editor)
  float tiempo_cambio_rango = 0.0f;
  float tiempo_limite = 0.0f;
  ScriptRef<ControlCochePlayer> script_control_coche_player;

  void OnFirstFrame() override;
  void OnFrame() override;
};

}  // namespace rc
