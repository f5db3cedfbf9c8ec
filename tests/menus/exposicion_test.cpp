// The showroom's 3D side: the show cars stand on their wheels on whatever
// floor lies under them, and the menu camera carries its pose from one menu
// scene to the next.
#include <cmath>
#include <string>

#include "content/cars/car_data.h"
#include "content/cars/fichas_coches.h"
#include "content/scenes/menu_kit.h"
#include "harness/test_drive.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "state/variables_globales.h"
#include "tests/menus/escena_menu.h"

namespace rc {
namespace {

const char* const kRuedas[] = {"ModeloRuedaDelanteraDerecha", "ModeloRuedaDelanteraIzquierda",
                               "ModeloRuedaTraseraDerecha", "ModeloRuedaTraseraIzquierda"};

class Exposicion : public EscenaMenu {
 protected:
  // The visible wheel `rueda` of the shown car `coche`.
  Object* Rueda(int coche, const char* rueda) {
    Object* car = Named("Coche_Exposicion_" + std::to_string(coche));
    if (car == nullptr) return nullptr;
    const ObjectRef o = car->FindChild(rueda);
    return o.get();
  }
};

struct CasoSuelo {
  const char* que;
  float subida;  // m the floor is moved up (down when negative)
  // Where the wheel's centre ends up: on the floor, a radius above it, or
  // hanging at full travel below the wheel's top when there is no floor
  // within reach.
  bool en_el_aire;
};

class SueloExposicion : public Exposicion, public ::testing::WithParamInterface<CasoSuelo> {};

TEST_P(SueloExposicion, ShowWheelsStandOnTheFloorOrHangAtFullTravel) {
  const CasoSuelo& c = GetParam();
  Open(escenas::kSeleccionCoche);
  Object* suelo = Named("SueloExposicion");
  ASSERT_NE(suelo, nullptr);
  suelo->set_position(suelo->position() + Vec3(0.0f, c.subida, 0.0f));
  // Car 1 as well: a car shown after the start stands on the floor too.
  Tap(std::string(nombres::kBotonFlechaDerecha));
  RunSeconds(0.5f);
  const CarSettings& car = GamePlayerCar(1);
  const float tope = Named("TopePlataforma")->position().y + Named("TopePlataforma")->GetScript<BoxCollider>()->size.y * 0.5f;
  for (const char* nombre : kRuedas) {
    Object* modelo = Rueda(1, nombre);
    ASSERT_NE(modelo, nullptr) << nombre;
    Object* rueda = Rueda(1, nombre + 6);  // the wheel itself: the name without "Modelo"
    ASSERT_NE(rueda, nullptr) << nombre;
    const float esperado = c.en_el_aire ? rueda->position().y - car.suspension_distance : tope + car.wheel_radius;
    EXPECT_NEAR(modelo->position().y, esperado, 1e-3f) << nombre;
  }
}

INSTANTIATE_TEST_SUITE_P(Alturas, SueloExposicion,
                         ::testing::Values(CasoSuelo{"AsBuilt", 0.0f, false}, CasoSuelo{"RaisedFloor", 0.08f, false},
                                           CasoSuelo{"NoFloorInReach", -1.0f, true}),
                         [](const auto& info) { return std::string(info.param.que); });

TEST_F(Exposicion, ShowWheelsTurnWithTheTurntable) {
  Open(escenas::kSeleccionCoche);
  Object* rueda = Rueda(0, kRuedas[0]);
  ASSERT_NE(rueda, nullptr);
  const Vec3 antes = rueda->position();
  RunSeconds(2.0f);
  const Vec3 despues = rueda->position();
  // Around the vertical axis: same height and distance from it, another place.
  EXPECT_NEAR(despues.y, antes.y, 1e-3f);
  EXPECT_NEAR(std::hypot(despues.x, despues.z), std::hypot(antes.x, antes.z), 1e-3f);
  EXPECT_GT(glm::length(despues - antes), 0.2f);
}

// The figures the showroom prints are what a test drive of the car gives
// now: retuning a car without measuring it again fails here.
TEST(FichasCoches, MatchATestDriveOfEachCar) {
  for (int coche = 0; coche < 14; ++coche) {
    const TestDriveResult r = TestDrive(coche, "Tierra", 0);
    ASSERT_TRUE(r.error.empty()) << r.error;
    const FichaCoche& f = FichasCoches()[static_cast<std::size_t>(coche)];
    EXPECT_NEAR(r.speed_after_15s_kmh, f.velocidad_kmh, 1.5) << "car " << coche;
    EXPECT_NEAR(r.zero_to_100_s, f.cero_cien_s, 0.1) << "car " << coche;
    EXPECT_NEAR(r.lateral_g, f.agarre_g, 0.02) << "car " << coche;
    EXPECT_NEAR(r.braking_100_0_m, f.frenada_m, 1.0) << "car " << coche;
  }
}

// A menu scene with nothing but the menu camera.
constexpr std::string_view kEscenaCamara = "PRUEBA_CAMARA_MENUS";

class CamaraMenus : public EscenaMenu {
 protected:
  CamaraMenus() {
    rt_.RegisterScene(std::string(kEscenaCamara), [](Runtime& rt) { MenuKit(rt).CamaraMenus(); });
  }
  Object& Camara() { return *Named(std::string(nombres::kCamaraMenus)); }
};

TEST_F(CamaraMenus, CarriesItsPoseIntoTheNextMenuScene) {
  Open(escenas::kSeleccionCoche);
  RunSeconds(2.0f);
  Vec3 p;
  Quat q;
  Camara().GetWorldPose(p, q);
  const Vec3 vista = q * Vec3(0, 0, 1);
  ASSERT_GT(glm::length(p - Vec3(0.0f, 11.0f, 0.0f)), 1.0f) << "the showroom moves the camera";

  Open(kEscenaCamara);
  Vec3 p2;
  Quat q2;
  Camara().GetWorldPose(p2, q2);
  const Vec3 vista2 = q2 * Vec3(0, 0, 1);
  // One frame of the slow turn about the vertical axis: same height, same
  // distance from the axis, the same pitch, and hardly turned.
  EXPECT_NEAR(p2.y, p.y, 1e-4f);
  EXPECT_NEAR(std::hypot(p2.x, p2.z), std::hypot(p.x, p.z), 1e-3f);
  EXPECT_NEAR(vista2.y, vista.y, 1e-4f);
  EXPECT_GT(glm::dot(vista, vista2), std::cos(1.0f * kDegToRad));
}

// A run of the game in a process of its own: the statics as they are when
// the game starts.
TEST_F(CamaraMenus, FirstMenuSceneAfterTheStartUsesTheInitialPose) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        Open(kEscenaCamara);
        Vec3 p;
        Quat q;
        Camara().GetWorldPose(p, q);
        const Vec3 vista = q * Vec3(0, 0, 1);
        const bool ok = glm::length(p - Vec3(0.0f, 11.0f, 0.0f)) < 1e-4f && vista.z > std::cos(1.0f * kDegToRad) &&
                        std::abs(vista.y) < 1e-4f;
        std::exit(ok && rt_.caught_failures() == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rc
