// The opponent's grip set-up and effects: curves and suspension at creation,
// grip only lost to the player's hit, spray, asphalt-only skid particles and
// the shadow twice a second, the push flag every frame.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "ai/control_coche_ia.h"
#include "ai/efectos_coche_ia.h"
#include "ai/parametros_coche_ia.h"
#include "platform/game.h"
#include "platform/particles.h"
#include "tests/ai/escena_ia.h"

namespace rc {
namespace {

// Builds two opponents and a player car without a body, then checks grip, push, spray, skid and
// shadow in two ways: by running whole frames, or by calling an effects or grip method directly
// with made-up contacts. A hit travels through the player's Colisionador, whose flag and tag both
// opponents read during a frame, so a test writes those two fields first and runs a frame
// afterwards. Armar does the wiring while the build is open, and SetUp runs one frame so that the
// start-up work is done before a test begins. In this record the first five numbers are the
// forward curve (extremum slip and value, asymptote slip and value, stiffness) and the last five
// the sideways one.
const CurvaDeFriccion kCurva{0.3f, 1.4f, 0.9f, 1.1f, 0.9f, 0.25f, 1.2f, 0.7f, 0.95f, 0.8f};

// An opponent with its grip set-up and effects; wheels front-right,
// front-left, rear-right, rear-left.
struct CocheEfectos {
  ObjectRef objeto;
  ParametrosCocheIA* parametros = nullptr;
  EfectosCocheIA* efectos = nullptr;
  ControlCocheIA* control = nullptr;
  // Right comes before left here, while prueba::CocheIA starts with the front-left wheel, so an
  // index must not be carried from one struct to the other.
  std::array<Wheel*, 4> ruedas{};
  ParticleEmitter* tierra = nullptr;
  ParticleEmitter* nieve = nullptr;
  ObjectRef particulas;
  ObjectRef sombra;
};

// References and settings are assigned after AddScript, so the caller keeps the build open until
// this returns.
CocheEfectos Armar(const std::string& tag) {
  CocheEfectos c;
  Object& o = CreateObject("PlayerIA");
  o.set_tag(tag);
  c.objeto = o.ref();
  std::array<ScriptRef<Wheel>, 4> refs;
  const char* nombres[] = {"FR", "FL", "RR", "RL"};
  for (std::size_t i = 0; i < 4; ++i) {
    Object& r = CreateObject(nombres[i], &o);
    c.ruedas[i] = &r.AddScript<Wheel>();
    // Something other than the record, to see what creation overwrites.
    c.ruedas[i]->suspension_distance = 0.9f;
    refs[i] = ScriptRef<Wheel>(r.ref(), c.ruedas[i]);
  }
  c.parametros = &o.AddScript<ParametrosCocheIA>();
  c.parametros->wheel_collider_delantero_derecho = refs[0];
  c.parametros->wheel_collider_delantero_izquierdo = refs[1];
  c.parametros->wheel_collider_trasero_derecho = refs[2];
  c.parametros->wheel_collider_trasero_izquierdo = refs[3];
  c.parametros->curva_de_friccion = kCurva;
  c.parametros->altura_suspension = 0.3f;
  // The skid rows below sit around this limit: a slip of -0.4 counts as skidding, 0.39 does not,
  // so the sign is ignored and the limit itself is included.
  c.parametros->sideways_slip_minimo_derrape = 0.4f;
  c.control = &o.AddScript<ControlCocheIA>();
  Object& tierra = CreateObject("Tierra", &o);
  c.tierra = &tierra.AddScript<ParticleEmitter>();  // emitting when made: the effects turn it off
  Object& nieve = CreateObject("Nieve", &o);
  c.nieve = &nieve.AddScript<ParticleEmitter>();
  c.particulas = CreateObject("DerrapeAsfalto", &o).ref();
  c.sombra = CreateObject("Sombra", &o).ref();
  // No wheels are assigned to the effects script: it has to fetch them from the parameters script
  // on the same object, which the creation test confirms.
  c.efectos = &o.AddScript<EfectosCocheIA>();
  c.efectos->objeto_estela_ruedas_tierra = tierra.ref();
  c.efectos->objeto_estela_ruedas_nieve = nieve.ref();
  c.efectos->objeto_particulas_derrape_asfalto = c.particulas;
  c.efectos->shadow = c.sombra;
  return c;
}

// Uses EXPECT rather than ASSERT, so one failure still reports the remaining wheels, and `que`
// tells which step of a sequence failed.
void ExpectStiffness(const CocheEfectos& c, float frontal, float lateral, const std::string& que) {
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(c.ruedas[i]->forward_friction.stiffness, frontal) << que << ", wheel " << i;
    EXPECT_FLOAT_EQ(c.ruedas[i]->sideways_friction.stiffness, lateral) << que << ", wheel " << i;
  }
}

struct EfectosIATest : ::testing::Test {
  // Declared first, so it is destroyed last, after the object references held by the members
  // below.
  std::unique_ptr<Runtime> rt = std::make_unique<Runtime>();
  prueba::Player player;
  CocheEfectos coche;  // "Player_IA_1"
  CocheEfectos otro;   // "Player_IA_2"

