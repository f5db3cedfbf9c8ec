// The car's parameter set: driver settings and their store keys, the shared
// gear table, the centre of mass and the grip of the four wheels.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "platform/game.h"
#include "platform/physics.h"
#include "state/claves.h"
#include "tests/vehicle/coche_prueba.h"
#include "vehicle/parametros_coche.h"

namespace rc {
namespace {

using prueba::ArmarCoche;
using prueba::CochePrueba;

// Each test gets its own Runtime with a physics world already in place, so the wheels and body
// have a system behind them. Cars made by several Crear calls within one test share that runtime
// and the settings store, and the tests about stored values depend on this.
struct ParametrosCocheTest : ::testing::Test {
  Runtime rt;
  ParametrosCocheTest() { rt.AddSystem(MakePhysicsWorld()); }

  // Builds one car between BeginBuild and EndBuild. Creation hooks wait for the end of the build,
  // so whatever `extra` writes into the parameter set is already there when its hook reads the
  // store and sets up the wheels. A change made after Crear returns comes too late for that hook.
  CochePrueba Crear(const std::function<void(ParametrosCoche&)>& extra = {}) {
    rt.BeginBuild();
    CochePrueba c = ArmarCoche(rt.CreateObject("Coche"), extra);
    rt.EndBuild();
    return c;
  }
};

TEST_F(ParametrosCocheTest, WithoutStoredSettingsTheLimitsGiveTheDefaultsAndRestoringStoresThem) {
  CochePrueba c = Crear();  // limits 1 and 2 for both settings
  EXPECT_FLOAT_EQ(c.parametros->GetInputFrenos(), 2.0f);  // (1 + 2) / 1.5, not the midpoint
  EXPECT_FLOAT_EQ(c.parametros->GetSensibilidadControles(), 1.5f);
  EXPECT_TRUE(c.parametros->GetAyudaDireccion());
  EXPECT_FALSE(Settings().HasKey(claves::kAjustesInputFrenos)) << "reading a default writes nothing";

  // All three values are moved off their defaults first; otherwise the checks after the restore
  // would pass even if it did nothing.
  c.parametros->SetInputFrenos(1.2f);
  c.parametros->SetSensibilidadControles(1.9f);
  c.parametros->SetAyudaDireccion(false);
  c.parametros->RestaurarParametrosIniciales();
  EXPECT_FLOAT_EQ(c.parametros->GetInputFrenos(), 2.0f);
  EXPECT_FLOAT_EQ(c.parametros->GetSensibilidadControles(), 1.5f);
  EXPECT_TRUE(c.parametros->GetAyudaDireccion());
  // The assist is a bool in the car but an Int in the store. The -1 fallbacks below lie outside
  // every expected value, so a missing key cannot pass for a stored default.
  EXPECT_EQ(Settings().TypeOf(claves::kAjustesInputFrenos), SettingType::Float);
  EXPECT_EQ(Settings().TypeOf(claves::kSensibilidadControles), SettingType::Float);
  EXPECT_EQ(Settings().TypeOf(claves::kAyudaDireccion), SettingType::Int);
  EXPECT_FLOAT_EQ(Settings().GetFloat(claves::kAjustesInputFrenos, -1.0f), 2.0f);
  EXPECT_FLOAT_EQ(Settings().GetFloat(claves::kSensibilidadControles, -1.0f), 1.5f);
  EXPECT_EQ(Settings().GetInt(claves::kAyudaDireccion, -1), 1);
}

TEST_F(ParametrosCocheTest, SettersStoreAtOnceAndTheNextCarStartsFromTheStore) {
  CochePrueba primero = Crear();
  // 1.25 and 1.75 lie inside the 1 to 2 limits and differ from the defaults 2.0 and 1.5, so the
  // second car can only show them by reading the store, with no clamping involved.
  primero.parametros->SetInputFrenos(1.25f);
  primero.parametros->SetSensibilidadControles(1.75f);
  primero.parametros->SetAyudaDireccion(false);
  EXPECT_FLOAT_EQ(Settings().GetFloat(claves::kAjustesInputFrenos, -1.0f), 1.25f);
  EXPECT_FLOAT_EQ(Settings().GetFloat(claves::kSensibilidadControles, -1.0f), 1.75f);
  EXPECT_EQ(Settings().GetInt(claves::kAyudaDireccion, -1), 0);

  CochePrueba segundo = Crear();  // its template has the assist on
  EXPECT_FLOAT_EQ(segundo.parametros->GetInputFrenos(), 1.25f);
  EXPECT_FLOAT_EQ(segundo.parametros->GetSensibilidadControles(), 1.75f);
  EXPECT_FALSE(segundo.parametros->GetAyudaDireccion());
}

TEST_F(ParametrosCocheTest, StoredAssistZeroAndOneDecideAnyOtherValueKeepsTheTemplate) {
  struct Caso {
    std::optional<int> guardado;
    bool plantilla;
    bool esperado;
  };
  // The absent case has to come first: the loop keeps one store, and once a later case writes the
  // key nothing removes it. With 2 or -1 stored the result equals the template, so each value
  // appears with both template settings.
  const Caso casos[] = {
      {std::nullopt, false, true},  // absent reads as 1
      {0, true, false}, {1, false, true}, {2, false, false}, {2, true, true}, {-1, true, true}, {-1, false, false},
  };
  for (const Caso& k : casos) {
    if (k.guardado) Settings().SetInt(claves::kAyudaDireccion, *k.guardado);
    CochePrueba c = Crear([&](ParametrosCoche& p) { p.ayuda_direccion = k.plantilla; });
    EXPECT_EQ(c.parametros->GetAyudaDireccion(), k.esperado)
        << "stored " << (k.guardado ? std::to_string(*k.guardado) : "nothing") << ", template " << k.plantilla;
  }
}

// A stored brake strength or sensitivity the game cannot have written (not a
// number, zero, negative, huge) never leaves the car undrivable: it is
// clamped into the car's range (1 to 2 here), or read as the default.
TEST_F(ParametrosCocheTest, StoredSettingsOutOfRangeAreClampedIntoTheCarsRange) {
  struct Caso {
    float guardado;
    float frenos, sensibilidad;
  };
  // The sensitivity column separates the two repairs: NaN and infinity give the default 1.5, while
  // the finite 1e30 is clamped to the upper limit 2.0. The brake column cannot show this, because
  // its default (1 + 2) / 1.5 = 2.0 is also the upper limit.
  const Caso casos[] = {
      {std::numeric_limits<float>::quiet_NaN(), 2.0f, 1.5f},
      {std::numeric_limits<float>::infinity(), 2.0f, 1.5f},
      {0.0f, 1.0f, 1.0f},
      {-3.0f, 1.0f, 1.0f},
      {1e30f, 2.0f, 2.0f},
      {1.25f, 1.25f, 1.25f},
  };
  for (const Caso& k : casos) {
    SCOPED_TRACE(k.guardado);
    Settings().SetFloat(claves::kAjustesInputFrenos, k.guardado);
    Settings().SetFloat(claves::kSensibilidadControles, k.guardado);
    // The car is built after the store is written because the stored settings are picked up at
    // creation.
    CochePrueba c = Crear();
    EXPECT_FLOAT_EQ(c.parametros->GetInputFrenos(), k.frenos);
    EXPECT_FLOAT_EQ(c.parametros->GetSensibilidadControles(), k.sensibilidad);
  }
}

TEST_F(ParametrosCocheTest, EveryCarShiftsAtTheSharedSpeedsWithItsOwnCopy) {
  // The three speeds given here are discarded: creation replaces the car's table with the six
  // shared ones.
  CochePrueba a = Crear([](ParametrosCoche& p) { p.array_velocidad_maxima_marchas = {10.0f, 20.0f, 30.0f}; });
  CochePrueba b = Crear();
  const float esperadas[] = {80.0f, 110.0f, 130.0f, 150.0f, 170.0f, 190.0f};
  // The size is checked on its own because a lookup past the end returns the last entry instead of
  // failing.
  ASSERT_EQ(a.parametros->array_velocidad_maxima_marchas.size(), 6u);
  for (int m = 0; m < 6; ++m) {
    EXPECT_FLOAT_EQ(a.parametros->GetVelocidadMaximaMarcha(m), esperadas[m]) << "gear " << m;
  }
  // Writing into one car's table must reach neither the other car nor the shared table, both of
  // which still read 80 for gear 0.
  a.parametros->array_velocidad_maxima_marchas[0] = 5.0f;
  EXPECT_FLOAT_EQ(b.parametros->GetVelocidadMaximaMarcha(0), 80.0f);
  EXPECT_FLOAT_EQ(ReglajesCoche::array_reglajes_rally[0], 80.0f);
}

TEST_F(ParametrosCocheTest, GearLookupsOutsideTheTablesReadTheNearestEnd) {
  CochePrueba c = Crear();
  EXPECT_FLOAT_EQ(c.parametros->GetGearRatio(0), 0.5f);
  EXPECT_FLOAT_EQ(c.parametros->GetGearRatio(6), 8.0f);
  EXPECT_FLOAT_EQ(c.parametros->GetGearRatio(7), 8.0f);
  EXPECT_FLOAT_EQ(c.parametros->GetGearRatio(-1), 0.5f);
  // The speed table is one entry shorter than the ratios: six speeds against seven ratios. Gear 6
  // therefore has its own ratio, 8.0, but reads the speed of gear 5, 190.
  EXPECT_FLOAT_EQ(c.parametros->GetVelocidadMaximaMarcha(6), 190.0f);
  c.parametros->array_gear_ratio.clear();
  EXPECT_FLOAT_EQ(c.parametros->GetGearRatio(2), 1.0f) << "an empty table must not divide the torque by zero";
}

TEST_F(ParametrosCocheTest, OnlyTheHeightOfTheCentreOfMassChanges) {
  // Outside a build each script is created as it is added, so the body's
  // centre is in place before the parameter set's creation hook reads it.
  Object& coche = rt.CreateObject("Coche");
  RigidBody& cuerpo = coche.AddScript<RigidBody>();
  // x and z are nonzero and different, so a hook that reset or swapped them would be noticed.
  cuerpo.set_centre_of_mass(Vec3(0.1f, 0.7f, -0.3f));
  const ParametrosCoche& p = coche.AddScript<ParametrosCoche>();
  const Vec3 centro = cuerpo.centre_of_mass();
  EXPECT_FLOAT_EQ(centro.x, 0.1f);
  EXPECT_FLOAT_EQ(centro.y, p.centro_de_masa);
  EXPECT_FLOAT_EQ(centro.z, -0.3f);
  // Guards the check on y: if the configured height happened to be 0.7, that check would pass
  // without the hook changing anything.
  EXPECT_NE(p.centro_de_masa, 0.7f);
}

// Takes the curve as slip then value for the extremum, the same for the asymptote, then the
// stiffness. All five are floats, so swapped arguments still compile.
void ExpectCurva(const FrictionCurve& c, float es, float ev, float as, float av, float st, const std::string& que) {
  EXPECT_FLOAT_EQ(c.extremum_slip, es) << que;
  EXPECT_FLOAT_EQ(c.extremum_value, ev) << que;
  EXPECT_FLOAT_EQ(c.asymptote_slip, as) << que;
  EXPECT_FLOAT_EQ(c.asymptote_value, av) << que;
  EXPECT_FLOAT_EQ(c.stiffness, st) << que;
}

TEST_F(ParametrosCocheTest, CreationGivesEveryWheelTheCarsCurvesAndSuspension) {
  CochePrueba c = Crear();
  for (int i = 0; i < 4; ++i) {
    const std::string que = "wheel " + std::to_string(i);
    // The forward and sideways curves differ in all five fields, so a wheel given them the wrong
    // way round fails here.
    ExpectCurva(c.ruedas[i]->forward_friction, 0.3f, 1.4f, 0.9f, 1.1f, 1.0f, que + " forward");
    ExpectCurva(c.ruedas[i]->sideways_friction, 0.25f, 1.2f, 0.7f, 0.95f, 0.8f, que + " sideways");
    EXPECT_FLOAT_EQ(c.ruedas[i]->suspension_distance, 0.3f) << que;
  }
  EXPECT_EQ(c.parametros->array_wheel_colliders[0].get(), c.ruedas[0]);
  EXPECT_EQ(c.parametros->array_wheel_colliders[1].get(), c.ruedas[1]);
  EXPECT_EQ(c.parametros->array_wheel_colliders[2].get(), c.ruedas[2]);
  EXPECT_EQ(c.parametros->array_wheel_colliders[3].get(), c.ruedas[3]);
}

TEST_F(ParametrosCocheTest, GripFollowsTheImpactAndTheSurfaceAndTouchesOnlyTheStiffness) {
  struct Caso {
    int efecto;
    const char* superficie;
    float frontal, lateral;  // expected stiffness; < 0: unchanged
  };
  // Grippy 1.0 / 0.8, slippery multipliers 0.5 (forward) and 0.6 (sideways).
  const Caso casos[] = {
      {0, "Asfalto", 1.0f, 0.8f},   {0, "Tierra", 1.0f, 0.8f},     {0, "Nieve", 1.0f, 0.8f},
      {0, "BaseNieve", 0.5f, 0.48f}, {0, "BaseTierra", 0.5f, 0.48f}, {0, "", 0.5f, 0.48f},
      {0, "nieve", 0.5f, 0.48f},    {0, "Asfalto ", 0.5f, 0.48f},   {1, "Asfalto", 0.0f, 0.0f},
      {1, "BaseNieve", 0.0f, 0.0f}, {5, "Asfalto", -1.0f, -1.0f},   {-1, "Nieve", -1.0f, -1.0f},
  };
  CochePrueba c = Crear();
  for (const Caso& k : casos) {
    // The marks are written again for each case, since one car serves them all and would otherwise
    // carry over the previous stiffness.
    for (Wheel* w : c.ruedas) {
      w->forward_friction.stiffness = 7.0f;  // a mark the set-up either replaces or keeps
      w->sideways_friction.stiffness = 9.0f;
      w->forward_friction.extremum_value = 3.0f;  // not the record's: must survive
    }
    c.parametros->EstablecerParametrosWheelColliders(k.efecto, k.superficie);
    for (int i = 0; i < 4; ++i) {
      const std::string que = "efecto " + std::to_string(k.efecto) + " on '" + k.superficie + "', wheel " + std::to_string(i);
      const Wheel& w = *c.ruedas[i];
      EXPECT_FLOAT_EQ(w.forward_friction.stiffness, k.frontal < 0 ? 7.0f : k.frontal) << que;
      EXPECT_FLOAT_EQ(w.sideways_friction.stiffness, k.lateral < 0 ? 9.0f : k.lateral) << que;
      EXPECT_FLOAT_EQ(w.forward_friction.extremum_value, 3.0f) << que;
      // These fields were never marked, so they must still hold what creation gave them.
      EXPECT_FLOAT_EQ(w.forward_friction.asymptote_slip, 0.9f) << que;
      EXPECT_FLOAT_EQ(w.sideways_friction.extremum_slip, 0.25f) << que;
      EXPECT_FLOAT_EQ(w.sideways_friction.asymptote_value, 0.95f) << que;
    }
  }
}

TEST_F(ParametrosCocheTest, AMissingWheelDoesNotStopTheOthers) {
  // Only the reference is emptied, and before creation, so the hook itself meets the gap as well
  // as the later call.
  CochePrueba c = Crear([](ParametrosCoche& p) { p.wheel_collider_delantero_izquierdo = {}; });
  EXPECT_FLOAT_EQ(c.dd().suspension_distance, 0.3f);
  EXPECT_FLOAT_EQ(c.ti().suspension_distance, 0.3f);
  // Effect 1 is used because its zero differs from the 1.0 and 0.8 set at creation, which shows
  // that the remaining wheels were reached.
  c.parametros->EstablecerParametrosWheelColliders(1, "Asfalto");
  EXPECT_FLOAT_EQ(c.td().forward_friction.stiffness, 0.0f);
  EXPECT_FLOAT_EQ(c.ti().sideways_friction.stiffness, 0.0f);
}

}  // namespace
}  // namespace rc
