// Engine revolutions: the two modes' formulas, the start-line revving and
// its limits, and that the tick reads speed, gear and throttle of the car.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/game.h"
#include "race/gestionar_salida.h"
#include "vehicle/control_coche_player.h"
#include "vehicle/parametros_coche.h"
#include "vehicle/rpm.h"

namespace rc {
namespace {

struct CasoRpm {
  std::string nombre;
  bool modo_0, modo_1;
  float smooth;
  float inicial, v, ratio, input_motor;
  bool salida;
  float esperado;
};
void PrintTo(const CasoRpm& c, std::ostream* os) { *os << c.nombre; }


class RpmUnPaso : public ::testing::TestWithParam<CasoRpm> {
 protected:
  Runtime rt;
};

TEST_P(RpmUnPaso, DaLasRevolucionesDelModo) {
  const CasoRpm& c = GetParam();
  RPM& rpm = rt.CreateObject("Coche").AddScript<RPM>();
  rpm.rpm_modo_0 = c.modo_0;
  rpm.rpm_modo_1 = c.modo_1;
  rpm.smooth_rpm = c.smooth;
  rpm.rpm = c.inicial;
  rpm.ActualizarRpm(c.v, c.ratio, c.input_motor, c.salida, 1.0f / 60.0f);
  EXPECT_NEAR(rpm.GetRpm(), c.esperado, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Modos, RpmUnPaso,
    ::testing::Values(
        // Mode 0 after the start: |v x 100| x ratio + 1000, at most 8000.
        CasoRpm{"Modo0_20ms_Ratio2", true, false, 10.0f, 1000.0f, 20.0f, 2.0f, 1.0f, true, 5000.0f},
        CasoRpm{"Modo0_50ms_Ratio2_Limite", true, false, 10.0f, 1000.0f, 50.0f, 2.0f, 1.0f, true, 8000.0f},
        CasoRpm{"Modo0_MarchaAtras", true, false, 10.0f, 1000.0f, -20.0f, 2.0f, -1.0f, true, 5000.0f},
        CasoRpm{"Modo0_Parado_Ralenti", true, false, 10.0f, 6000.0f, 0.0f, 2.0f, 0.0f, true, 1000.0f},
        CasoRpm{"Modo0_SuavizadoMedio", true, false, 0.5f, 1000.0f, 20.0f, 2.0f, 1.0f, true, 3000.0f},
        CasoRpm{"Modo0_SuavizadoNegativo_NoSeMueve", true, false, -3.0f, 3000.0f, 20.0f, 2.0f, 1.0f, true, 3000.0f},
        // Mode 0 before the start: free revving or falling toward idle.
        CasoRpm{"Modo0_Salida_Suelto_Baja10Porciento", true, false, 10.0f, 5000.0f, 0.0f, 2.0f, 0.0f, false, 4600.0f},
        CasoRpm{"Modo0_Salida_Freno_Baja", true, false, 10.0f, 5000.0f, 0.0f, 2.0f, -2.0f, false, 4600.0f},
        CasoRpm{"Modo0_Salida_Acelerador_Sube", true, false, 10.0f, 1000.0f, 30.0f, 2.0f, 1.0f, false,
                1000.0f + 20000.0f / 60.0f},
        CasoRpm{"Modo0_PrimerTick_Ralenti", true, false, 10.0f, 0.0f, 0.0f, 2.0f, 0.0f, false, 1000.0f},
        CasoRpm{"Modo0_PrimerTick_Acelerador", true, false, 10.0f, 0.0f, 0.0f, 2.0f, 1.0f, false, 1000.0f},
        // Mode 1: |v x 80| x ratio, no limits, start or not.
        CasoRpm{"Modo1_20ms_Ratio2", false, true, 10.0f, 0.0f, 20.0f, 2.0f, 1.0f, true, 3200.0f},
        CasoRpm{"Modo1_SinLimiteSuperior", false, true, 10.0f, 0.0f, 100.0f, 2.0f, 1.0f, true, 16000.0f},
        CasoRpm{"Modo1_SinLimiteInferior", false, true, 10.0f, 4000.0f, 0.0f, 2.0f, 0.0f, true, 0.0f},
        CasoRpm{"Modo1_AntesDeLaSalida", false, true, 10.0f, 0.0f, -20.0f, 2.0f, 1.0f, false, 3200.0f},
        // Mode 0 wins when both are set; neither leaves the value.
        CasoRpm{"AmbosModos_GanaModo0", true, true, 10.0f, 1000.0f, 20.0f, 2.0f, 1.0f, true, 5000.0f},
        CasoRpm{"NingunModo_SinCambio", false, false, 10.0f, 1234.0f, 20.0f, 2.0f, 1.0f, true, 1234.0f}),
    [](const ::testing::TestParamInfo<CasoRpm>& i) { return i.param.nombre; });

// The car around the script: the controller is switched off so the test
// sets its speed, gear and throttle.
struct RpmCocheTest : ::testing::Test {
  Runtime rt;
  ControlCochePlayer* control = nullptr;
  ParametrosCoche* parametros = nullptr;
  GestionarSalida* salida = nullptr;
  RPM* rpm = nullptr;

  void SetUp() override {
    rt.set_frame_time(0.05f);
    rt.BeginBuild();
    Object& gl = rt.CreateObject("GameLogic");
    salida = &gl.AddScript<GestionarSalida>();
    Object& coche = rt.CreateObject("Coche");
    parametros = &coche.AddScript<ParametrosCoche>();
    parametros->array_gear_ratio = {0.5f, 1.0f, 2.0f, 2.5f, 4.0f, 5.0f, 8.0f};
    control = &coche.AddScript<ControlCochePlayer>();
    rpm = &coche.AddScript<RPM>();
    rpm->rpm_modo_0 = true;
    rt.EndBuild();
    control->set_enabled(false);
    salida->set_enabled(false);  // the test gives the start
  }
};

TEST_F(RpmCocheTest, EnLaSalidaSubeHastaElLimiteYCaeAlSoltar) {
  control->input_motor = 1;
  rt.Frame();
  EXPECT_FLOAT_EQ(rpm->GetRpm(), 1000.0f);  // from 0, the first tick lands on idle
  for (int i = 0; i < 4; ++i) rt.Frame();    // 0.2 s of throttle
  EXPECT_NEAR(rpm->GetRpm(), 5000.0f, 0.5f);
  for (int i = 0; i < 3; ++i) rt.Frame();    // 0.35 s
  EXPECT_FLOAT_EQ(rpm->GetRpm(), 8000.0f);
  rt.Frame();
  EXPECT_FLOAT_EQ(rpm->GetRpm(), 8000.0f);

  control->input_motor = 0;
  float antes = rpm->GetRpm();
  for (int i = 0; i < 3; ++i) {
    rt.Frame();
    EXPECT_NEAR(rpm->GetRpm(), antes - 0.1f * (antes - 1000.0f), 0.01f);
    antes = rpm->GetRpm();
  }
}

TEST_F(RpmCocheTest, TrasLaSalidaUsaLaRelacionDeLaMarchaActual) {
  salida->salida_permitida = true;
  control->velocidad_rigidbody = 15.0f;
  control->marcha_actual = 2;  // ratio 2
  rt.Frame();
  EXPECT_NEAR(rpm->GetRpm(), 15.0f * 100.0f * 2.0f + 1000.0f, 0.01f);
  control->marcha_actual = 4;  // ratio 4
  rt.Frame();
  EXPECT_NEAR(rpm->GetRpm(), 7000.0f, 0.01f);
  control->marcha_actual = 6;  // ratio 8: past the limit
  rt.Frame();
  EXPECT_FLOAT_EQ(rpm->GetRpm(), 8000.0f);
}

TEST_F(RpmCocheTest, ElAceleradorNoRevolucionaTrasLaSalida) {
  salida->salida_permitida = true;
  control->input_motor = 1;
  control->velocidad_rigidbody = 0.0f;
  for (int i = 0; i < 10; ++i) rt.Frame();
  EXPECT_FLOAT_EQ(rpm->GetRpm(), 1000.0f);
}

}  // namespace
}  // namespace rc
