#pragma once
// An opponent's driver: steers toward its lane beside the current path node,
// runs flat out except when arriving too fast at a braking node, swerves and
// backs off when it sees the player's car ahead or alongside, reverses out
// when stuck, shifts by speed and drives all four wheels alike. Far from the
// player it hides its body and shows cheaper wheels.
//
// Steering, navigation and torque run in the physics tick; gears, drag and
// the detail switch in the frame tick.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ai/waypoint.h"
#include "platform/handle.h"
#include "platform/math.h"
#include "platform/physics.h"
#include "platform/script.h"
#include "vehicle/car_settings.h"

namespace rc {

class PermisoSalida;
class Colisionador;

class ControlCocheIA : public Script {
 public:
  static constexpr float kVelocidadParado = 1.0f;       // m/s; below it the car may be stuck
  static constexpr float kTiempoAtascado = 2.0f;        // s below that speed before reversing
  static constexpr float kTiempoVolcado = 3.0f;         // s on its side or roof before it is set upright
  static constexpr float kVelocidadArrastre = 6.0f;     // m/s; crawling, e.g. grinding along a wall
  static constexpr float kTiempoArrastre = 5.0f;        // s of crawling that count as stuck
  static constexpr float kTiempoSinNodo = 12.0f;        // s without reaching a node: look for the path again
  static constexpr float kTiempoDetras = 4.0f;          // s with the target behind: turned to face it
  static constexpr float kTiempoMarchaAtras = 2.0f;     // s of reversing out
  static constexpr float kTiempoRecolocar = 7.0f;       // s standing still in all before it is put back on the track
  static constexpr float kPeriodoRendimiento = 0.5f;    // s between detail checks
  static constexpr float kDistanciaOcultarCoche = 200.0f;
  static constexpr float kDistanciaAltaCalidad = 15.0f;
  static constexpr float kLongitudExtraRayoFrontal = 20.0f;  // forward rays: speed + this
  static constexpr float kLongitudRayoLateral = 5.0f;
  // Look-out rays look for cars and walls: never the ground (layer 11), and
  // the forward ones not the trigger layer (9) either.
  static constexpr int kCapaSuelo = 11;
  static constexpr int kMascaraRayoLateral = ~(1 << kCapaSuelo);
  static constexpr int kMascaraRayoFrontal = ~((1 << 9) | (1 << kCapaSuelo));
  static constexpr float kGiroAtras = 2.0f;                 // target behind: twice full right
  static constexpr float kGiroEsquivarLateral = 0.2f;
  static constexpr float kFactorFrenoPlayerDelante = -0.05f;
  static constexpr float kDragMinimo = 0.2f;
  static constexpr const char* kTagPlayer = "Player";