  void SetUp() override {
    rt->set_frame_time(0.125f);  // exact in binary: four frames make 0.5 s
    rt->BeginBuild();
    // The player needs no collision box, because hits are simulated by writing the fields of its
    // Colisionador.
    player = prueba::CochePlayer(Vec3(0, 0, -100), false);
    coche = Armar("Player_IA_1");
    otro = Armar("Player_IA_2");
    rt->EndBuild();
    rt->Frame();
  }
  // The hit lasts until these fields are written again, however many frames run. An opponent is
  // affected when `tag` equals its own tag.
  void Golpe(const std::string& tag) {
    player.colisionador->impactando_con_ia = true;
    player.colisionador->tag_player_ia = tag;
  }
  void FinGolpe() {
    // "null" is ordinary text, the same tag a wall impact carries, so both the flag and the tag
    // say that no opponent is hit.
    player.colisionador->impactando_con_ia = false;
    player.colisionador->tag_player_ia = "null";
  }
};

// Four wheels on one surface, the rear ones sliding sideways by `slip`.
EfectosCocheIA::Contactos Sobre(const std::string& tag, float slip = 0.0f) {
  WheelContact c;
  c.tag = tag;
  WheelContact trasera = c;
  trasera.sideways_slip = slip;
  // Front contacts come first, then the rear ones. Each can be reset on its own to lift that wheel
  // off the ground.
  return {c, c, trasera, trasera};
}

TEST_F(EfectosIATest, CreationGivesEveryWheelTheRecordAndTheSuspension) {
  const std::array<Wheel*, 4> orden = {coche.ruedas[0], coche.ruedas[1], coche.ruedas[2], coche.ruedas[3]};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(coche.parametros->array_wheel_colliders[i].get(), orden[i]) << "front-right, front-left, rear-right, rear-left";
    const Wheel& w = *coche.ruedas[i];
    EXPECT_FLOAT_EQ(w.forward_friction.extremum_slip, 0.3f);
    EXPECT_FLOAT_EQ(w.forward_friction.extremum_value, 1.4f);
    EXPECT_FLOAT_EQ(w.forward_friction.asymptote_slip, 0.9f);
    EXPECT_FLOAT_EQ(w.forward_friction.asymptote_value, 1.1f);
    EXPECT_FLOAT_EQ(w.sideways_friction.extremum_slip, 0.25f);
    EXPECT_FLOAT_EQ(w.sideways_friction.extremum_value, 1.2f);
    EXPECT_FLOAT_EQ(w.sideways_friction.asymptote_slip, 0.7f);
    EXPECT_FLOAT_EQ(w.sideways_friction.asymptote_value, 0.95f);
    // The wheel was made with 0.9, so 0.3 shows that creation wrote the record's height over it.
    EXPECT_FLOAT_EQ(w.suspension_distance, 0.3f);
  }
  ExpectStiffness(coche, 0.9f, 0.8f, "normal grip after the first frame");
  EXPECT_FALSE(coche.tierra->emitting) << "sprays start off";
  EXPECT_FALSE(coche.nieve->emitting);
  EXPECT_EQ(coche.efectos->rueda_trasera_izquierda.get(), coche.ruedas[3]) << "wheels taken from the parameters";
}

