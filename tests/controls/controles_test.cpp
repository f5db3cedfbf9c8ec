// Touch-zone layout per control mode and the drawn steering wheel.
#include <gtest/gtest.h>

#include <cmath>

#include "controls/controles.h"
#include "platform/game.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

// Lays out the touch zones for the four control modes and checks their rectangles, which of them
// are active, and the steering wheel drawn in mode 3. Build creates one image per name, hands them
// to a Controles script and runs a frame, on which the layout happens; the screen size and the
// stored mode must be set before that. The zones are reached by index, so this list, the field
// list in Build and the enum must keep the same order.
const char* kZones[] = {"ControlACELERADOR", "ControlFRENAR", "ControlIZQUIERDA",
                        "ControlDERECHA", "ControlMITAD_IZQUIERDA", "ControlMITAD_DERECHA",
                        "ControlMITAD_IZQUIERDA_VOLANTE", "ControlMITAD_DERECHA_VOLANTE",
                        "ControlMITAD_INFERIOR"};

// The runtime owns the objects and scripts; controles is a plain pointer into it and stays null
// until Build. rt is declared first so that it is destroyed last, after the references in zones.
struct ControlesTest : ::testing::Test {
  Runtime rt;
  Controles* controles = nullptr;
  std::vector<ScriptRef<ScreenImage>> zones;

  void Build(int w, int h, int mode) {
    rt.set_screen_size(w, h);
    rt.settings().SetInt("Control", mode);
    for (const char* name : kZones) {
      Object& o = rt.CreateObject(name);
      zones.emplace_back(o.ref(), &o.AddScript<ScreenImage>());
    }
    Object& logic = rt.CreateObject("Controles");
    controles = &logic.AddScript<Controles>();
    ScriptRef<ScreenImage>* fields[] = {
        &controles->boton_acelerador, &controles->boton_frenar, &controles->boton_izquierda,
        &controles->boton_derecha, &controles->boton_mitad_izquierda, &controles->boton_mitad_derecha,
        &controles->boton_mitad_izquierda_volante, &controles->boton_mitad_derecha_volante,
        &controles->boton_mitad_inferior};
    for (int i = 0; i < 9; ++i) *fields[i] = zones[static_cast<size_t>(i)];
    rt.Frame();  // first-frame hook lays out
  }
  // The chosen mode is a global that outlives the runtime, so it is put back to 0 for the tests
  // that follow.
  void TearDown() override { VariablesGlobales::control_seleccionado = 0; }
  const ScreenImage& Z(int i) { return *zones[static_cast<size_t>(i)]; }
  bool Active(int i) { return zones[static_cast<size_t>(i)]->object().active_self(); }
};

// Compares with a small tolerance, because positions such as 720 / 3.5 are fractions rounded to
// float.
void ExpectRect(const PixelRect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

enum { ACEL, FREN, IZQ, DER, MIZQ, MDER, MIZQV, MDERV, MINF };

TEST_F(ControlesTest, ManualButtons) {
  Build(1280, 720, 0);
  // The button side of 182 is a seventh of the width, 182.86, without its fraction. The brake
  // touches the right edge, as 1280 - 182 = 1098.
  ExpectRect(Z(FREN).rect, 1098, 14, 182, 182);
  ExpectRect(Z(ACEL).rect, 1098, 720 / 3.5f, 182, 182);
  ExpectRect(Z(DER).rect, 236.6f, 14, 182, 182);
  ExpectRect(Z(IZQ).rect, 25, 14, 182, 182);
  EXPECT_FLOAT_EQ(Z(ACEL).color.a, 0.15f);
  const bool want[] = {true, true, true, true, false, false, false, false, false};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Active(i), want[i]) << kZones[i];
}

TEST_F(ControlesTest, AutomaticAccelerator) {
  Build(1280, 720, 1);
  ExpectRect(Z(IZQ).rect, 19.2f, 240, 182, 182);
  ExpectRect(Z(DER).rect, 1079.8f, 240, 182, 182);
  ExpectRect(Z(MINF).rect, 0, 0, 1280, 216);
  // The brake has no place in this mode: its rectangle begins at the far corner of the screen, and
  // it is inactive as well.
  ExpectRect(Z(FREN).rect, 1280, 720, 182, 182);
  const bool want[] = {false, false, true, true, false, false, false, false, true};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Active(i), want[i]) << kZones[i];
}

