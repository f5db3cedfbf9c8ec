// The driving controller: touch zones per control mode, the steering ramp and
// its speed limit, tilt and wheel steering, gears and the exhaust flame,
// torque by traction, the start, drag and the steering assist.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "effects/efectos_coche.h"
#include "platform/game.h"
#include "platform/physics.h"
#include "race/game_logic.h"
#include "race/gestionar_salida.h"
#include "state/claves.h"
#include "state/variables_globales.h"
#include "tests/vehicle/coche_prueba.h"
#include "vehicle/control_coche_player.h"
#include "vehicle/parametros_coche.h"

namespace rc {
namespace {

using prueba::ArmarCoche;
using prueba::CochePrueba;

constexpr float kDt = 0.02f;  // one physics tick per frame

// The zones as the on-screen controls place them on a 1280 x 720 screen.
struct Zona {
  const char* nombre;
  PixelRect rect;
};
const std::map<int, std::vector<Zona>> kDisposiciones = {
    {0,
     {{"ControlFRENAR", {1098, 14, 182, 182}},
      {"ControlACELERADOR", {1098, 205.714f, 182, 182}},
      {"ControlDERECHA", {236.6f, 14, 182, 182}},
      {"ControlIZQUIERDA", {25, 14, 182, 182}}}},
    {1,
     {{"ControlDERECHA", {1079.8f, 240, 182, 182}},
      {"ControlIZQUIERDA", {19.2f, 240, 182, 182}},
      {"ControlMITAD_INFERIOR", {0, 0, 1280, 216}}}},
    {2,
     {{"ControlMITAD_DERECHA", {640, 0, 640, 720}},
      {"ControlMITAD_IZQUIERDA", {0, 0, 640, 720}},
      {"ControlFRENAR", {19.2f, 240, 182, 182}},
      {"ControlACELERADOR", {1079.8f, 240, 182, 182}}}},
    {3,
     {{"ControlMITAD_IZQUIERDA_VOLANTE", {25, 25, 213, 255.6f}},
      {"ControlMITAD_DERECHA_VOLANTE", {238, 25, 213, 255.6f}},
      {"ControlFRENAR", {1098, 14, 182, 182}},
      {"ControlACELERADOR", {1098, 205.714f, 182, 182}}}},
};
const char* const kZonas[] = {"ControlACELERADOR",      "ControlFRENAR",          "ControlDERECHA",
                              "ControlIZQUIERDA",       "ControlMITAD_INFERIOR",  "ControlMITAD_IZQUIERDA",
                              "ControlMITAD_DERECHA",   "ControlMITAD_IZQUIERDA_VOLANTE",
                              "ControlMITAD_DERECHA_VOLANTE"};

struct ControlTest : ::testing::Test {
  std::unique_ptr<Runtime> rt;
  CochePrueba coche;
  ControlCochePlayer* control = nullptr;
  EfectosCoche* efectos = nullptr;
  ObjectRef fuego;
  GestionarSalida* salida = nullptr;
  GameLogic* gamelogic = nullptr;
  std::map<std::string, ScreenImage*> zonas;

  void SetUp() override { Nuevo(); }
  // A fresh runtime (and store) for a case of its own.
  void Nuevo() {
    zonas.clear();
    salida = nullptr;
    gamelogic = nullptr;
    rt.reset();
    rt = std::make_unique<Runtime>();
    rt->set_frame_time(kDt);
    // Weightless: the car floats where it is built unless a test moves it.
    rt->AddSystem(MakePhysicsWorld(Vec3(0.0f)));
  }
  void TearDown() override { VariablesGlobales::control_seleccionado = 0; }