TEST_F(EfectosIATest, GripStiffnessOnlyByEffect) {
  ParametrosCocheIA& p = *coche.parametros;
  // Curves edited elsewhere keep their shape: only the stiffness changes.
  for (Wheel* w : coche.ruedas) w->forward_friction.extremum_value = 3.0f;
  struct Paso {
    int efecto;
    float frontal, lateral;
    const char* que;
  };
  const Paso pasos[] = {
      {5, 0.0f, 0.0f, "5: no grip"},
      {1, 0.0f, 0.0f, "1 (the player's impact code) changes nothing"},
      {0, 0.9f, 0.8f, "0: the record's factors"},
      {7, 0.9f, 0.8f, "any other value changes nothing"},
      {5, 0.0f, 0.0f, "5 again"},
      {-1, 0.0f, 0.0f, "-1 changes nothing"},
  };
  // The rows build on each other: a code that changes nothing is seen by the grip left from the
  // row before, 0 for code 1 and 0.9/0.8 for code 7. No frame runs in between, since the hit check
  // would set the grip again.
  for (const Paso& k : pasos) {
    p.EstablecerParametrosWheelColliders(k.efecto);
    ExpectStiffness(coche, k.frontal, k.lateral, k.que);
  }
  for (Wheel* w : coche.ruedas) {
    // Copying the whole record back would have restored 1.4 here.
    EXPECT_FLOAT_EQ(w->forward_friction.extremum_value, 3.0f);
    EXPECT_FLOAT_EQ(w->sideways_friction.asymptote_slip, 0.7f);
  }
}

TEST_F(EfectosIATest, OnlyTheOpponentHitLosesGripAndGetsThePushUntilTheImpactEnds) {
  Golpe("Player_IA_1");
  rt->Frame();
  ExpectStiffness(coche, 0.0f, 0.0f, "the car hit");
  EXPECT_TRUE(coche.efectos->aplicamos_fuerza_auxiliar);
  ExpectStiffness(otro, 0.9f, 0.8f, "the other");
  EXPECT_FALSE(otro.efectos->aplicamos_fuerza_auxiliar);

  // A wall impact: the tag reads "null", nobody loses grip.
  Golpe("null");
  rt->Frame();
  ExpectStiffness(coche, 0.9f, 0.8f, "wall impact");
  EXPECT_FALSE(coche.efectos->aplicamos_fuerza_auxiliar);

  // The flag has stayed true since the first hit, so the change of tag alone moves the loss of
  // grip from one car to the other.
  Golpe("Player_IA_2");
  rt->Frame();
  ExpectStiffness(otro, 0.0f, 0.0f, "now the other");
  ExpectStiffness(coche, 0.9f, 0.8f, "recovered at the next frame");
  FinGolpe();
  rt->Frame();
  ExpectStiffness(otro, 0.9f, 0.8f, "impact over");
  EXPECT_FALSE(otro.efectos->aplicamos_fuerza_auxiliar);
}

