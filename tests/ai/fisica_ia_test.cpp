// The opponent in a physics world: what its rays see, its centre of mass and
// push, the template's scripts on a real car body, and whole drives: round a
// ring of nodes, out of a wall it ran into, and the recovery rules one by one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ai/control_coche_ia.h"
#include "ai/efectos_coche_ia.h"
#include "ai/parametros_coche_ia.h"
#include "ai/waypoint.h"
#include "content/cars/ai_car_scripts.h"
#include "content/cars/car_data.h"
#include "content/cars/car_templates.h"
#include "platform/game.h"
#include "platform/physics.h"
#include "tests/ai/escena_ia.h"

namespace rc {
namespace {

using prueba::CocheIA;
using prueba::Enlazar;
using prueba::Nodo;
using prueba::Oponente;

std::unique_ptr<Runtime> ConFisica() {
  auto rt = std::make_unique<Runtime>();
  rt->set_frame_time(0.02f);
  rt->AddSystem(MakePhysicsWorld());
  return rt;
}

Object& Caja(const std::string& nombre, const std::string& tag, Vec3 centro, Vec3 tamano, int capa = 0) {
  Object& o = CreateObject(nombre);
  o.set_tag(tag);
  o.set_layer(capa);
  o.set_position(centro);
  o.AddScript<BoxCollider>().size = tamano;
  return o;
}

// ------------------------------------------------------------ rays

struct Obstaculo {
  Vec3 centro;       // of a car-sized box (its floor at y 0.3, as the car's)
  bool es_player;    // a "Player" car (box on a child) or an untagged block
  int capa = 0;
};

struct CasoRayos {
  const char* caso;
  std::vector<Obstaculo> obstaculos;
  float v;
  Vec3 objetivo;  // the node; the car is at the origin facing +z
  float motor, giro;
};

TEST(RayosIATest, ReactsOnlyWhenTheFirstThingARaySeesIsThePlayer) {
  const float derecha = 30.0f / std::sqrt(30.0f * 30.0f + 300.0f * 300.0f);  // steering toward (30, 0, 300)
  const Vec3 adelante(30, 0, 300);
  const CasoRayos casos[] = {
      {"player 30 ahead at 20 m/s: ray 40 long", {{Vec3(0, 0, 30), true}}, 20, adelante, -1.0f, 2.0f},
      {"player 50 ahead: out of reach", {{Vec3(0, 0, 50), true}}, 20, adelante, 1.0f, derecha},
      {"at 40 m/s the ray is 60 long: twice as hard", {{Vec3(0, 0, 50), true}}, 40, adelante, -2.0f, 2.0f},
      {"off the left front corner", {{Vec3(-1.2f, 0, 20), true}}, 20, adelante, -1.0f, 2.0f},
      {"player on layer 9 is ignored ahead", {{Vec3(0, 0, 30), true, 9}}, 20, adelante, 1.0f, derecha},
      {"a block in front hides the player", {{Vec3(0, 0, 15), false}, {Vec3(0, 0, 30), true}}, 20, adelante, 1.0f, derecha},
      {"alongside on the right: steer left although the target is right", {{Vec3(3.5f, 0, 1), true}}, 20, adelante, 1.0f, -0.2f},
      {"alongside on the left, toward the rear", {{Vec3(-3.5f, 0, -1), true}}, 20, adelante, 1.0f, 0.2f},
      {"8 to the right: out of reach", {{Vec3(8.0f, 0, 1), true}}, 20, adelante, 1.0f, derecha},
      {"on layer 9 alongside: sideways rays still see it", {{Vec3(3.5f, 0, 1), true, 9}}, 20, adelante, 1.0f, -0.2f},
      {"ahead and alongside: forward throttle, sideways steering",
       {{Vec3(0, 0, 30), true}, {Vec3(3.5f, 0, 1), true}}, 20, adelante, -1.0f, -0.2f},
      {"target behind: no rays at all", {{Vec3(0, 0, 30), true}, {Vec3(3.5f, 0, 1), true}}, 20, Vec3(50, 0, -60), 1.0f, 2.0f},
  };
  for (const CasoRayos& k : casos) {
    SCOPED_TRACE(k.caso);
    auto rt = ConFisica();
    rt->BeginBuild();
    Waypoint& a = Nodo(kNombrePrimerWaypoint, k.objetivo);
    Waypoint& b = Nodo("B", k.objetivo + Vec3(0, 0, 500));
    Enlazar(a, b);
    Enlazar(b, a);
    CocheIA coche = Oponente(Vec3(0));
    coche.control->SetCarril(1);
    int n = 0;
    for (const Obstaculo& o : k.obstaculos) {
      if (o.es_player) {
        prueba::Player p = prueba::CochePlayer(o.centro);
        p.objeto->set_layer(o.capa);
        p.objeto->FindChild("Carroceria")->set_layer(o.capa);
      } else {
        Caja("Bloque" + std::to_string(n++), "Untagged", o.centro + Vec3(0, 0.8f, 0), Vec3(1.8f, 1.0f, 4.1f), o.capa);
      }
    }
    rt->EndBuild();
    rt->Frame();
    ControlCocheIA& ia = *coche.control;
    ia.velocidad_rigidbody = k.v;
    ia.NavigateTowardsWaypoint();
    EXPECT_NEAR(ia.input_motor, k.motor, 1e-5f);
    EXPECT_NEAR(ia.input_giro, k.giro, 1e-5f);
  }
}

// ------------------------------------------------------------ body and push

TEST(CuerpoIATest, CentreOfMassDropsToFixedHeightAndHitCarIsPushedDown) {
  auto rt = ConFisica();
  rt->BeginBuild();
  CocheIA coche = Oponente(Vec3(0, 50, 0), "Player_IA_0", true);
  Object& caja = CreateObject("Carroceria", &*coche.objeto);
  caja.set_local_position(Vec3(0.3f, 0.8f, 0.2f));
  caja.AddScript<BoxCollider>().size = Vec3(1.8f, 1.0f, 4.1f);
  coche.cuerpo->mass = 1000.0f;
  coche.cuerpo->use_gravity = false;
  coche.control->altura_centro_de_masa = -0.52f;
  EfectosCocheIA& efectos = coche.objeto->AddScript<EfectosCocheIA>();
  rt->EndBuild();
  const Vec3 antes = coche.cuerpo->centre_of_mass();
  rt->Frame();
  const Vec3 despues = coche.cuerpo->centre_of_mass();
  EXPECT_NEAR(despues.x, antes.x, 1e-5f);
  EXPECT_NEAR(despues.y, -0.52f, 1e-5f) << "the driver's height";
  EXPECT_NEAR(despues.z, antes.z, 1e-5f);

  coche.cuerpo->set_velocity(Vec3(0));
  efectos.aplicamos_fuerza_auxiliar = true;
  efectos.OnPhysicsTick();
  EXPECT_NEAR(coche.cuerpo->velocity().y, -0.5f, 1e-5f) << "0.5 m/s whatever the mass";
  efectos.aplicamos_fuerza_auxiliar = false;
  efectos.OnPhysicsTick();
  EXPECT_NEAR(coche.cuerpo->velocity().y, -0.5f, 1e-5f);
}

// ------------------------------------------------------------ the template's car

struct CocheCompleto {
  ObjectRef objeto;
  ControlCocheIA* control = nullptr;
  ParametrosCocheIA* parametros = nullptr;
  EfectosCocheIA* efectos = nullptr;
};

// An AI template's car as the race set-up leaves it: named, tagged, with its
// lane and a torque.
CocheCompleto CocheIAPlantilla(int plantilla, Vec3 p, float yaw, const std::string& primer_nodo) {
  const CarSettings& datos = GameAiCar(plantilla);
  Object& o = CreateObject("PlayerIA");
  o.set_position(p);
  o.set_euler_angles(Vec3(0, yaw, 0));
  BuildCarBody(o, datos, "IA" + std::to_string(plantilla));
  AttachAiScripts(o, datos, plantilla);
  o.set_tag("Player_IA_0");
  CocheCompleto c;
  c.objeto = o.ref();
  c.control = o.GetScript<ControlCocheIA>().get();
  c.parametros = o.GetScript<ParametrosCocheIA>().get();
  c.efectos = o.GetScript<EfectosCocheIA>().get();
  c.control->waypoint_string = primer_nodo;
  c.control->SetCarril(1);
  c.control->SetEngineTorque(static_cast<int>(datos.engine_torque));
  return c;
}

TEST(PlantillaIATest, TemplateScriptsAreWiredToTheCarsOwnParts) {
  auto rt = ConFisica();
  for (int plantilla = 0; plantilla < 4; ++plantilla) {
    SCOPED_TRACE(plantilla);
    rt->BeginBuild();
    CocheCompleto c = CocheIAPlantilla(plantilla, Vec3(20.0f * plantilla, 0, 0), 0, "X");
    rt->EndBuild();
    const CarSettings& datos = GameAiCar(plantilla);
    ASSERT_NE(c.control, nullptr);
    ASSERT_NE(c.parametros, nullptr);
    ASSERT_NE(c.efectos, nullptr);
    const Object& o = *c.objeto;
    const std::string s = "IA" + std::to_string(plantilla);
    auto rueda = [&o](const std::string& nombre) { return o.FindChild(nombre)->GetScript<Wheel>().get(); };
    EXPECT_EQ(c.control->rueda_delantera_izquierda.get(), rueda("FrontLeftWheelCollider" + s));
    EXPECT_EQ(c.control->rueda_delantera_derecha.get(), rueda("FrontRightWheelCollider" + s));
    EXPECT_EQ(c.control->rueda_trasera_izquierda.get(), rueda("RearLeftWheelCollider" + s));
    EXPECT_EQ(c.control->rueda_trasera_derecha.get(), rueda("RearRightWheelCollider" + s));
    EXPECT_EQ(c.parametros->array_wheel_colliders[0].get(), rueda("FrontRightWheelCollider" + s));
    EXPECT_EQ(c.parametros->array_wheel_colliders[3].get(), rueda("RearLeftWheelCollider" + s));
    EXPECT_EQ(c.control->array_marchas.size(), 7u);
    EXPECT_FLOAT_EQ(c.control->array_marchas[6], datos.gear_ratios[6]);
    EXPECT_FLOAT_EQ(c.control->divisor_drag, datos.drag_divisor);
    EXPECT_FLOAT_EQ(c.parametros->altura_suspension, datos.suspension_distance);
    EXPECT_FLOAT_EQ(c.parametros->curva_de_friccion.sideways_friction_extremum_value, datos.sideways_friction.extremum_value);

    // Every ray origin stands outside the car's own box.
    const Vec3 medio = Vec3(datos.body_size[0], datos.body_size[1], datos.body_size[2]) * 0.5f;
    for (const ObjectRef& r : {c.control->array_puntos_raycast_frontales[0], c.control->array_puntos_raycast_frontales[1],
                               c.control->array_puntos_raycast_laterales[0], c.control->array_puntos_raycast_laterales[1]}) {
      ASSERT_TRUE(r);
      const Vec3 l = r->local_position() - Vec3(0, datos.body_height + medio.y, 0);
      EXPECT_TRUE(std::fabs(l.x) > medio.x || std::fabs(l.y) > medio.y || std::fabs(l.z) > medio.z) << r->name();
    }
    // The body model is not the collider: hiding it keeps the car solid.
    ASSERT_TRUE(c.control->mesh_car);
    EXPECT_FALSE(c.control->mesh_car->GetScript<Collider>());
    EXPECT_EQ(c.control->ruedas_alta_calidad->child_count(), 4);
    EXPECT_EQ(c.control->ruedas_baja_calidad->child_count(), 4);
    EXPECT_TRUE(c.efectos->shadow);
    EXPECT_TRUE(c.efectos->emi_tierra);
    EXPECT_TRUE(c.efectos->emi_nieve);
    EXPECT_FALSE(c.efectos->emi_tierra.enabled());
  }
}

// ------------------------------------------------------------ whole drives

struct Pista {
  std::unique_ptr<Runtime> rt = ConFisica();
  ObjectRef player;