  // The race scene around the car: the zones, "GameLogic" with the start
  // and the race flag (held by hand: their own ticks are off), the car.
  void Construir(int modo, const std::function<void(ParametrosCoche&)>& extra = {}, bool con_gamelogic = true) {
    rt->BeginBuild();
    for (const char* nombre : kZonas) zonas[nombre] = &rt->CreateObject(nombre).AddScript<ScreenImage>();
    if (con_gamelogic) {
      Object& gl = rt->CreateObject("GameLogic");
      salida = &gl.AddScript<GestionarSalida>();
      gamelogic = &gl.AddScript<GameLogic>();
    }
    Object& o = rt->CreateObject("Coche");
    o.set_tag("Player");
    coche = ArmarCoche(o, extra);
    efectos = &o.AddScript<EfectosCoche>();
    Object& llama = rt->CreateObject("FuegoEscape", &o);
    fuego = llama.ref();
    efectos->fuego_escape = fuego;
    control = &o.AddScript<ControlCochePlayer>();
    rt->EndBuild();
    efectos->set_enabled(false);  // only its flame is wanted here
    if (salida != nullptr) salida->set_enabled(false);
    if (gamelogic != nullptr) gamelogic->set_enabled(false);
    Disponer(modo);
    rt->Frame();
  }

  // What the on-screen controls do for a mode: place its zones, hide the rest.
  void Disponer(int modo) {
    VariablesGlobales::control_seleccionado = modo;
    for (auto& [nombre, imagen] : zonas) imagen->object().SetActive(false);
    for (const Zona& z : kDisposiciones.at(modo)) {
      zonas[z.nombre]->rect = z.rect;
      zonas[z.nombre]->object().SetActive(true);
    }
  }

