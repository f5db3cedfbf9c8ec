#pragma once
// Pieces of an opponent's world for the AI tests: path nodes, a bare driver
// on a car object (ray origins and wheels, no body unless asked), the
// player's car and the start lights.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ai/control_coche_ia.h"
#include "ai/waypoint.h"
#include "platform/game.h"
#include "platform/physics.h"
#include "race/gestionar_salida.h"
#include "vehicle/colisionador.h"

namespace rc::prueba {

// A node at `p`; link it with Enlazar before the build ends.
inline Waypoint& Nodo(const std::string& nombre, Vec3 p, bool frenada = false) {
  Object& o = CreateObject(nombre);
  o.set_position(p);
  Waypoint& w = o.AddScript<Waypoint>();
  w.waypoint_punto_frenada = frenada;
  return w;
}

inline void Enlazar(Waypoint& de, Waypoint& a) { de.next = ScriptRef<Waypoint>(a.object_ref(), &a); }

inline ScriptRef<Waypoint> Ref(Waypoint& w) { return ScriptRef<Waypoint>(w.object_ref(), &w); }

// A closed loop of nodes "Waypoint_0".. around `centro`, counter-clockwise
// seen from above, so a car on it turns left all the way.
inline std::vector<Waypoint*> Anillo(Vec3 centro, float radio, int nodos) {
  std::vector<Waypoint*> anillo;
  for (int i = 0; i < nodos; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(nodos);
    anillo.push_back(&Nodo("Waypoint_" + std::to_string(i), centro + Vec3(radio * std::cos(a), 0.0f, radio * std::sin(a))));
  }
  for (int i = 0; i < nodos; ++i) Enlazar(*anillo[static_cast<std::size_t>(i)], *anillo[static_cast<std::size_t>((i + 1) % nodos)]);
  return anillo;
}

struct CocheIA {
  ObjectRef objeto;
  ControlCocheIA* control = nullptr;
  RigidBody* cuerpo = nullptr;
  // Front-left, front-right, rear-left, rear-right, as the driver names them.
  std::array<Wheel*, 4> ruedas{};
};

// An opponent facing +z at `p`, tagged `tag`, its ray origins where the
// template puts them on a car 1.8 wide and 4.1 long (body from y 0.3 to 1.3).
inline CocheIA Oponente(Vec3 p, const std::string& tag = "Player_IA_0", bool con_cuerpo = false) {
  CocheIA c;
  Object& o = CreateObject("PlayerIA");
  o.set_tag(tag);
  o.set_position(p);
  c.objeto = o.ref();
  if (con_cuerpo) c.cuerpo = &o.AddScript<RigidBody>();
  const std::array<const char*, 4> nombres = {"FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"};
  const std::array<Vec3, 4> sitios = {Vec3(-0.8f, 0.3f, 1.3f), Vec3(0.8f, 0.3f, 1.3f), Vec3(-0.8f, 0.3f, -1.3f),
                                      Vec3(0.8f, 0.3f, -1.3f)};
  std::array<ScriptRef<Wheel>, 4> refs;
  for (std::size_t i = 0; i < 4; ++i) {
    Object& r = CreateObject(nombres[i], &o);
    r.set_local_position(sitios[i]);
    c.ruedas[i] = &r.AddScript<Wheel>();
    refs[i] = ScriptRef<Wheel>(r.ref(), c.ruedas[i]);
  }
  auto punto = [&o](const char* nombre, Vec3 local) {
    Object& h = CreateObject(nombre, &o);
    h.set_local_position(local);
    return h.ref();
  };
  c.control = &o.AddScript<ControlCocheIA>();
  ControlCocheIA& k = *c.control;
  k.rueda_delantera_izquierda = refs[0];
  k.rueda_delantera_derecha = refs[1];
  k.rueda_trasera_izquierda = refs[2];
  k.rueda_trasera_derecha = refs[3];
  k.array_marchas = {0.5f, 1.0f, 2.0f, 2.5f, 4.0f, 5.0f, 8.0f};
  k.divisor_drag = 300.0f;
  k.array_puntos_raycast_frontales = {punto("RayoFrontal0", Vec3(-0.63f, 0.8f, 2.3f)),
                                      punto("RayoFrontal1", Vec3(0.63f, 0.8f, 2.3f))};
  k.array_puntos_raycast_laterales = {punto("RayoLateral0", Vec3(0.0f, 0.8f, 2.3f)),
                                      punto("RayoLateral1", Vec3(0.0f, 0.8f, -2.3f))};
  return c;
}

struct Player {
  ObjectRef objeto;
  Colisionador* colisionador = nullptr;
};

// The player's car: tagged root, its box on a child as the car templates build it.
inline Player CochePlayer(Vec3 p, bool con_caja = true) {
  Player pl;
  Object& o = CreateObject("CochePlayer");
  o.set_tag("Player");
  o.set_position(p);
  pl.objeto = o.ref();
  if (con_caja) {
    Object& caja = CreateObject("Carroceria", &o);
    caja.set_local_position(Vec3(0.0f, 0.8f, 0.0f));
    caja.AddScript<BoxCollider>().size = Vec3(1.8f, 1.0f, 4.1f);
  }
  pl.colisionador = &o.AddScript<Colisionador>();
  return pl;
}

// "GameLogic" with the start lights, held by hand (their own ticks are off).
inline GestionarSalida& Salida() {
  Object& o = CreateObject("GameLogic");
  GestionarSalida& s = o.AddScript<GestionarSalida>();
  s.set_enabled(false);
  return s;
}

}  // namespace rc::prueba
