// The player car's effects: the surface under the front wheels and the grip
// it gives, the skid threshold on the rear wheels, skid particles and marks
// by surface, spray and gravel sound above 15 m/s, the shadow, the flame.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "effects/control_sonidos_player.h"
#include "effects/efectos_coche.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "platform/particles.h"
#include "vehicle/colisionador.h"
#include "vehicle/control_coche_player.h"
#include "vehicle/parametros_coche.h"

namespace rc {
namespace {

// Drives EfectosCoche in two ways. Most tests hand made-up wheel contacts to ProcesarContactos and
// a speed to EfectosEstela, then read the results where the script leaves them: wheel stiffness,
// active flags, emitters and mute flags. The rest run whole frames, so that contacts come from the
// physics world and speed from the control script. The fixture hangs the car high in the air with
// its effects off, so an effect found on was switched on by the script. Contacts must be processed
// before the spray call, because the spray depends on the surface they leave behind.
constexpr float kUmbral = 0.3f;  // the car's skid threshold
// Grip of the test car: grippy stiffnesses and the slippery multipliers.
constexpr float kFrontal = 1.0f, kLateral = 0.8f, kMultFrontal = 0.5f, kMultLateral = 0.6f;

// A wheel on level ground: the normal points straight up, and the fields not set here keep
// WheelContact's defaults.
WheelContact Suelo(const std::string& tag, float sideways_slip = 0.0f) {
  WheelContact c;
  c.tag = tag;
  c.sideways_slip = sideways_slip;
  c.normal = Vec3(0.0f, 1.0f, 0.0f);
  return c;
}

// The slips come in right wheel first, but Contactos takes the left rear third and the right rear
// fourth, hence the swap in the call. The front wheels get no slip.
EfectosCoche::Contactos Todas(const std::string& tag, float slip_td = 0.0f, float slip_ti = 0.0f) {
  return EfectosCoche::Contactos{Suelo(tag), Suelo(tag), Suelo(tag, slip_ti), Suelo(tag, slip_td)};
}

// The raw pointers refer to objects that live in rt, so they are good only while it holds them.
// GoogleTest builds a new fixture for each test, so surface, grip and skid state don't carry over
// from one test to the next.
struct EfectosCocheTest : ::testing::Test {
  Runtime rt;
  EfectosCoche* efectos = nullptr;
  ParametrosCoche* parametros = nullptr;
  ControlCochePlayer* control = nullptr;
  Colisionador* colisionador = nullptr;
  ControlSonidosPlayer* sonidos = nullptr;
  SoundSource* gravilla = nullptr;
  SoundSource* derrape = nullptr;
  // The rear pair is right before left here, the reverse of Contactos, so an index into one
  // doesn't fit the other.
  std::array<Wheel*, 4> ruedas{};  // front-right, front-left, rear-right, rear-left
  ParticleEmitter* spray_tierra = nullptr;
  ParticleEmitter* spray_nieve = nullptr;
  Object* coche = nullptr;

  Object& Hijo(const char* nombre) { return rt.CreateObject(nombre, coche); }
  // A child of the car that starts inactive, so a later active flag can't be left over from the
  // build.
  ObjectRef Apagado(const char* nombre) {
    Object& o = Hijo(nombre);
    o.SetActive(false);
    return o.ref();
  }