  void Pulsar(int dedo, const char* zona) { rt->input().PressFinger(dedo, zonas.at(zona)->rect.Centre()); }
  void Pulsar(int dedo, Vec2 punto) { rt->input().PressFinger(dedo, punto); }
  void Mover(int dedo, const char* zona) { rt->input().MoveFinger(dedo, zonas.at(zona)->rect.Centre()); }
  // Released, and gone after the frame that reports the end.
  void Soltar(int dedo) {
    rt->input().ReleaseFinger(dedo);
    rt->RunFrames(2);
  }
  void Salida() { salida->salida_permitida = true; }
};

// The smallest speed in m/s that the gear logic reads as at least `kmh`.
float VelocidadDesde(float kmh) {
  if (kmh <= 0.0f) return 0.0f;
  float v = kmh / 3.6f;
  while (v * 3.6f < kmh) v = std::nextafter(v, 1e9f);
  while (std::nextafter(v, 0.0f) * 3.6f >= kmh) v = std::nextafter(v, 0.0f);
  return v;
}

TEST_F(ControlTest, ButtonSteeringBuildsUpAtTheSensitivityRateAndReleaseStraightensAtOnce) {
  for (int modo : {0, 1}) {
    SCOPED_TRACE("mode " + std::to_string(modo));
    Nuevo();
    Settings().SetFloat(claves::kSensibilidadControles, 2.0f);
    Construir(modo);
    Pulsar(0, "ControlDERECHA");
    rt->RunFrames(10);
    EXPECT_NEAR(control->input_giro, 0.4f, 1e-5f) << "2 per second for 0.2 s";
    rt->RunFrames(15);
    EXPECT_NEAR(control->input_giro, 1.0f, 1e-5f) << "0.5 s";
    rt->RunFrames(10);
    EXPECT_FLOAT_EQ(control->input_giro, 1.0f) << "full input at low speed, no further";
    Soltar(0);
    EXPECT_FLOAT_EQ(control->input_giro, 0.0f);

    // The same side again ramps from zero at once...
    Pulsar(0, "ControlDERECHA");
    rt->Frame();
    EXPECT_NEAR(control->input_giro, 0.04f, 1e-6f);
    Soltar(0);
    // ...the other side restarts: a frame at zero, then the ramp.
    Pulsar(0, "ControlIZQUIERDA");
    rt->Frame();
    EXPECT_FLOAT_EQ(control->input_giro, 0.0f);
    rt->RunFrames(2);
    EXPECT_NEAR(control->input_giro, -0.08f, 1e-6f);
    // Sliding straight across to the right does not wind back through zero.
    rt->RunFrames(8);
    ASSERT_NEAR(control->input_giro, -0.4f, 1e-5f);
    Mover(0, "ControlDERECHA");
    rt->Frame();
    EXPECT_FLOAT_EQ(control->input_giro, 0.0f);
    rt->Frame();
    EXPECT_NEAR(control->input_giro, 0.04f, 1e-6f);
    Soltar(0);
  }
}

TEST_F(ControlTest, SpeedShrinksTheUsableSteering) {
  Construir(0);
  const float r = 15.0f;  // the test car's reduction start
  struct Caso {
    float v, maximo;
  };
  const Caso casos[] = {{0, 1}, {r, 1}, {r + 10, 1}, {r + 20, 0.5f}, {r + 30, 1.0f / 3}, {r + 200, 0.1f}, {1e6f, 0.1f}};
  for (const Caso& k : casos) {
    control->velocidad_rigidbody = k.v;
    EXPECT_FLOAT_EQ(control->CalcularInputGiroMaximo(), k.maximo) << "v = " << k.v;
  }

  // The clamp, for each mode's way of steering, at r + 30.
  control->velocidad_rigidbody = r + 30;
  control->input_giro = 0.9f;
  control->boton_derecha_pulsado = true;
  control->GiroGradual();
  EXPECT_FLOAT_EQ(control->input_giro, 1.0f / 3);
  control->boton_derecha_pulsado = false;
  control->boton_izquierda_pulsado = true;
  control->input_giro = -0.9f;
  control->GiroGradual();
  EXPECT_FLOAT_EQ(control->input_giro, -1.0f / 3);
  control->boton_izquierda_pulsado = false;

  VariablesGlobales::control_seleccionado = 3;  // the wheel's maximum carries a minus sign
  control->ancho_mitad_volante = 100.0f;
  control->distancia_touch_al_centro_volante = 90.0f;
  control->boton_derecha_pulsado = true;
  control->GiroGradual();
  EXPECT_FLOAT_EQ(control->input_giro, 1.0f / 3);
  control->boton_derecha_pulsado = false;

  VariablesGlobales::control_seleccionado = 2;
  rt->input().set_acceleration(Vec3(-0.9f, -1.0f, 0.0f));
  control->GiroGradual();
  EXPECT_FLOAT_EQ(control->input_giro, -1.0f / 3);
}

TEST_F(ControlTest, EachModeTurnsItsZonesIntoThrottle) {
  struct Caso {
    int modo;
    const char* zona;  // nullptr: no touch
    float frenos;
    int esperado;
  };
  const Caso casos[] = {
      {0, nullptr, 1.9f, 0},
      {0, "ControlACELERADOR", 1.9f, 1},
      {0, "ControlFRENAR", 1.9f, -1},
      {0, "ControlFRENAR", 2.7f, -2},
      {0, "ControlFRENAR", 0.9f, 0},  // too weak to brake at all
      {0, "ControlIZQUIERDA", 1.9f, 0},
      {1, nullptr, 1.9f, 1},  // automatic accelerator
      {1, "ControlMITAD_INFERIOR", 1.9f, -1},
      {1, "ControlMITAD_INFERIOR", 0.9f, 0},
      {1, "ControlDERECHA", 1.9f, 1},
      {2, nullptr, 1.9f, 0},
      {2, "ControlMITAD_DERECHA", 1.9f, 1},
      {2, "ControlMITAD_IZQUIERDA", 2.7f, -2},
      {3, nullptr, 1.9f, 0},
      {3, "ControlACELERADOR", 1.9f, 1},
      {3, "ControlFRENAR", 1.9f, -1},
      {3, "ControlMITAD_DERECHA_VOLANTE", 1.9f, 0},
  };
  Construir(0);
  for (const Caso& k : casos) {
    Disponer(k.modo);
    coche.parametros->input_frenos = k.frenos;
    control->input_motor = 5;  // a value no routine gives
    if (k.zona != nullptr) Pulsar(0, k.zona);
    rt->Frame();
    EXPECT_EQ(control->input_motor, k.esperado) << "mode " << k.modo << ", " << (k.zona ? k.zona : "no touch")
                                                << ", brake " << k.frenos;
    EXPECT_FLOAT_EQ(control->GetInputMotor(), static_cast<float>(k.esperado));
    if (k.zona != nullptr) Soltar(0);
  }
}

TEST_F(ControlTest, AnUnknownModeLeavesTheInputsAsTheyWere) {
  Settings().SetFloat(claves::kSensibilidadControles, 2.0f);
  Construir(0);
  Pulsar(0, "ControlACELERADOR");
  Pulsar(1, "ControlDERECHA");
  rt->RunFrames(5);
  ASSERT_EQ(control->input_motor, 1);
  const float giro = control->input_giro;
  VariablesGlobales::control_seleccionado = 7;
  rt->input().ReleaseFinger(0);
  rt->input().ReleaseFinger(1);
  rt->RunFrames(5);
  EXPECT_EQ(control->input_motor, 1);
  EXPECT_FLOAT_EQ(control->input_giro, giro);
}

TEST_F(ControlTest, TiltSteersWithASignedSquare) {
  Settings().SetFloat(claves::kSensibilidadControles, 1.5f);
  Construir(2);
  struct Caso {
    float x, giro;
  };
  const Caso casos[] = {{0.5f, 0.5f * 1.5f}, {-0.25f, -0.125f * 1.5f}, {0.0f, 0.0f}, {0.9f, 1.0f}, {-0.9f, -1.0f}};
  for (const Caso& k : casos) {
    rt->input().set_acceleration(Vec3(k.x, -0.8f, 0.3f));
    rt->Frame();
    EXPECT_FLOAT_EQ(control->input_giro, k.giro) << "x = " << k.x;
    EXPECT_FLOAT_EQ(control->EntradaAcelerometro(), k.x < 0 ? -2 * k.x * k.x : 2 * k.x * k.x);
  }
}

TEST_F(ControlTest, TheWheelSteersByTheTouchsDistanceFromItsCentre) {
  Settings().SetFloat(claves::kSensibilidadControles, 1.5f);
  Construir(3);
  // Halves of 213 px; the centre is at 25 + 213 = 238.
  Pulsar(0, Vec2(238 + 106.5f, 100));
  rt->Frame();
  EXPECT_FLOAT_EQ(control->input_giro, 0.5f * 1.5f);
  rt->input().MoveFinger(0, Vec2(238 - 53.25f, 100));
  rt->Frame();
  EXPECT_FLOAT_EQ(control->input_giro, -0.25f * 1.5f);
  rt->input().MoveFinger(0, Vec2(700, 500));  // off the wheel
  rt->Frame();
  EXPECT_FLOAT_EQ(control->input_giro, 0.0f);

  // A new layout counts from the next tick.
  zonas["ControlMITAD_IZQUIERDA_VOLANTE"]->rect = {100, 25, 200, 240};
  zonas["ControlMITAD_DERECHA_VOLANTE"]->rect = {300, 25, 200, 240};
  rt->input().MoveFinger(0, Vec2(350, 100));
  rt->Frame();
  EXPECT_FLOAT_EQ(control->centro_volante, 300.0f);
  EXPECT_FLOAT_EQ(control->input_giro, 0.25f * 1.5f);
}

TEST_F(ControlTest, GearsFollowTheSpeedBothWaysAndEveryChangeFiresTheFlame) {
  Construir(0);
  fuego->SetActive(false);
  ASSERT_EQ(efectos->running_sequences(), 0);
  struct Paso {
    float kmh;
    bool justo;  // the smallest speed that reads as kmh (else a little below it)
    int marcha;
  };
  const Paso pasos[] = {
      {0, true, 0},   {80, false, 0}, {80, true, 1},  {110, false, 1}, {110, true, 2},   {130, true, 3},
      {150, true, 4}, {170, true, 5}, {190, false, 5}, {190, true, 6}, {320, true, 6},   {131, true, 3},
      {129, true, 2}, {0, true, 0},
  };
  int marcha = 0;
  int llamas = 0;
  for (const Paso& p : pasos) {
    const float v = p.justo ? VelocidadDesde(p.kmh) : std::nextafter(VelocidadDesde(p.kmh), 0.0f);
    control->velocidad_rigidbody = v;
    control->CambioDeMarchas();
    if (p.marcha != marcha) ++llamas;  // one flame per change, however many gears it spans
    marcha = p.marcha;
    EXPECT_EQ(control->GetMarchaActual(), p.marcha) << p.kmh << " km/h" << (p.justo ? "" : ", just below");
    EXPECT_EQ(efectos->running_sequences(), llamas) << p.kmh << " km/h";
    EXPECT_EQ(fuego->active_self(), llamas > 0);
  }
}

TEST_F(ControlTest, NoTorqueBeforeTheStartThenTheDrivenWheelsPush) {
  struct Caso {
    TipoTraccion traccion;
    bool delanteras, traseras;
  };
  const Caso casos[] = {{TipoTraccion::Total, true, true},
                        {TipoTraccion::Delantera, true, false},
                        {TipoTraccion::Trasera, false, true}};
  for (const Caso& k : casos) {
    SCOPED_TRACE("traction " + std::to_string(static_cast<int>(k.traccion)));
    Nuevo();
    Construir(0, [&](ParametrosCoche& p) { p.tipo_traccion = k.traccion; });
    for (Wheel* w : coche.ruedas) {
      w->motor_torque = 33.0f;  // whatever they had
      w->brake_torque = 50.0f;
    }
    Pulsar(0, "ControlACELERADOR");
    rt->RunFrames(10);
    for (Wheel* w : coche.ruedas) EXPECT_FLOAT_EQ(w->motor_torque, 33.0f) << "before the start";
    EXPECT_FLOAT_EQ(coche.ti().brake_torque, 50.0f);

    Salida();
    rt->Frame();
    const float empuje = 100.0f / 0.5f;  // torque over the first gear's ratio, full throttle
    EXPECT_FLOAT_EQ(control->empuje, empuje);
    EXPECT_FLOAT_EQ(coche.di().motor_torque, k.delanteras ? empuje : 0.0f);
    EXPECT_FLOAT_EQ(coche.dd().motor_torque, k.delanteras ? empuje : 0.0f);
    EXPECT_FLOAT_EQ(coche.ti().motor_torque, k.traseras ? empuje : 0.0f);
    EXPECT_FLOAT_EQ(coche.td().motor_torque, k.traseras ? empuje : 0.0f);
    EXPECT_FLOAT_EQ(coche.ti().brake_torque, 0.0f);
    EXPECT_FLOAT_EQ(coche.td().brake_torque, 0.0f);

    // Braking is a reverse throttle through the same gear.
    Soltar(0);
    coche.parametros->input_frenos = 2.7f;
    Pulsar(0, "ControlFRENAR");
    rt->RunFrames(2);
    EXPECT_FLOAT_EQ(control->empuje, -2 * empuje);
    Soltar(0);
    rt->Frame();
    EXPECT_FLOAT_EQ(control->empuje, 0.0f);
  }
}

TEST_F(ControlTest, WithoutTheRaceDirectorTheCarNeverStarts) {
  Construir(0, {}, /*con_gamelogic=*/false);
  Pulsar(0, "ControlACELERADOR");
  rt->RunFrames(10);
  EXPECT_EQ(control->input_motor, 1);
  for (Wheel* w : coche.ruedas) EXPECT_FLOAT_EQ(w->motor_torque, 0.0f);
}

TEST_F(ControlTest, TheAssistCounterSteersForAbout015SecondsAfterTheRelease) {
  struct Caso {
    int modo;
    bool ayuda;
    bool contravolanteo;
  };
  const Caso casos[] = {{0, true, true}, {1, true, true}, {0, false, false}, {2, true, false}};
  for (const Caso& k : casos) {
    SCOPED_TRACE("mode " + std::to_string(k.modo) + (k.ayuda ? ", assist on" : ", assist off"));
    Nuevo();
    Settings().SetInt(claves::kAyudaDireccion, k.ayuda ? 1 : 0);
    Settings().SetFloat(claves::kSensibilidadControles, 2.0f);
    Construir(k.modo);
    if (k.modo == 2) {
      rt->input().set_acceleration(Vec3(0.4f, -1.0f, 0.0f));
    } else {
      Pulsar(0, "ControlDERECHA");
    }
    rt->RunFrames(12);
    // Both front wheels follow the input of the frame before, the rear ones
    // never steer.
    const float entrada = control->input_giro;
    rt->Frame();
    const float giro = coche.di().steer_angle;
    EXPECT_FLOAT_EQ(giro, 30.0f * entrada);
    ASSERT_GT(giro, 5.0f);
    EXPECT_FLOAT_EQ(coche.dd().steer_angle, giro);
    EXPECT_FLOAT_EQ(coche.td().steer_angle, 0.0f);

    if (k.modo == 2) {
      rt->input().set_acceleration(Vec3(0.0f, -1.0f, 0.0f));
    } else {
      rt->input().ReleaseFinger(0);
    }
    // Straight input from the first frame without the touch; the wheels
    // follow in the next tick.
    for (int n = 0; n < 5 && control->input_giro != 0.0f; ++n) rt->Frame();
    ASSERT_EQ(control->input_giro, 0.0f) << "letting go straightens the input";
    const float ultimo = coche.di().steer_angle;
    rt->Frame();
    const float t0 = TimeSinceStart();
    const float esperado = k.contravolanteo ? -ultimo / 3.0f : 0.0f;
    EXPECT_FLOAT_EQ(coche.di().steer_angle, esperado);
    EXPECT_FLOAT_EQ(coche.dd().steer_angle, esperado);
    while (TimeSinceStart() < t0 + 0.13f) {
      rt->Frame();
      EXPECT_FLOAT_EQ(coche.di().steer_angle, esperado) << TimeSinceStart() - t0 << " s after the release";
    }
    while (TimeSinceStart() < t0 + 0.2f) rt->Frame();
    EXPECT_FLOAT_EQ(coche.di().steer_angle, 0.0f);
    EXPECT_FLOAT_EQ(coche.dd().steer_angle, 0.0f);
  }
}

TEST_F(ControlTest, DragGrowsWithSpeedFromAFloorAndTheFinishHoldsItAtTwo) {
  Construir(0);  // drag divisor 20
  struct Caso {
    float v;
    bool final_carrera;
    float drag;
  };
  const Caso casos[] = {{0, false, 0.2f},  {1, false, 0.2f},   {4, false, 0.2f}, {10, false, 0.5f},
                        {100, false, 5.0f}, {100, true, 2.0f}, {1, true, 2.0f}};
  for (const Caso& k : casos) {
    gamelogic->final_carrera = k.final_carrera;
    coche.cuerpo->set_velocity(Vec3(0.6f, 0.0f, 0.8f) * k.v);
    rt->Frame();
    EXPECT_FLOAT_EQ(control->GetVelocidadRigidbody(), k.v);
    EXPECT_FLOAT_EQ(coche.cuerpo->drag, k.drag) << "v = " << k.v << (k.final_carrera ? ", race over" : "");
  }
}

}  // namespace
}  // namespace rc
