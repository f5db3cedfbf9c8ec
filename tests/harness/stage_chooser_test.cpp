// A stage chosen by taps on the circuit selection and pre-race screens: the
// screens keep their own books, each loads once, and a screen without the
// button it looks for stops the run with a message instead of waiting forever.
#include <gtest/gtest.h>

#include <algorithm>

#include "content/content.h"
#include "harness/stage_chooser.h"
#include "harness/stage_run.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/variables_globales.h"

namespace rc {
namespace {

class ChooseStage : public ::testing::Test {
 protected:
  ChooseStage() {
    rt_.AddSystem(MakePhysicsWorld());
    rt_.AddSystem(MakeHeadlessAudio(rt_));
    RegisterContent(rt_);
  }
  void TearDown() override { EXPECT_EQ(rt_.caught_failures(), 0u) << "a script failed: see the log"; }
  // Frames until `scene` is on, at most `seconds` of game time.
  bool RunUntil(std::string_view scene, double seconds) {
    while (rt_.active_scene() != scene && rt_.time().time < seconds) rt_.Frame();
    return rt_.active_scene() == scene;
  }
  int Loads(std::string_view scene) const {
    return static_cast<int>(std::count(rt_.scene_history().begin(), rt_.scene_history().end(), scene));
  }
  Runtime rt_{RuntimeOptions{}};
};

TEST_F(ChooseStage, TheScreensRecordTheStageAndLoadItsCircuitOnce) {
  ASSERT_EQ(BeginStage(rt_, 4), "");
  const std::string circuit(VariablesGlobales::NombreEscenaCircuito(4));
  ASSERT_TRUE(RunUntil(circuit, 10.0)) << rt_.active_scene();
  rt_.RunFrames(60);
  EXPECT_EQ(Loads(escenas::kSeleccionCircuitos), 1);
  EXPECT_EQ(Loads(escenas::kPrecarga), 1);
  EXPECT_EQ(Loads(circuit), 1);
  SettingsStore& s = rt_.settings();
  EXPECT_EQ(s.GetInt(claves::CarreraCircuitoDisputada(4), 0), 1);
  EXPECT_EQ(s.GetInt(claves::kCarrerasDisputadas, 0), 1);
  EXPECT_EQ(s.GetInt(claves::kNumeroCarreraActual, -9), 0);
  EXPECT_EQ(VariablesGlobales::circuito_actual_campeonato, 4);
  EXPECT_EQ(rt_.GetSystem<StageChooser>()->problem(), "");
}

TEST_F(ChooseStage, AScreenWithoutTheButtonStopsWithItsName) {
  rt_.RegisterScene(std::string(escenas::kSeleccionCircuitos), [](Runtime& rt) { rt.CreateObject("Fondo"); });
  SetLogQuiet(true);
  ASSERT_EQ(BeginStage(rt_, 2), "");
  const StageChooser* chooser = rt_.GetSystem<StageChooser>();
  for (int i = 0; i < 600 && chooser->problem().empty(); ++i) rt_.Frame();
  SetLogQuiet(false);
  EXPECT_EQ(chooser->problem(), "the screen ESCENA_SELECCION_CIRCUITOS shows no button BotonCircuito_2");
  EXPECT_EQ(rt_.active_scene(), escenas::kSeleccionCircuitos);
}

}  // namespace
}  // namespace rc