  // Builds the whole car between BeginBuild and EndBuild, with the references of the parameters
  // and effects filled in before the build ends, then runs one frame so that the scripts do their
  // first-frame work before the test body.
  void SetUp() override {
    auto bucle = std::make_shared<SoundClip>();
    // Both sound sources below name their clip by this path, so it has to be registered under the
    // same text.
    bucle->path = "PruebasEfectos/Bucle";
    bucle->samples.assign(22050, SoundClip::ToPcm(0.1f));
    RegisterClip(bucle);
    // At 0.05 s a frame, 0.2 s is four frames. The exhaust flame test counts its times in these
    // steps.
    rt.set_frame_time(0.05f);
    rt.AddSystem(MakePhysicsWorld());
    rt.BeginBuild();
    coche = &rt.CreateObject("Coche");
    coche->set_tag("Player");
    coche->set_position(Vec3(0.0f, 50.0f, 0.0f));  // far above anything: the wheels hang
    const std::array<const char*, 4> nombres = {"FrontRightWheel", "FrontLeftWheel", "RearRightWheel", "RearLeftWheel"};
    // The sign of x decides which ground a wheel meets: with the car at x = 0, the left wheels at
    // -0.8 and the right ones at 0.8 stand on different boxes when two meet at x = 0.
    const std::array<Vec3, 4> sitios = {Vec3(0.8f, 0.0f, 1.3f), Vec3(-0.8f, 0.0f, 1.3f), Vec3(0.8f, 0.0f, -1.3f),
                                        Vec3(-0.8f, 0.0f, -1.3f)};
    std::array<ScriptRef<Wheel>, 4> refs;
    for (std::size_t i = 0; i < 4; ++i) {
      Object& o = Hijo(nombres[i]);
      o.set_local_position(sitios[i]);
      ruedas[i] = &o.AddScript<Wheel>();
      refs[i] = o.GetScript<Wheel>();
    }
    parametros = &coche->AddScript<ParametrosCoche>();
    // The indices follow the order of nombres: 0 and 1 are the front right and left, 2 and 3 the
    // rear right and left. Changing one list means changing the other.
    parametros->wheel_collider_delantero_derecho = refs[0];
    parametros->wheel_collider_delantero_izquierdo = refs[1];
    parametros->wheel_collider_trasero_derecho = refs[2];
    parametros->wheel_collider_trasero_izquierdo = refs[3];
    parametros->sideways_slip_minimo_derrape = kUmbral;
    parametros->curva_de_friccion.forward_friction_stiffness_factor = kFrontal;
    parametros->curva_de_friccion.sideways_friction_stiffness_factor = kLateral;
    parametros->factor_stiffness_friccion_frontal_superficies_deslizantes = kMultFrontal;
    parametros->factor_stiffness_friccion_lateral_superficies_deslizantes = kMultLateral;
    control = &coche->AddScript<ControlCochePlayer>();

    gravilla = &Hijo("Sonido_Gravilla").AddScript<SoundSource>();
    gravilla->clip = "PruebasEfectos/Bucle";
    derrape = &Hijo("Sonido_Frenada").AddScript<SoundSource>();
    derrape->clip = "PruebasEfectos/Bucle";
    sonidos = &coche->AddScript<ControlSonidosPlayer>();
    colisionador = &coche->AddScript<Colisionador>();

    Object& tierra = Hijo("EstelaTierra");
    spray_tierra = &tierra.AddScript<ParticleEmitter>();
    // Set off by hand, so that the spray tests see the emitter change because of the script.
    spray_tierra->emitting = false;
    Object& nieve = Hijo("EstelaNieve");
    spray_nieve = &nieve.AddScript<ParticleEmitter>();
    spray_nieve->emitting = false;

    efectos = &coche->AddScript<EfectosCoche>();
    efectos->objeto_estela_ruedas_tierra = tierra.ref();
    efectos->objeto_estela_ruedas_nieve = nieve.ref();
    efectos->objeto_particulas_derrape_tierra_0 = Apagado("DerrapeTierra0");
    efectos->objeto_particulas_derrape_tierra_1 = Apagado("DerrapeTierra1");
    efectos->objeto_particulas_derrape_nieve_0 = Apagado("DerrapeNieve0");
    efectos->objeto_particulas_derrape_nieve_1 = Apagado("DerrapeNieve1");
    efectos->objeto_particulas_derrape_asfalto_0 = Apagado("DerrapeAsfalto0");
    efectos->objeto_particulas_derrape_asfalto_1 = Apagado("DerrapeAsfalto1");
    efectos->trail_derrape_asfalto = Apagado("Marcas");
    efectos->shadow = Apagado("Sombra");
    efectos->fuego_escape = Apagado("Fuego");
    rt.EndBuild();
    // The test sets the speed itself; without a world nothing touches the ground.
    control->set_enabled(false);
    // This frame is when the effects script takes its wheels from the parameters;
    // ElTickDeFisicaConsultaLasRuedas checks those references without running another frame first.
    rt.Frame();
  }