TEST_F(EfectosIATest, HalfSecondUpdateOfShadowSprayAndSkid) {
  EfectosCocheIA& e = *coche.efectos;
  Object& sombra = *coche.sombra;
  Object& particulas = *coche.particulas;

  struct Paso {
    const char* que;
    EfectosCocheIA::Contactos contactos;
    float v;
    const char* superficie;
    // Expected state after the update. `sombra` also stands for ground contact, and its opposite
    // for the push flag before the hit check.
    bool sombra, tierra, nieve, derrapando, particulas;
  };
  const EfectosCocheIA::Contactos en_el_aire = [] {
    auto c = Sobre("Tierra");
    // One missing wheel is enough to count as airborne, though the other three still touch.
    c.trasera_izquierda.reset();
    return c;
  }();
  const EfectosCocheIA::Contactos cruzado = [] {
    auto c = Sobre("Tierra");
    // The front-right wheel stays on "Tierra", so the front pair disagrees and the surface name
    // from the previous row remains.
    c.delantera_izquierda->tag = "Asfalto";
    return c;
  }();
  // The spray reads the surface and contact of the previous update.
  const Paso pasos[] = {
      {"first on dirt base: named, spray waits", Sobre("BaseTierra", 0.5f), 16, "BaseTierra", true, false, false, true, false},
      {"dirt base at speed: dirt spray, skid shows nothing", Sobre("BaseTierra", 0.5f), 16, "BaseTierra", true, true, false, true, false},
      {"exactly 15 m/s: no spray", Sobre("Tierra"), 15, "Tierra", true, false, false, false, false},
      {"just above 15", Sobre("Tierra"), 15.01f, "Tierra", true, true, false, false, false},
      {"onto snow: spray still dirt", Sobre("Nieve"), 20, "Nieve", true, true, false, false, false},
      {"snow at speed: both emit", Sobre("Nieve"), 20, "Nieve", true, true, true, false, false},
      {"front wheels on two surfaces keep the name", cruzado, 20, "Nieve", true, true, true, false, false},
      {"asphalt, skidding at the threshold", Sobre("Asfalto", -0.4f), 20, "Asfalto", true, true, true, true, true},
      {"asphalt: no spray", Sobre("Asfalto", 0.39f), 20, "Asfalto", true, false, false, false, false},
      {"skid on asphalt shows the particles", Sobre("Asfalto", 0.6f), 20, "Asfalto", true, false, false, true, true},
      {"onto dirt still skidding: they stay", Sobre("Tierra", 0.6f), 20, "Tierra", true, false, false, true, true},
      {"a wheel in the air: no shadow, no skid", en_el_aire, 20, "Tierra", false, true, false, false, false},
      {"still airborne: sprays off", en_el_aire, 20, "Tierra", false, false, false, false, false},
  };
  for (const Paso& k : pasos) {
    SCOPED_TRACE(k.que);
    // One car goes through all the rows, so their order matters. On the first snow row the spray
    // still follows "Tierra" and only dirt emits; the second reads "Nieve" and adds snow. Dirt
    // stays on there, and both go off one update after asphalt is reached. The skid particles
    // start on asphalt and then last until the skid ends, even on dirt.
    e.ActualizarEfectos(k.v, k.contactos);
    EXPECT_EQ(e.superficie, k.superficie);
    EXPECT_EQ(sombra.active_self(), k.sombra);
    EXPECT_EQ(e.sobre_suelo, k.sombra);
    EXPECT_EQ(coche.tierra->emitting, k.tierra);
    EXPECT_EQ(coche.nieve->emitting, k.nieve);
    EXPECT_EQ(e.derrapando, k.derrapando);
    EXPECT_EQ(particulas.active_self(), k.particulas);
    EXPECT_EQ(e.aplicamos_fuerza_auxiliar, !k.sombra) << "the contact check's own value";
    // Must come after the check above, because it overwrites the push flag that the contact check
    // has just set.
    e.ComprobarImpacto();
    EXPECT_FALSE(e.aplicamos_fuerza_auxiliar) << "not hit: never pushed, even in the air";
    ExpectStiffness(coche, 0.9f, 0.8f, "normal grip on every surface");
  }
}

TEST_F(EfectosIATest, AirborneOpponentLosesItsShadowAtTheNextUpdateOnly) {
  // Without a physics world no wheel touches anything: the car is in the air.
  Object& sombra = *coche.sombra;
  EXPECT_FALSE(sombra.active_self()) << "the first frame ran the contact check";
  // Drops the time counted during SetUp, so four frames of 0.125 give exactly 0.5 and the fifth
  // gives 0.625, which passes the period.
  coche.efectos->tiempo_ejecucion_bloque_codigo = 0.0f;
  // Switched on by hand, so that its going off marks the frame in which the update ran.
  sombra.SetActive(true);
  rt->RunFrames(4);
  EXPECT_TRUE(sombra.active_self()) << "0.5 s is not above the period";
  rt->Frame();
  EXPECT_FALSE(sombra.active_self());
  // The contact check sets this flag for a car in the air, so false here means the hit check ran
  // after it within the same frame.
  EXPECT_FALSE(coche.efectos->aplicamos_fuerza_auxiliar);
}

}  // namespace
}  // namespace rc