  // A flat asphalt field with its top at y = 0, and the player's car parked
  // at `p` (only its collision handler: the opponents read it).
  void Suelo(Vec3 player_en) {
    Caja("Suelo", "Asfalto", Vec3(0, -1, 0), Vec3(2000, 2, 2000));
    player = prueba::CochePlayer(player_en, false).objeto;
  }
};

// Nodes at `puntos` joined in a closed loop in that order, the first under
// the name the opponents start from, the others "B", "C", ...
std::vector<Waypoint*> Recorrido(std::initializer_list<Vec3> puntos) {
  std::vector<Waypoint*> nodos;
  for (const Vec3& p : puntos) {
    const std::string nombre = nodos.empty() ? std::string(kNombrePrimerWaypoint)
                                             : std::string(1, static_cast<char>('A' + nodos.size()));
    nodos.push_back(&Nodo(nombre, p));
  }
  for (std::size_t i = 0; i < nodos.size(); ++i) Enlazar(*nodos[i], *nodos[(i + 1) % nodos.size()]);
  return nodos;
}

TEST(ConduccionIATest, GoesRoundARingOfNodes) {
  Pista pista;
  constexpr float kRadio = 200.0f;
  constexpr int kNodos = 28;  // 45 m apart
  pista.rt->BeginBuild();
  pista.Suelo(Vec3(0, 0, 0));
  std::vector<Waypoint*> anillo = prueba::Anillo(Vec3(0), kRadio, kNodos);
  CocheCompleto c = CocheIAPlantilla(0, Vec3(kRadio, 0.05f, 0), 0, "Waypoint_1");
  // The torque the race set-up gives the first opponent against a mid-range car.
  c.control->SetEngineTorque(static_cast<int>(GamePlayerCar(5).engine_torque) + 6);
  pista.rt->EndBuild();
  ControlCocheIA& ia = *c.control;
  Object& coche = *c.objeto;

  int nodos_pasados = 0;
  const Waypoint* actual = nullptr;
  float radio_min = 1e9f, radio_max = 0.0f, v_max = 0.0f, tiempo_atascado = 0.0f;
  int marcha_max = 0;
  for (int frame = 0; frame < 60 * 50; ++frame) {
    pista.rt->Frame();
    if (ia.active_waypoint.get() != actual) {
      if (actual != nullptr) ++nodos_pasados;
      actual = ia.active_waypoint.get();
    }
    const Vec3 p = coche.position();
    const float r = std::hypot(p.x, p.z);
    if (frame > 100) {
      radio_min = std::min(radio_min, r);
      radio_max = std::max(radio_max, r);
    }
    v_max = std::max(v_max, ia.GetVelocidadRigidbody());
    marcha_max = std::max(marcha_max, static_cast<int>(ia.marcha_actual));
    if (ia.desatascando_vehiculo) tiempo_atascado += 0.02f;
    ASSERT_GT(coche.up().y, 0.5f) << "rolled over at frame " << frame;
  }
  EXPECT_GE(nodos_pasados, kNodos + 4) << "more than a lap in a minute";
  EXPECT_GT(radio_min, kRadio - 25.0f);
  EXPECT_LT(radio_max, kRadio + 25.0f);
  EXPECT_GT(v_max, 20.0f);
  EXPECT_GE(marcha_max, 1) << "changed up past 80 km/h";
  EXPECT_FLOAT_EQ(tiempo_atascado, 0.0f) << "never had to reverse out";

  // Far from the player the body model goes, the car's box stays: it keeps
  // standing on the ground.
  Object& player = *pista.player;
  player.set_position(coche.position() + Vec3(0, 0, 100));
  pista.rt->RunFrames(40);
  EXPECT_TRUE(ia.mesh_car->active_self());
  EXPECT_FALSE(ia.ruedas_alta_calidad->active_self());
  EXPECT_TRUE(ia.ruedas_baja_calidad->active_self());
  player.set_position(coche.position() + Vec3(0, 0, 300));
  pista.rt->RunFrames(40);
  EXPECT_FALSE(ia.mesh_car->active_self());
  EXPECT_TRUE(coche.FindChild("Carroceria")->active_in_hierarchy());
  for (int i = 0; i < 120; ++i) {
    pista.rt->Frame();
    ASSERT_GT(coche.position().y, -0.5f) << "fell through the ground";
  }
}

TEST(ConduccionIATest, ReversesOutOfAWallAndDrivesOn) {
  Pista pista;
  pista.rt->BeginBuild();
  pista.Suelo(Vec3(0, 0, -1000));
  Caja("Muro", "Muro", Vec3(0, 1.5f, 25), Vec3(40, 3, 1));
  Recorrido({Vec3(0, 0, 300), Vec3(300, 0, 300)});
  CocheCompleto c = CocheIAPlantilla(1, Vec3(0, 0.05f, 0), 0, kNombrePrimerWaypoint);
  pista.rt->EndBuild();
  ControlCocheIA& ia = *c.control;
  const Object& coche = *c.objeto;

  float inicio_marcha_atras = -1.0f, fin_marcha_atras = -1.0f, z_al_empezar = 0.0f, z_al_acabar = 0.0f;
  for (int frame = 0; frame < 50 * 20 && fin_marcha_atras < 0.0f; ++frame) {
    pista.rt->Frame();
    const float t = TimeSinceStart();
    if (ia.desatascando_vehiculo && inicio_marcha_atras < 0.0f) {
      inicio_marcha_atras = t;
      z_al_empezar = coche.position().z;
    }
    if (inicio_marcha_atras >= 0.0f && !ia.desatascando_vehiculo) {
      fin_marcha_atras = t;
      z_al_acabar = coche.position().z;
    }
  }
  ASSERT_GT(inicio_marcha_atras, 0.0f) << "it got stuck against the wall";
  EXPECT_GT(z_al_empezar, 20.0f) << "at the wall";
  ASSERT_GT(fin_marcha_atras, 0.0f);
  EXPECT_NEAR(fin_marcha_atras - inicio_marcha_atras, 2.0f, 0.05f);
  EXPECT_LT(z_al_acabar, z_al_empezar - 2.0f) << "backed away from the wall";
  pista.rt->RunFrames(10);
  EXPECT_FLOAT_EQ(ia.input_motor, 1.0f) << "then drives on";
}

TEST(ConduccionIATest, ACarOnItsRoofIsSetBackOnItsWheels) {
  Pista pista;
  pista.rt->BeginBuild();
  pista.Suelo(Vec3(0, 0, 0));
  Recorrido({Vec3(0, 0, 300), Vec3(300, 0, 300)});
  CocheCompleto c = CocheIAPlantilla(1, Vec3(0, 2.0f, 0), 0, kNombrePrimerWaypoint);
  c.objeto->set_rotation(EulerToQuat(Vec3(0, 30, 180)));  // dropped on its roof
  pista.rt->EndBuild();
  const Object& coche = *c.objeto;
  pista.rt->RunFrames(60);
  EXPECT_LT(coche.up().y, 0.0f) << "still on its roof after a second";
  pista.rt->RunFrames(60 * 4);
  EXPECT_GT(coche.up().y, 0.9f);
  EXPECT_NEAR(coche.euler_angles().y, 30.0f, 5.0f) << "facing the way it lay";
  pista.rt->RunFrames(60 * 3);
  EXPECT_GT(c.control->GetVelocidadRigidbody(), 3.0f) << "and drives on";
}

// Left lying on top of a wall, with no ground under its wheels, a car can
// neither drive nor reverse: it is put back at the nearest node, in its lane,
// facing the next node, and drives on.
TEST(ConduccionIATest, ACarThatCannotMoveIsPutBackOnTheTrack) {
  Pista pista;
  pista.rt->BeginBuild();
  pista.Suelo(Vec3(0, 0, -1000));
  Caja("Muro", "Muro", Vec3(100, 2.0f, 120), Vec3(1, 4, 40));
  const std::vector<Waypoint*> nodos = Recorrido({Vec3(0, 0.5f, 300), Vec3(0, 0.5f, 0), Vec3(300, 0.5f, 0)});
  Waypoint& b = *nodos[1];
  Waypoint& c_nodo = *nodos[2];
  // On the wall top; B is the nearest node (156 m, A 206 m, C 233 m).
  CocheCompleto c = CocheIAPlantilla(1, Vec3(100, 4.6f, 120), 0, kNombrePrimerWaypoint);
  pista.rt->EndBuild();
  ControlCocheIA& ia = *c.control;
  const Object& coche = *c.objeto;
  pista.rt->RunFrames(60 * 5);
  EXPECT_GT(coche.position().y, 3.5f) << "still stranded on the wall";
  EXPECT_LT(ia.GetVelocidadRigidbody(), ControlCocheIA::kVelocidadParado);
  float puesto_en = -1.0f;
  for (int frame = 0; frame < 60 * 4 && puesto_en < 0.0f; ++frame) {
    pista.rt->Frame();
    if (coche.position().y < 2.0f) puesto_en = TimeSinceStart();
  }
  ASSERT_GT(puesto_en, 0.0f) << "never put back";
  EXPECT_NEAR(puesto_en, ControlCocheIA::kTiempoRecolocar, 1.0f);
  const Vec3 carril = ControlCocheIA::PuntoCarril(b, ia.carril);
  EXPECT_LT(glm::length(Vec3(coche.position().x - carril.x, 0.0f, coche.position().z - carril.z)), 0.5f)
      << "at B, in its lane";
  EXPECT_EQ(ia.active_waypoint.get(), &c_nodo) << "heading for the node after it";
  EXPECT_GT(coche.forward().x, 0.99f) << "facing C";
  pista.rt->RunFrames(60 * 3);
  EXPECT_GT(ia.GetVelocidadRigidbody(), 3.0f) << "and drives on";
}

// With its target behind it and no way to turn (here: no steering at all),
// a car is turned where it stands to face its target after a few seconds,
// then drives to it.
TEST(ConduccionIATest, ACarWithItsTargetBehindIsTurnedToFaceIt) {
  Pista pista;
  pista.rt->BeginBuild();
  pista.Suelo(Vec3(0, 0, -1000));
  const std::vector<Waypoint*> nodos = Recorrido({Vec3(0, 0.5f, -300), Vec3(300, 0.5f, -300)});
  Waypoint& a = *nodos[0];
  CocheCompleto c = CocheIAPlantilla(1, Vec3(0, 0.05f, 0), 0, kNombrePrimerWaypoint);  // facing +z, away from A
  pista.rt->EndBuild();
  ControlCocheIA& ia = *c.control;
  ia.input_giro_maximo = 0.0f;
  const Object& coche = *c.objeto;
  auto facing_target = [&] {
    const Vec3 to = ControlCocheIA::PuntoCarril(a, ia.carril) - coche.position();
    return glm::dot(coche.forward(), glm::normalize(Vec3(to.x, 0.0f, to.z)));
  };
  pista.rt->RunFrames(60 * 3);
  EXPECT_LT(facing_target(), -0.9f) << "still driving away after three seconds";
  pista.rt->RunFrames(60 * 2);
  EXPECT_GT(facing_target(), 0.9f) << "turned round to face its target";
  const float d0 = glm::length(ControlCocheIA::PuntoCarril(a, ia.carril) - coche.position());
  pista.rt->RunFrames(60 * 2);
  EXPECT_LT(glm::length(ControlCocheIA::PuntoCarril(a, ia.carril) - coche.position()), d0 - 5.0f) << "and drives to it";
}

// Grinding along a wall a car still moves, too slowly to count as standing
// still: kTiempoArrastre seconds below kVelocidadArrastre back it out all
// the same; a car that soon goes faster is left alone. The crawl comes here
// from an engine with almost no torque.
TEST(ConduccionIATest, ACarThatOnlyCrawlsBacksOut) {
  struct Caso {
    int par;
    bool se_arrastra;  // stays below kVelocidadArrastre
  };
  for (const Caso& caso : {Caso{150, true}, Caso{400, false}}) {
    SCOPED_TRACE(testing::Message() << "torque " << caso.par);
    Pista pista;
    pista.rt->BeginBuild();
    pista.Suelo(Vec3(0, 0, -1000));
    Recorrido({Vec3(0, 0.5f, 600), Vec3(300, 0.5f, 600)});
    CocheCompleto c = CocheIAPlantilla(1, Vec3(0, 0.05f, 0), 0, kNombrePrimerWaypoint);
    pista.rt->EndBuild();
    ControlCocheIA& ia = *c.control;
    ia.SetEngineTorque(caso.par);
    float en_marcha = -1.0f, marcha_atras_en = -1.0f, v_max = 0.0f;
    for (int frame = 0; frame < 50 * 12 && marcha_atras_en < 0.0f; ++frame) {
      pista.rt->Frame();
      const float v = ia.GetVelocidadRigidbody(), t = TimeSinceStart();
      if (en_marcha < 0.0f && v > ControlCocheIA::kVelocidadParado) en_marcha = t;
      v_max = std::max(v_max, v);
      if (ia.desatascando_vehiculo) marcha_atras_en = t;
    }
    ASSERT_GT(en_marcha, 0.0f) << "never got moving";
    ASSERT_LT(en_marcha, ControlCocheIA::kTiempoAtascado) << "moving before it counts as standing";
    if (caso.se_arrastra) {
      EXPECT_LT(v_max, ControlCocheIA::kVelocidadArrastre) << "a crawl";
      EXPECT_NEAR(marcha_atras_en, ControlCocheIA::kTiempoArrastre, 0.1f) << "backs out after the crawl";
    } else {
      EXPECT_GT(v_max, ControlCocheIA::kVelocidadArrastre);
      EXPECT_LT(marcha_atras_en, 0.0f) << "backed out while driving on";
    }
  }
}

// Thrown off its line, a car can miss its node and circle round it for
// ever: after kTiempoSinNodo seconds without reaching a node it takes up the
// path again at the node after the nearest one. Here the node is too far to
// reach in that time.
TEST(ConduccionIATest, ACarThatReachesNoNodeTakesUpThePathAgain) {
  Pista pista;
  pista.rt->BeginBuild();
  pista.Suelo(Vec3(0, 0, -1000));
  // B stands beside the way to A: the nearest node when the time is up.
  const std::vector<Waypoint*> nodos = Recorrido({Vec3(0, 0.5f, 900), Vec3(-40, 0.5f, 150), Vec3(-300, 0.5f, 150)});
  Waypoint& a = *nodos[0];
  Waypoint& c_nodo = *nodos[2];
  CocheCompleto c = CocheIAPlantilla(1, Vec3(0, 0.05f, 0), 0, kNombrePrimerWaypoint);
  pista.rt->EndBuild();
  ControlCocheIA& ia = *c.control;
  float cambio = -1.0f;
  for (int frame = 0; frame < 50 * 16 && cambio < 0.0f; ++frame) {
    pista.rt->Frame();
    if (ia.active_waypoint.get() != &a) cambio = TimeSinceStart();
  }
  ASSERT_GT(cambio, 0.0f) << "kept heading for the far node";
  EXPECT_NEAR(cambio, ControlCocheIA::kTiempoSinNodo, 0.1f);
  EXPECT_EQ(ia.active_waypoint.get(), &c_nodo) << "B was nearest, so C is next";
  const Vec3 p = c.objeto->position();
  EXPECT_LT(p.z, 700.0f) << "far from A when the time was up";
}

}  // namespace
}  // namespace rc