  static bool Activo(const ObjectRef& o) { return o->active_self(); }
  // Which skid objects show: dirt pair, snow pair, asphalt pair, trail.
  std::array<bool, 7> Derrapes() const {
    return {Activo(efectos->objeto_particulas_derrape_tierra_0), Activo(efectos->objeto_particulas_derrape_tierra_1),
            Activo(efectos->objeto_particulas_derrape_nieve_0),  Activo(efectos->objeto_particulas_derrape_nieve_1),
            Activo(efectos->objeto_particulas_derrape_asfalto_0), Activo(efectos->objeto_particulas_derrape_asfalto_1),
            Activo(efectos->trail_derrape_asfalto)};
  }
  // Every wheel has these stiffnesses.
  void ExpectAgarre(float frontal, float lateral) const {
    for (const Wheel* w : ruedas) {
      EXPECT_FLOAT_EQ(w->forward_friction.stiffness, frontal);
      EXPECT_FLOAT_EQ(w->sideways_friction.stiffness, lateral);
    }
  }
  // Writes a marker into both stiffnesses of every wheel. The tests use 7, which no surface here
  // yields (the results are 0, 0.48, 0.5, 0.8 and 1), so a 7 still there shows the grip wasn't
  // written, and a changed one shows it was.
  void MarcarAgarre(float valor) {
    for (Wheel* w : ruedas) w->forward_friction.stiffness = w->sideways_friction.stiffness = valor;
  }
};

// Per surface: grip, skid particles, trail and spray.
struct CasoSuperficie {
  std::string tag;
  // When set, both stiffness multipliers apply. In the table these are also the surfaces that show
  // no trail.
  bool deslizante;
  bool tierra, nieve, asfalto, marcas;  // skid objects shown
  int spray;  // 0 none, 1 dirt, 2 snow
};
// GoogleTest finds this by argument lookup and prints the tag in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const CasoSuperficie& c, std::ostream* os) { *os << c.tag; }


// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class EfectosPorSuperficie : public EfectosCocheTest, public ::testing::WithParamInterface<CasoSuperficie> {};

TEST_P(EfectosPorSuperficie, AgarreDerrapeYEstela) {
  const CasoSuperficie& c = GetParam();
  // The right rear wheel alone slips, at 0.4 against a threshold of 0.3. One wheel is enough to
  // show both objects of a pair.
  efectos->ProcesarContactos(Todas(c.tag, kUmbral + 0.1f, 0.0f));
  EXPECT_EQ(efectos->superficie, c.tag);
  if (c.deslizante) {
    // On a slippery surface the expected grip is 1.0 * 0.5 = 0.5 forward and 0.8 * 0.6 = 0.48
    // sideways; on the others it stays at 1.0 and 0.8.
    ExpectAgarre(kFrontal * kMultFrontal, kLateral * kMultLateral);
  } else {
    ExpectAgarre(kFrontal, kLateral);
  }
  EXPECT_TRUE(efectos->derrapando);
  EXPECT_FALSE(derrape->mute);
  const std::array<bool, 7> esperado = {c.tierra, c.tierra, c.nieve, c.nieve, c.asfalto, c.asfalto, c.marcas};
  EXPECT_EQ(Derrapes(), esperado);

  // 20 is above the 15 m/s at which spray begins, so what is left to decide the result is the
  // surface.
  efectos->EfectosEstela(20.0f);
  EXPECT_EQ(spray_tierra->emitting, c.spray == 1);
  EXPECT_EQ(spray_nieve->emitting, c.spray == 2);
  EXPECT_EQ(gravilla->mute, c.spray == 0);
}

// The tag doubles as the test's name, so a new row needs a tag that is unique and made of letters
// and digits only.
INSTANTIATE_TEST_SUITE_P(
    Superficies, EfectosPorSuperficie,
    ::testing::Values(CasoSuperficie{"Asfalto", false, false, false, true, true, 0},
                      CasoSuperficie{"Tierra", false, true, false, false, true, 1},
                      CasoSuperficie{"Nieve", false, false, true, false, true, 2},
                      CasoSuperficie{"BaseTierra", true, true, false, false, false, 1},
                      CasoSuperficie{"BaseNieve", true, false, true, false, false, 2}),
    [](const ::testing::TestParamInfo<CasoSuperficie>& i) { return i.param.tag; });

// An unknown tag is not taken as a surface. The skid is still detected and the slippery grip
// applied, but with no surface to choose by, none of the seven skid objects shows.
TEST_F(EfectosCocheTest, AntesDeUnaSuperficieConocidaAgarreDeslizanteYSinParticulas) {
  efectos->ProcesarContactos(Todas("Untagged", 1.0f, 1.0f));
  EXPECT_EQ(efectos->superficie, "");
  ExpectAgarre(kFrontal * kMultFrontal, kLateral * kMultLateral);
  EXPECT_TRUE(efectos->derrapando);
  EXPECT_EQ(Derrapes(), (std::array<bool, 7>{}));
}

// The surface changes only when both front wheels report the same known tag. Dirt against asphalt
// keeps the snow from before, and so does dirt against an unknown tag.
TEST_F(EfectosCocheTest, RuedasDelanterasEnSuperficiesDistintasConservanLaAnterior) {
  efectos->ProcesarContactos(Todas("Nieve"));
  EfectosCoche::Contactos mezcla = Todas("Tierra");
  mezcla.delantera_izquierda = Suelo("Asfalto");
  efectos->ProcesarContactos(mezcla);
  EXPECT_EQ(efectos->superficie, "Nieve");
  mezcla = Todas("Tierra");
  mezcla.delantera_derecha = Suelo("Untagged");
  efectos->ProcesarContactos(mezcla);
  EXPECT_EQ(efectos->superficie, "Nieve");
  // Only the front wheels count.
  EfectosCoche::Contactos traseras = Todas("BaseTierra");
  // The rear wheels keep BaseTierra while both fronts agree on asphalt, so a result of asphalt
  // can't have come from the rear.
  traseras.delantera_izquierda = traseras.delantera_derecha = Suelo("Asfalto");
  efectos->ProcesarContactos(traseras);
  EXPECT_EQ(efectos->superficie, "Asfalto");
}

// With a front contact missing, neither surface nor grip is touched: the marker and BaseNieve both
// survive contacts that say asphalt. The rear slips of 1.0 don't count as a skid either, since the
// car is not on all four wheels.
TEST_F(EfectosCocheTest, UnaRuedaDelanteraEnElAireNoTocaElAgarre) {
  efectos->ProcesarContactos(Todas("BaseNieve"));
  MarcarAgarre(7.0f);
  EfectosCoche::Contactos salto = Todas("Asfalto", 1.0f, 1.0f);
  // Resetting the optional contact is how a wheel in the air is expressed.
  salto.delantera_derecha.reset();
  efectos->ProcesarContactos(salto);
  ExpectAgarre(7.0f, 7.0f);
  EXPECT_EQ(efectos->superficie, "BaseNieve");
  EXPECT_FALSE(efectos->sobre_suelo);
  EXPECT_FALSE(Activo(efectos->shadow));
  EXPECT_FALSE(efectos->derrapando);
  EXPECT_TRUE(derrape->mute);
}

// The counterpart of the front wheel case: with both fronts down, surface and grip go on being
// updated, while shadow, skid, spray and both sounds go off because one rear wheel has left the
// ground.
TEST_F(EfectosCocheTest, UnaRuedaTraseraEnElAireApagaTodoPeroElAgarreSigue) {
  efectos->ProcesarContactos(Todas("Tierra", 1.0f, 1.0f));
  efectos->EfectosEstela(30.0f);
  // These are ASSERTs because the checks after the jump would prove nothing if the effects had
  // never been on.
  ASSERT_TRUE(efectos->derrapando);
  ASSERT_TRUE(spray_tierra->emitting);
  ASSERT_TRUE(Activo(efectos->shadow));

  // The tag changes along with the jump, so that the surface and grip checked at the end must come
  // from this call and not from the one before.
  EfectosCoche::Contactos salto = Todas("BaseTierra", 1.0f, 1.0f);
  salto.trasera_izquierda.reset();
  efectos->ProcesarContactos(salto);
  // Same speed as before, so it is the lost contact that stops the spray.
  efectos->EfectosEstela(30.0f);
  EXPECT_FALSE(efectos->sobre_suelo);
  EXPECT_FALSE(Activo(efectos->shadow));
  EXPECT_FALSE(efectos->derrapando);
  EXPECT_EQ(Derrapes(), (std::array<bool, 7>{}));
  EXPECT_TRUE(derrape->mute);
  EXPECT_FALSE(spray_tierra->emitting);
  EXPECT_TRUE(gravilla->mute);
  EXPECT_EQ(efectos->superficie, "BaseTierra");
  ExpectAgarre(kFrontal * kMultFrontal, kLateral * kMultLateral);
}

// During an impact both stiffnesses are 0. The grip is worked out afresh from the parameters on
// each call, not scaled from the wheel's present value, so it returns from 0 to 1.0 and 0.8 once
// the flag clears.
TEST_F(EfectosCocheTest, ImpactoQuitaTodoElAgarreHastaQueTermina) {
  colisionador->impactando_con_ia = true;
  efectos->ProcesarContactos(Todas("Asfalto"));
  ExpectAgarre(0.0f, 0.0f);
  colisionador->impactando_con_ia = false;
  efectos->ProcesarContactos(Todas("Asfalto"));
  ExpectAgarre(kFrontal, kLateral);
}

struct CasoDerrape {
  std::string nombre;
  // Right rear, left rear, then one value shared by both front wheels.
  float slip_td, slip_ti, slip_delanteras;
  bool derrapa;
};
void PrintTo(const CasoDerrape& c, std::ostream* os) { *os << c.nombre; }

class EfectosUmbralDerrape : public EfectosCocheTest, public ::testing::WithParamInterface<CasoDerrape> {};

TEST_P(EfectosUmbralDerrape, SoloCuentaElDeslizamientoLateralTrasero) {
  const CasoDerrape& c = GetParam();
  EfectosCoche::Contactos contactos = Todas("Asfalto", c.slip_td, c.slip_ti);
  // Dereferencing is valid here because Todas fills in all four contacts.
  contactos.delantera_izquierda->sideways_slip = c.slip_delanteras;
  contactos.delantera_derecha->sideways_slip = c.slip_delanteras;
  efectos->ProcesarContactos(contactos);
  EXPECT_EQ(efectos->derrapando, c.derrapa);
  EXPECT_EQ(derrape->mute, !c.derrapa);
  EXPECT_EQ(Activo(efectos->trail_derrape_asfalto), c.derrapa);
}

// The threshold is inclusive and takes the size of the slip: 0.3 skids, and so does -0.5. In
// PorDebajo both rear wheels slip by 0.29 without a skid, which shows that they are compared one
// by one and not added up to 0.58. Front slip has no effect, even at 2.0.
INSTANTIATE_TEST_SUITE_P(
    Umbral, EfectosUmbralDerrape,
    ::testing::Values(CasoDerrape{"SinDeslizar", 0.0f, 0.0f, 0.0f, false},
                      CasoDerrape{"JustoElUmbralDerecha", kUmbral, 0.0f, 0.0f, true},
                      CasoDerrape{"JustoElUmbralIzquierda", 0.0f, kUmbral, 0.0f, true},
                      CasoDerrape{"PorDebajo", 0.29f, -0.29f, 0.0f, false},
                      CasoDerrape{"NegativoCuentaPorSuValor", -0.5f, 0.0f, 0.0f, true},
                      CasoDerrape{"DelanterasNoCuentan", 0.0f, 0.0f, 2.0f, false}),
    [](const ::testing::TestParamInfo<CasoDerrape>& i) { return i.param.nombre; });

// Changing surface during a skid adds the new pair of particles without hiding the old one. The
// first contacts without slip hide everything at once.
TEST_F(EfectosCocheTest, LoMostradoEnOtraSuperficieSigueHastaQueAcabaElDerrape) {
  efectos->ProcesarContactos(Todas("Asfalto", 1.0f));
  efectos->ProcesarContactos(Todas("BaseTierra", 1.0f));
  // Asphalt pair still up; the slippery base took the trail down.
  EXPECT_EQ(Derrapes(), (std::array<bool, 7>{true, true, false, false, true, true, false}));
  efectos->ProcesarContactos(Todas("BaseTierra", 0.0f));
  EXPECT_EQ(Derrapes(), (std::array<bool, 7>{}));
  EXPECT_FALSE(efectos->derrapando);
}

// The limit itself is excluded: 15.0 gives no spray and no gravel sound, 15.01 gives both.
TEST_F(EfectosCocheTest, LaEstelaEmpiezaPorEncimaDe15) {
  efectos->ProcesarContactos(Todas("Tierra"));
  efectos->EfectosEstela(15.0f);
  EXPECT_FALSE(spray_tierra->emitting);
  EXPECT_TRUE(gravilla->mute);
  efectos->EfectosEstela(15.01f);
  EXPECT_TRUE(spray_tierra->emitting);
  EXPECT_FALSE(gravilla->mute);
}

// Spray lingers like the skid objects do: going from dirt to snow turns the second emitter on and
// leaves the first running. A surface without spray stops both.
TEST_F(EfectosCocheTest, DeTierraANieveEmitenLasDosHastaElAsfalto) {
  efectos->ProcesarContactos(Todas("Tierra"));
  efectos->EfectosEstela(25.0f);
  efectos->ProcesarContactos(Todas("Nieve"));
  efectos->EfectosEstela(25.0f);
  EXPECT_TRUE(spray_tierra->emitting);
  EXPECT_TRUE(spray_nieve->emitting);
  efectos->ProcesarContactos(Todas("Asfalto"));
  efectos->EfectosEstela(25.0f);
  EXPECT_FALSE(spray_tierra->emitting);
  EXPECT_FALSE(spray_nieve->emitting);
  EXPECT_TRUE(gravilla->mute);
}

TEST_F(EfectosCocheTest, ElTickDeFisicaConsultaLasRuedas) {
  // Wheels taken from the parameters at the first frame; in the air here.
  EXPECT_EQ(efectos->rueda_delantera_derecha.get(), ruedas[0]);
  EXPECT_EQ(efectos->rueda_delantera_izquierda.get(), ruedas[1]);
  EXPECT_EQ(efectos->rueda_trasera_derecha.get(), ruedas[2]);
  EXPECT_EQ(efectos->rueda_trasera_izquierda.get(), ruedas[3]);
  // Puts the car on the ground and skidding by hand, so that the false flags below can only come
  // from the frames that follow, in which the physics tick finds the wheels hanging.
  efectos->ProcesarContactos(Todas("Tierra", 1.0f));
  MarcarAgarre(7.0f);
  for (int i = 0; i < 3; ++i) rt.Frame();
  EXPECT_FALSE(efectos->sobre_suelo);
  EXPECT_FALSE(Activo(efectos->shadow));
  EXPECT_FALSE(efectos->derrapando);
  ExpectAgarre(7.0f, 7.0f);
}

// Ground boxes with their top face at y = 0 under x from x0 to x1.
void Terreno(Runtime& rt, const char* tag, float x0, float x1) {
  rt.BeginBuild();
  Object& o = rt.CreateObject(std::string("Suelo") + tag);
  o.set_tag(tag);
  // For x from 0 to 10 the centre is x = 5 and the width 10. A box 1 high centred at -0.5 has its
  // top at 0, and its depth of 20 reaches well past the wheels at z = 1.3 and -1.3.
  o.set_position(Vec3((x0 + x1) * 0.5f, -0.5f, 0.0f));
  o.AddScript<BoxCollider>().size = Vec3(x1 - x0, 1.0f, 20.0f);
  rt.EndBuild();
}

TEST_F(EfectosCocheTest, LeeLaSuperficieDeLasRuedasSobreElSuelo) {
  Terreno(rt, "Tierra", 0.0f, 10.0f);
  Terreno(rt, "Asfalto", -10.0f, 0.0f);
  coche->set_position(Vec3(5.0f, 0.4f, 0.0f));  // all four wheels on dirt
  for (int i = 0; i < 3; ++i) rt.Frame();
  EXPECT_TRUE(efectos->sobre_suelo);
  EXPECT_TRUE(Activo(efectos->shadow));
  EXPECT_EQ(efectos->superficie, "Tierra");
  EXPECT_EQ(efectos->ground_hit_rueda_trasera_izquierda.tag, "Tierra");
  ExpectAgarre(kFrontal, kLateral);

  coche->set_position(Vec3(0.0f, 0.4f, 0.0f));  // left wheels on asphalt, right on dirt
  // Shows that the grip is written again even though the front wheels disagree and the surface
  // stays as it was.
  MarcarAgarre(7.0f);
  for (int i = 0; i < 3; ++i) rt.Frame();
  EXPECT_TRUE(efectos->sobre_suelo);
  EXPECT_EQ(efectos->ground_hit_rueda_delantera_izquierda.tag, "Asfalto");
  EXPECT_EQ(efectos->superficie, "Tierra");
  ExpectAgarre(kFrontal, kLateral);  // still applied every tick, for the kept surface

  coche->set_position(Vec3(0.0f, 50.0f, 0.0f));  // a jump
  rt.Frame();  // the first tick still reads the contacts of the step before
  // Marked after that first frame, because a tick still reading the old contacts would overwrite
  // the marker.
  MarcarAgarre(7.0f);
  for (int i = 0; i < 3; ++i) rt.Frame();
  EXPECT_FALSE(efectos->sobre_suelo);
  EXPECT_FALSE(Activo(efectos->shadow));
  ExpectAgarre(7.0f, 7.0f);
  EXPECT_EQ(efectos->superficie, "Tierra");
}

TEST_F(EfectosCocheTest, ElTickDeFrameLeeLaVelocidadDelControlador) {
  Terreno(rt, "BaseNieve", -10.0f, 10.0f);
  coche->set_position(Vec3(0.0f, 0.4f, 0.0f));
  // This value holds because SetUp disabled the control script; the frame tick then passes it on
  // to the spray.
  control->velocidad_rigidbody = 16.0f;
  for (int i = 0; i < 2; ++i) rt.Frame();
  EXPECT_TRUE(spray_nieve->emitting);
  EXPECT_FALSE(spray_tierra->emitting);
  EXPECT_FALSE(gravilla->mute);
  control->velocidad_rigidbody = 14.0f;
  rt.Frame();
  EXPECT_FALSE(spray_nieve->emitting);
  EXPECT_TRUE(gravilla->mute);
}

// The flame is lit at 0 and asked for again at 0.1 s, yet goes out at about 0.2 s, counted from
// the first call. Were the second call to restart the count, it would still burn until 0.3 s.
TEST_F(EfectosCocheTest, ElFuegoDelEscapeSeApagaDosDecimasTrasElPrimerCambio) {
  const float inicio = TimeSinceStart();
  efectos->FuegoEscape();
  EXPECT_TRUE(Activo(efectos->fuego_escape));
  rt.Frame();
  rt.Frame();  // +0.1 s: a second change
  efectos->FuegoEscape();
  rt.Frame();  // +0.15 s
  EXPECT_TRUE(Activo(efectos->fuego_escape));
  while (TimeSinceStart() < inicio + 0.2f - 1e-4f) rt.Frame();
  // One frame more lets the script act on the time just reached, about 0.25 s in, which still
  // leaves room before the 0.3 s checked below.
  rt.Frame();
  EXPECT_FALSE(Activo(efectos->fuego_escape));
  EXPECT_LT(TimeSinceStart(), inicio + 0.3f - 1e-4f);  // the first change's sequence put it out
}

}  // namespace
}  // namespace rc
