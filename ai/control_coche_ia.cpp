#include "ai/control_coche_ia.h"

#include <algorithm>

#include "platform/game.h"
#include "platform/object.h"
#include "state/permiso_salida.h"
#include "vehicle/colisionador.h"
#include "vehicle/par_motor.h"
#include "vehicle/parametros_coche.h"

namespace rc {

namespace {

void Mostrar(const ObjectRef& objeto, bool visible) {
  if (Object* o = objeto.get()) o->SetActive(visible);
}

// Whether the box around desde..hasta meets one of `cajas`.
bool Alcanza(const std::vector<Bounds>& cajas, const Vec3& desde, const Vec3& hasta) {
  const Vec3 lo = glm::min(desde, hasta), hi = glm::max(desde, hasta);
  for (const Bounds& b : cajas) {
    if (glm::all(glm::lessThanEqual(b.min, hi)) && glm::all(glm::lessThanEqual(lo, b.max))) return true;
  }
  return false;
}

// The player's car is hit through one of its colliders, which sit on child
// objects of the tagged root.
bool EsPlayer(const ObjectRef& tocado) {
  for (const Object* o = tocado.get(); o != nullptr; o = o->parent().get()) {
    if (o->tag() == ControlCocheIA::kTagPlayer) return true;
  }
  return false;
}

}  // namespace

Vec3 ControlCocheIA::PuntoCarril(const Waypoint& nodo, int c) {
  const Object& o = nodo.object();
  switch (c) {
    case 0: return o.TransformPoint(Vec3(-6.0f, 0.0f, 0.0f));
    case 1: return o.TransformPoint(Vec3(0.0f));
    case 2: return o.TransformPoint(Vec3(6.0f, 0.0f, 0.0f));
    case 3: return o.TransformPoint(Vec3(-2.5f, 0.0f, 0.0f));
    case 4: return o.TransformPoint(Vec3(2.5f, 0.0f, 0.0f));
    default: return Vec3(0.0f);
  }
}

Vec3 ControlCocheIA::GetCarrilWaypoint(int c) const {
  const Waypoint* nodo = active_waypoint.get();
  return nodo != nullptr ? PuntoCarril(*nodo, c) : Vec3(0.0f);
}

// Only what is still missing, so the editor's choices stand.
void ControlCocheIA::BuscarReferencias() {
  if (!active_waypoint) {
    if (const Object* o = Find(waypoint_string).get()) active_waypoint = o->GetScript<Waypoint>();
  }
  if (!script_gestionar_salida) {
    if (const Object* o = Find("GameLogic").get()) script_gestionar_salida = o->GetScript<PermisoSalida>();
  }
}

void ControlCocheIA::OnCreate() { BuscarReferencias(); }

void ControlCocheIA::OnFirstFrame() {
  // Added outside a build, the creation hook ran before the template's
  // values: the first node is looked up again by the name it has now.
  if (const Object* o = Find(waypoint_string).get()) {
    if (auto nodo = o->GetScript<Waypoint>()) active_waypoint = nodo;
  }
  BuscarReferencias();
  if (!player) player = FindByTag(kTagPlayer);
  if (!rigidbody_car) rigidbody_car = object().GetScript<RigidBody>();
  if (!script_colisionador) {
    if (const Object* p = player.get()) script_colisionador = p->GetScript<Colisionador>();
  }
  if (RigidBody* cuerpo = rigidbody_car.get()) {
    Vec3 centro = cuerpo->centre_of_mass();
    centro.y = altura_centro_de_masa;
    cuerpo->set_centre_of_mass(centro);
  }
}

void ControlCocheIA::OnFrame() {
  tiempo_ejecucion_bloque_codigo += FrameDuration();
  if (tiempo_ejecucion_bloque_codigo > kPeriodoRendimiento) {
    tiempo_ejecucion_bloque_codigo = 0.0f;
    MejorarRendimientoJuego();
  }
  CambioDeMarchas();
  if (RigidBody* cuerpo = rigidbody_car.get()) cuerpo->drag = DragActual();
}

float ControlCocheIA::DragActual() const {
  // A zero divisor would give an endless (or undefined) drag.
  const float drag = divisor_drag > 0.0f ? velocidad_rigidbody / divisor_drag : kDragMinimo;
  return std::max(drag, kDragMinimo);
}

void ControlCocheIA::CambioDeMarchas() {
  velocidad_rigidbody_km_h = velocidad_rigidbody * 3.6f;
  const auto& cambios = ReglajesCoche::array_reglajes_rally;
  int marcha = 0;
  while (marcha < ReglajesCoche::kNumeroCambios && velocidad_rigidbody_km_h >= cambios[static_cast<std::size_t>(marcha)]) {
    ++marcha;
  }
  marcha_actual = marcha;
}

float ControlCocheIA::EmpujeActual() const {
  return EmpujeMarcha(static_cast<float>(engine_torque), RelacionMarcha(array_marchas, marcha_actual), input_motor);
}

bool ControlCocheIA::SalidaPermitida() const {
  // A scene without start lights does not hold its opponents.
  const PermisoSalida* salida = script_gestionar_salida.get();
  return salida == nullptr || salida->GetSalidaPermitida();
}

bool ControlCocheIA::ImpactadoPorPlayer() const {
  const Colisionador* c = script_colisionador.get();
  return c != nullptr && c->GetImpactando() && c->GetTagPlayerIAImpacto() == object().tag();
}

void ControlCocheIA::OnPhysicsTick() {
  if (const RigidBody* cuerpo = rigidbody_car.get()) velocidad_rigidbody = glm::length(cuerpo->velocity());

  const float giro = input_giro_maximo * input_giro;
  if (Wheel* w = rueda_delantera_izquierda.get()) w->steer_angle = giro;
  if (Wheel* w = rueda_delantera_derecha.get()) {
    const Wheel* izquierda = rueda_delantera_izquierda.get();
    w->steer_angle = izquierda != nullptr ? izquierda->steer_angle : giro;
  }

  if (SalidaPermitida()) {
    EnderezarSiVolcado();
    RecolocarSiSinSalida();
    NavigateTowardsWaypoint();
  }

  empuje = EmpujeActual();
  // The opponent the player has just hit loses its drive for the impact.
  if (ImpactadoPorPlayer()) empuje = 0.0f;

  PonerParMotor({.delantera_izquierda = rueda_delantera_izquierda,
                 .delantera_derecha = rueda_delantera_derecha,
                 .trasera_izquierda = rueda_trasera_izquierda,
                 .trasera_derecha = rueda_trasera_derecha},
                TipoTraccion::Total, empuje);
}

// Reversing cannot free a car lying on its side or roof after a crash: after
// a few seconds it is set back on its wheels where it lies, facing the same way.
void ControlCocheIA::EnderezarSiVolcado() {
  Object& coche = object();
  tiempo_volcado = coche.up().y < 0.3f ? tiempo_volcado + PhysicsStep() : 0.0f;
  if (tiempo_volcado < kTiempoVolcado) return;
  tiempo_volcado = 0.0f;
  const Vec3 adelante = coche.forward();
  const Vec3 plano(adelante.x, 0.0f, adelante.z);
  const Quat derecho = LookRotation(glm::length(plano) > 1e-3f ? plano : Vec3(0, 0, 1));
  coche.SetPositionAndRotation(coche.position() + Vec3(0.0f, 1.0f, 0.0f), derecho);
  if (RigidBody* cuerpo = rigidbody_car.get()) {
    cuerpo->set_velocity(Vec3(0.0f));
    cuerpo->set_angular_velocity(Vec3(0.0f));
  }
}

// Thrown over a wall, or left lying on top of one, a car can neither drive
// nor reverse out: after standing still for a while in all, it is put back
// on the track at the nearest node, in its lane, facing along the path (as
// marshals would).
void ControlCocheIA::RecolocarSiSinSalida() {
  tiempo_quieto = velocidad_rigidbody < kVelocidadParado ? tiempo_quieto + PhysicsStep() : 0.0f;
  if (tiempo_quieto < kTiempoRecolocar || !active_waypoint) return;
  tiempo_quieto = 0.0f;
  const ScriptRef<Waypoint> mas_cercano = NodoMasCercano();
  const ScriptRef<Waypoint> siguiente = mas_cercano->ActivarSiguienteWaypoint();
  if (!siguiente) return;
  const Vec3 desde = PuntoCarril(*mas_cercano, carril);
  const Vec3 hacia = PuntoCarril(*siguiente, carril) - desde;
  const Vec3 plano(hacia.x, 0.0f, hacia.z);
  object().SetPositionAndRotation(desde + Vec3(0.0f, 0.5f, 0.0f),
                                  LookRotation(glm::length(plano) > 1e-3f ? plano : Vec3(0, 0, 1)));
  if (RigidBody* cuerpo = rigidbody_car.get()) {
    cuerpo->set_velocity(Vec3(0.0f));
    cuerpo->set_angular_velocity(Vec3(0.0f));
  }
  active_waypoint = siguiente;
  tiempo_sin_nodo = tiempo_parado = tiempo_desatascar = tiempo_arrastre = tiempo_detras = tiempo_volcado = 0.0f;
  desatascando_vehiculo = false;
}

void ControlCocheIA::NavigateTowardsWaypoint() {
  const Waypoint* nodo = active_waypoint.get();
  if (nodo == nullptr) {
    // The end of an open path (or no path): let the car roll to a stop.
    input_motor = 0.0f;
    input_giro = 0.0f;
    return;
  }
  const Object& coche = object();
  const Vec3 objetivo = PuntoCarril(*nodo, carril);
  const Vec3 posicion = coche.position();
  posicion_relativa_a_waypoint = coche.InverseTransformPoint(Vec3(objetivo.x, posicion.y, objetivo.z));

  if (velocidad_rigidbody < kVelocidadParado) {
    tiempo_parado += PhysicsStep();
  } else if (!desatascando_vehiculo) {
    tiempo_parado = 0.0f;
  }
  // A car pressed against a wall still crawls along it: a long crawl backs
  // out like a standstill does.
  tiempo_arrastre = (velocidad_rigidbody < kVelocidadArrastre && !desatascando_vehiculo) ? tiempo_arrastre + PhysicsStep()
                                                                                       : 0.0f;
  if (tiempo_arrastre > kTiempoArrastre) {
    tiempo_arrastre = 0.0f;
    tiempo_parado = kTiempoAtascado + PhysicsStep();
  }
  if (tiempo_parado > kTiempoAtascado) {
    DesatascarVehiculo();
    return;
  }

  const float distancia = glm::length(objetivo - posicion);
  if (posicion_relativa_a_waypoint.z >= 0.0f) {
    const float largo = glm::length(posicion_relativa_a_waypoint);
    // Standing on the target point leaves no direction to steer to.
    input_giro = largo > 0.0f ? posicion_relativa_a_waypoint.x / largo : 0.0f;
    if (nodo->GetWaypointPuntoFrenada() && distancia < distancia_reduccion_velocidad &&
        velocidad_rigidbody >= velocidad_minima_frenada) {
      input_motor = input_frenada;
    } else {
      input_motor = 1.0f;
    }
    EvitarColision();
    tiempo_detras = 0.0f;
  } else {
    input_motor = 1.0f;
    input_giro = kGiroAtras;
    // Turned round after a crash, a car can scrape along a wall the wrong
    // way round the lap for ever: after a while it is turned to face its
    // target where it stands.
    if ((tiempo_detras += PhysicsStep()) > kTiempoDetras) {
      tiempo_detras = 0.0f;
      const Vec3 hacia(objetivo.x - posicion.x, 0.0f, objetivo.z - posicion.z);
      if (glm::length(hacia) > 1e-3f) {
        object().SetPositionAndRotation(posicion + Vec3(0.0f, 0.3f, 0.0f), LookRotation(hacia));
        if (RigidBody* cuerpo = rigidbody_car.get()) {
          cuerpo->set_velocity(Vec3(0.0f));
          cuerpo->set_angular_velocity(Vec3(0.0f));
        }
      }
    }
  }

  if (distancia < distancia_minima_punto) {
    active_waypoint = nodo->ActivarSiguienteWaypoint();
    tiempo_sin_nodo = 0.0f;
  } else if ((tiempo_sin_nodo += PhysicsStep()) > kTiempoSinNodo) {
    RetomarCamino();
  }
}

// A car thrown off its line after a crash can miss its node by more than the
// reach and circle back to it for ever: after a while it takes up the path
// again at the node after the nearest one.
void ControlCocheIA::RetomarCamino() {
  tiempo_sin_nodo = 0.0f;
  if (const ScriptRef<Waypoint> mas_cercano = NodoMasCercano()) active_waypoint = mas_cercano->ActivarSiguienteWaypoint();
}

// The node of the path nearest the car, going once round from the active one.
ScriptRef<Waypoint> ControlCocheIA::NodoMasCercano() const {
  const Vec3 aqui = object().position();
  ScriptRef<Waypoint> mas_cercano = active_waypoint;
  float mejor = 1e30f;
  ScriptRef<Waypoint> w = active_waypoint;
  for (int i = 0; i < 1000 && w; ++i) {
    const float d = glm::length(w->object().position() - aqui);
    if (d < mejor) {
      mejor = d;
      mas_cercano = w;
    }
    w = w->ActivarSiguienteWaypoint();
    if (w.get() == active_waypoint.get()) break;  // round the loop once
  }
  return mas_cercano;
}

const std::vector<Bounds>& ControlCocheIA::CajasPlayer() {
  if (jugadores.empty() || std::any_of(jugadores.begin(), jugadores.end(), [](const ObjectRef& r) { return !r; })) {
    jugadores = runtime().FindAllByTag(kTagPlayer);
  }
  cajas_jugadores.clear();
  PhysicsWorld* mundo = runtime().GetSystem<PhysicsWorld>();
  if (mundo == nullptr) return cajas_jugadores;
  for (const ObjectRef& p : jugadores) {
    const Object* o = p.get();
    if (o == nullptr) continue;
    // A car's colliders are its body's: its box, without walking the car.
    const ScriptRef<RigidBody> cuerpo = o->GetScript<RigidBody>();
    const std::optional<Bounds> b = cuerpo ? cuerpo->bounds() : mundo->ColliderBounds(*o);
    if (b) cajas_jugadores.push_back(*b);
  }
  return cajas_jugadores;
}

bool ControlCocheIA::RayoVePlayer(const std::optional<Vec3>& desde, const Vec3& direccion, float longitud, int mascara,
                                 const std::vector<Bounds>& cajas) {
  const float largo = glm::length(direccion);
  if (!desde || !(largo > 1e-9f) || !Alcanza(cajas, *desde, *desde + direccion / largo * longitud)) {
    if (desde) hit.reset();
    return false;
  }
  PhysicsWorld* mundo = runtime().GetSystem<PhysicsWorld>();
  hit = mundo != nullptr ? mundo->RayCast(*desde, direccion, longitud, mascara) : std::nullopt;
  return hit && EsPlayer(hit->object);
}

void ControlCocheIA::EvitarColision() {
  const Object& coche = object();
  const Quat giro = coche.rotation();
  raycast_frontal = giro * Vec3(0.0f, 0.0f, 1.0f);  // forward() and right() with one rotation
  raycast_lateral = giro * Vec3(1.0f, 0.0f, 0.0f);
  distancia_detectar_colision = velocidad_rigidbody + kLongitudExtraRayoFrontal;

  const std::vector<Bounds>& cajas = CajasPlayer();
  if (const std::optional<bool> lejos = LejosDelPlayer(cajas); lejos && *lejos) {
    hit.reset();  // what each ray would have left
    return;
  }
  auto posicion = [](const ObjectRef& origen) -> std::optional<Vec3> {
    if (const Object* o = origen.get()) return o->position();
    return std::nullopt;
  };
  for (const ObjectRef& origen : array_puntos_raycast_frontales) {
    if (RayoVePlayer(posicion(origen), raycast_frontal, distancia_detectar_colision, kMascaraRayoFrontal, cajas)) {
      input_motor = velocidad_rigidbody * kFactorFrenoPlayerDelante;
      input_giro = kGiroAtras;
      break;
    }
  }
  // Sideways: steer away from the player; this overrides the forward swerve.
  std::array<std::optional<Vec3>, 2> laterales;
  for (std::size_t i = 0; i < laterales.size(); ++i) laterales[i] = posicion(array_puntos_raycast_laterales[i]);
  for (const std::optional<Vec3>& desde : laterales) {
    if (RayoVePlayer(desde, raycast_lateral, kLongitudRayoLateral, kMascaraRayoLateral, cajas)) {
      input_giro = -kGiroEsquivarLateral;
      return;
    }
  }
  for (const std::optional<Vec3>& desde : laterales) {
    if (RayoVePlayer(desde, -raycast_lateral, kLongitudRayoLateral, kMascaraRayoLateral, cajas)) {
      input_giro = kGiroEsquivarLateral;
      return;
    }
  }
}

std::optional<bool> ControlCocheIA::LejosDelPlayer(const std::vector<Bounds>& cajas) const {
  // The origins sit on the car itself: their distance from its origin is
  // their local position times the car's scale, and every ray stays within
  // that distance plus its length.
  const Object& coche = object();
  if (coche.parent_object() != nullptr) return false;
  const float largo = std::max(distancia_detectar_colision, kLongitudRayoLateral) + 0.01f;
  const Vec3 p = coche.position();
  float cerca = 1e30f;  // to the nearest box
  for (const Bounds& b : cajas) cerca = std::min(cerca, glm::length(glm::max(glm::max(b.min - p, Vec3(0.0f)), p - b.max)));
  bool alguno = false;
  float radio = 0.0f;
  for (const auto* puntos : {&array_puntos_raycast_frontales, &array_puntos_raycast_laterales}) {
    for (const ObjectRef& origen : *puntos) {
      const Object* o = origen.get();
      if (o == nullptr) continue;
      alguno = true;
      if (cerca <= largo) return false;  // near enough whatever the origins
      if (o->parent_object() != &coche) return false;
      radio = std::max(radio, glm::length(coche.local_scale() * o->local_position()));
    }
  }
  if (!alguno) return std::nullopt;  // no rays at all
  return cerca > radio + largo;
}

void ControlCocheIA::DesatascarVehiculo() {
  desatascando_vehiculo = true;
  if (tiempo_desatascar >= kTiempoMarchaAtras) return;
  tiempo_desatascar += PhysicsStep();
  input_motor = -1.0f;
  input_giro = 0.0f;
  if (tiempo_desatascar >= kTiempoMarchaAtras) {
    tiempo_parado = 0.0f;
    tiempo_desatascar = 0.0f;
    desatascando_vehiculo = false;
  }
}

void ControlCocheIA::MejorarRendimientoJuego() {
  // A player's car that came after this one's first frame is taken now.
  if (!player) player = FindByTag(kTagPlayer);
  if (!script_colisionador) {
    if (const Object* pl = player.get()) script_colisionador = pl->GetScript<Colisionador>();
  }
  const Object* p = player.get();
  if (p == nullptr) return;
  distancia_al_player = glm::length(p->position() - object().position());
  if (distancia_al_player > kDistanciaOcultarCoche) {
    Mostrar(mesh_car, false);
    return;
  }
  Mostrar(mesh_car, true);
  const bool cerca = distancia_al_player <= kDistanciaAltaCalidad;
  Mostrar(ruedas_alta_calidad, cerca);
  Mostrar(ruedas_baja_calidad, !cerca);
}

}  // namespace rc