  // Editor: the four wheels, gear ratios (gears 0..6), drag divisor.
  ScriptRef<Wheel> rueda_delantera_izquierda, rueda_delantera_derecha, rueda_trasera_izquierda,
      rueda_trasera_derecha;
  std::vector<float> array_marchas =
      std::vector<float>(kDefaultCarSettings.gear_ratios.begin(), kDefaultCarSettings.gear_ratios.end());
  std::int32_t marcha_actual = 0;
  ScriptRef<RigidBody> rigidbody_car;
  float divisor_drag = kDefaultCarSettings.drag_divisor;  // m: air drag per second = speed in m/s / this
  std::int32_t engine_torque = 0;  // N·m before the gear ratio, given by the race set-up
  float empuje = 0.0f;  // motor torque of the last physics tick
  float velocidad_rigidbody = 0.0f;       // m/s
  float velocidad_rigidbody_km_h = 0.0f;
  float input_motor = 0.0f;  // 1 full, -1 brake or reverse, other values from avoidance
  float input_giro = 0.0f;   // steer angle = input_giro_maximo * this
  float input_giro_maximo = 22.0f;            // degrees
  float input_frenada = -1.0f;                // throttle when braking for a braking node
  float velocidad_minima_frenada = 45.0f;     // m/s
  float distancia_reduccion_velocidad = 80.0f;
  float distancia_minima_punto = 40.0f;       // a node is reached within this distance
  bool desatascando_vehiculo = false;
  float tiempo_detras = 0.0f;  // seconds with the target behind the car
  float tiempo_sin_nodo = 0.0f;  // seconds since the last node was reached
  void RetomarCamino();
  ScriptRef<Waypoint> NodoMasCercano() const;
  float tiempo_arrastre = 0.0f;  // seconds crawling below kVelocidadArrastre
  float tiempo_volcado = 0.0f;  // seconds the car has lain on its side or roof
  void EnderezarSiVolcado();
  float tiempo_quieto = 0.0f;  // seconds below kVelocidadParado, reversing or not
  void RecolocarSiSinSalida();
  float tiempo_parado = 0.0f;
  float tiempo_desatascar = 0.0f;
  float tiempo_ejecucion_bloque_codigo = 0.0f;
  std::int32_t carril = 0;  // lane 0..4
  std::optional<RayHit> hit;  // the last ray's hit
  Vec3 raycast_frontal{0.0f, 0.0f, 1.0f};
  Vec3 raycast_lateral{1.0f, 0.0f, 0.0f};
  float distancia_detectar_colision = 0.0f;
  // Editor: origins of the forward rays (front of the car) and the sideways rays.
  std::array<ObjectRef, 2> array_puntos_raycast_frontales{};
  std::array<ObjectRef, 2> array_puntos_raycast_laterales{};
  ScriptRef<Waypoint> active_waypoint;
  std::string waypoint_string = kNombrePrimerWaypoint;  // editor: this car's first node
  Vec3 posicion_relativa_a_waypoint{0.0f};
  ObjectRef player;
  float distancia_al_player = 0.0f;
  // Editor: body model and the two sets of wheel models.
  ObjectRef mesh_car;
  ObjectRef ruedas_alta_calidad;
  ObjectRef ruedas_baja_calidad;
  ScriptRef<PermisoSalida> script_gestionar_salida;
  ScriptRef<Colisionador> script_colisionador;
  // Editor: height given to the body's centre of mass at the first frame, in
  // the car's own coordinates. It depends on where the car's origin sits: a
  // centre of mass well below the ground plane makes a car at full throttle
  // unload its rear wheels and spin out.
  float altura_centro_de_masa = kDefaultCarSettings.centre_of_mass_height;  // m

  float GetVelocidadRigidbody() const { return velocidad_rigidbody; }
  float GetDistanciaAlPlayer() const { return distancia_al_player; }
  void SetEngineTorque(int eng) { engine_torque = eng; }
  void SetCarril(int c) { carril = c; }
  // Lane c's point beside the current node; the world origin for another c.
  Vec3 GetCarrilWaypoint(int c) const;
  // A node's lane point (0: 6 left, 1: the node, 2: 6 right, 3: 2.5 left, 4: 2.5 right).
  static Vec3 PuntoCarril(const Waypoint& nodo, int c);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnPhysicsTick() override;

  void NavigateTowardsWaypoint();
  void EvitarColision();
  void DesatascarVehiculo();
  void CambioDeMarchas();
  void MejorarRendimientoJuego();
  // The drag the frame tick gives the body at the current speed.
  float DragActual() const;
  // Motor torque for the current gear and throttle, before the impact cut.
  float EmpujeActual() const;

 private:
  void BuscarReferencias();
  bool SalidaPermitida() const;
  bool ImpactadoPorPlayer() const;
  // Casts from `origen` along `direccion`; true when the first hit is the
  // player (a ray that cannot reach the player is not cast: `hit` is then empty).
  // A look-out ray from `desde` (absent: the origin object is gone); rays
  // that cannot reach any of `cajas` are not cast.
  bool RayoVePlayer(const std::optional<Vec3>& desde, const Vec3& direccion, float longitud, int mascara,
                    const std::vector<Bounds>& cajas);
  // Whether no look-out ray of this step can come near the player's cars
  // (absent: the car has no ray origins).
  std::optional<bool> LejosDelPlayer(const std::vector<Bounds>& cajas) const;
  // The boxes of the cars tagged "Player" as they are now (the cars are
  // looked up again when one is gone).
  const std::vector<Bounds>& CajasPlayer();
  std::vector<ObjectRef> jugadores;
  std::vector<Bounds> cajas_jugadores;
};

}  // namespace rc