TEST_F(ControlesTest, Tilt) {
  Build(1280, 720, 2);
  // The two halves cover the whole screen, so the pedals checked below lie over them.
  ExpectRect(Z(MIZQ).rect, 0, 0, 640, 720);
  ExpectRect(Z(MDER).rect, 640, 0, 640, 720);
  ExpectRect(Z(FREN).rect, 19.2f, 240, 182, 182);
  ExpectRect(Z(ACEL).rect, 1079.8f, 240, 182, 182);
}

TEST_F(ControlesTest, SteeringWheelAndItsDrawnAngle) {
  Build(1280, 720, 3);
  ExpectRect(Z(MIZQV).rect, 25, 25, 213, 255.6f);
  ExpectRect(Z(MDERV).rect, 238, 25, 213, 255.6f);
  // Zone rectangles count y from the bottom, the drawn frame from the top: 720 - 25 - 426 = 269.
  // The two zones, each 213 wide, together span the frame's 426 and meet at the wheel's centre, x
  // = 238.
  ExpectRect(controles->encuadre, 25, 269, 426, 426);
  EXPECT_EQ(controles->centro, Vec2(238, 482));
  Object& wheel_obj = rt.CreateObject("wheel");
  Wheel& wheel = wheel_obj.AddScript<Wheel>();
  controles->collider_rueda_direccion_player = ScriptRef<Wheel>(wheel_obj.ref(), &wheel);
  wheel.steer_angle = 10.0f;
  rt.RunFrames(40);
  EXPECT_NEAR(controles->giro_volante_gui, 50.0f, 1e-3f);
  wheel.steer_angle = 20.0f;
  rt.RunFrames(40);
  // Ten degrees gave 50, so twenty would give 100 at the same ratio; the drawn angle stops at 75.
  EXPECT_FLOAT_EQ(controles->giro_volante_gui, 75.0f);
  // Drawn into its frame, turned 75 degrees about its centre.
  ASSERT_EQ(rt.gui().elements().size(), 1u);
  const GuiElement& drawn = rt.gui().elements()[0];
  EXPECT_EQ(drawn.texture, controles->textura_volante);
  EXPECT_EQ(drawn.rect, controles->encuadre);
  const Vec3 centre = drawn.matrix * Vec3(controles->centro, 1.0f);
  EXPECT_NEAR(centre.x, 238, 1e-3);
  EXPECT_NEAR(centre.y, 482, 1e-3);
  // A point 100 above the centre should land near (334.6, 456.1). atan2 takes the sideways part
  // first, so the angle is measured clockwise from straight up.
  const Vec3 top = drawn.matrix * Vec3(238, 482 - 100, 1.0f);
  EXPECT_NEAR(glm::degrees(std::atan2(top.x - 238, 482 - top.y)), 75.0f, 1e-2) << "clockwise for a right turn";
  // Back to buttons through the pause menu's call.
  controles->ActualizarControles(0);
  EXPECT_EQ(rt.settings().GetInt("Control", -1), 0);
  EXPECT_FALSE(Active(MIZQV));
  EXPECT_TRUE(Active(ACEL));
  // The drawn elements belong to the last frame, so one more has to run before the wheel is gone.
  rt.Frame();
  EXPECT_TRUE(rt.gui().elements().empty()) << "no wheel outside its mode";
}

TEST_F(ControlesTest, OddWidthTruncatesAndUnknownModeKeepsTheLayout) {
  Build(801, 600, 2);
  // 801 / 2 gives 400 and 801 / 7 gives 114, the fractions dropped.
  EXPECT_FLOAT_EQ(Z(MIZQ).rect.width, 400);
  EXPECT_FLOAT_EQ(Z(FREN).rect.width, 114);
  // Taken as a copy, since a reference would follow any change made by the call below.
  const PixelRect before = Z(MIZQ).rect;
  controles->ActualizarControles(7);
  EXPECT_EQ(Z(MIZQ).rect, before);
  EXPECT_TRUE(Active(MIZQ));
}

// A stored mode the game cannot have written reads as manual buttons.
TEST_F(ControlesTest, StoredModeOutOfRangeReadsAsManualButtons) {
  for (int guardado : {99, -1}) {
    SCOPED_TRACE(guardado);
    // Starting from 2 makes the check for 0 meaningful. The second pass reuses the runtime: zones
    // grows to eighteen, while the new Controles and the index helpers use the first nine.
    VariablesGlobales::control_seleccionado = 2;
    Build(1280, 720, guardado);
    EXPECT_EQ(VariablesGlobales::control_seleccionado, 0);
    EXPECT_TRUE(Active(ACEL));
    EXPECT_EQ(rt.settings().GetInt("Control", 0), guardado) << "nothing is written back";
  }
}

}  // namespace
}  // namespace rc
