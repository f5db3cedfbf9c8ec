// The settings button of a race: the pause flows driven by touches, against
// the settings store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/content.h"
#include "controls/controles.h"
#include "controls/menu_ajustes_y_pausa.h"
#include "effects/gestion_sonidos_escena.h"
#include "platform/audio.h"
#include "platform/game.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "race/game_logic.h"
#include "state/claves.h"
#include "state/variables_globales.h"
#include "vehicle/parametros_coche.h"

namespace rc {
namespace {

// Each test starts on a freshly loaded first circuit, with the page still closed. Touches go in
// through the Runtime's input and need frames to take effect, so the tests alternate between
// touching, running frames and reading the menu, the car and the settings store.
class PauseMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    rt_.AddSystem(MakePhysicsWorld());
    rt_.AddSystem(MakeHeadlessAudio(rt_));
    RegisterContent(rt_);
    // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can use menu_ and
    // car_ without checking them.
    ASSERT_TRUE(rt_.LoadSceneNow(std::string(VariablesGlobales::NombreEscenaCircuito(0))));
    rt_.RunFrames(3);
    // Both pointers are borrowed from objects of the scene, so they are for use only while this
    // circuit stays loaded.
    menu_ = Named("Controles")->GetScript<MenuAjustes_Y_Pausa>().get();
    ASSERT_NE(menu_, nullptr);
    car_ = rt_.FindByTag("Player")->GetScript<ParametrosCoche>().get();
    ASSERT_NE(car_, nullptr);
  }

  // Any object of the scene by name, shown or not.
  Object* Named(const std::string& name) {
    for (const ObjectRef& o : rt_.AllObjects()) {
      if (o->name() == name) return o.get();
    }
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
  // The name must exist in the scene, as the result is used without a check; a hidden object is
  // fine.
  bool Shown(const std::string& name) { return Named(name)->active_in_hierarchy(); }
  Vec2 CentreOf(const std::string& name) { return Named(name)->GetScript<ScreenImage>()->rect.Centre(); }

  // A finger down on the button and lifted: the action runs on the frame
  // after the lift, when no finger is left.
  void Tap(const std::string& name, int finger = 0) {
    // A hidden button stops only this helper, not the calling test, since ASSERT returns from the
    // function it stands in. Of the three frames, the first sees the finger down, the second sees
    // it lifted and the third runs the action.
    ASSERT_TRUE(Shown(name)) << name;
    rt_.input().PressFinger(finger, CentreOf(name));
    rt_.Frame();
    rt_.input().ReleaseFinger(finger);
    rt_.Frame();
    rt_.Frame();
  }
  // Returns copies in drawing order, so the result can still be read after another frame has drawn
  // its own elements.
  std::vector<GuiElement> Recorded(GuiElementKind kind) {
    std::vector<GuiElement> out;
    for (const GuiElement& e : rt_.gui().elements()) {
      if (e.kind == kind) out.push_back(e);
    }
    return out;
  }
  // Drags the slider (0 sensitivity, 1 brakes) from its thumb to the screen
  // point x.
  void DragSlider(std::size_t i, float x) {
    // The thumb's place is read afresh for each drag. The index is the drawing order, so the
    // sensitivity slider must be drawn before the brakes.
    const std::vector<GuiElement> thumbs = Recorded(GuiElementKind::SliderThumb);
    ASSERT_GT(thumbs.size(), i);
    const float H = static_cast<float>(rt_.screen_height());
    const Vec2 at = thumbs[i].rect.Centre();
    // GUI points count y from the top, fingers from the bottom: on a screen 720 high, a thumb at y
    // 300 is touched at 420.
    rt_.input().PressFinger(0, Vec2(at.x, H - at.y));
    rt_.Frame();
    // The move comes in a frame after the press, so that the thumb is held before it is pulled.
    // The height stays the same.
    rt_.input().MoveFinger(0, Vec2(x, H - at.y));
    rt_.Frame();
    rt_.input().ReleaseFinger(0);
    rt_.Frame();
    rt_.Frame();
  }

  Runtime rt_;
  MenuAjustes_Y_Pausa* menu_ = nullptr;
  ParametrosCoche* car_ = nullptr;
};

// Follows one full pause: what opening hides and stops, what the sliders change while the page is
// open, and what Continue restores and stores.
TEST_F(PauseMenu, PausesHidesTheRaceAndContinueHandsTheSlidersToTheCar) {
  // The fallback of -1 stands for a key that was never written, so the later comparison holds for
  // an empty store as well.
  const float stored_before = rt_.settings().GetFloat(claves::kSensibilidadControles, -1.0f);
  Tap("BotonMenuAjustes");
  EXPECT_TRUE(menu_->mostrar_menu_ajustes);
  EXPECT_EQ(rt_.time().time_scale, 0.0f);
  EXPECT_EQ(ListenerVolume(), 0.0f);
  for (const char* hidden : {"BotonMenuAjustes", "BotonCambioCamara", "GrupoControles", "GrupoHUD", "MinimapRallycross"}) {
    EXPECT_FALSE(Shown(hidden)) << hidden;
  }
  for (const char* shown : {"FondoOscuro", "BotonContinuar", "BotonAbandonar", "BotonAyudaDireccion", "BotonRestaurar",
                            "BotonSonidoMotor", "BotonSonidoMusica", "BotonSeleccionControl_0",
                            "BotonSeleccionControl_1", "BotonSeleccionControl_3", "TextosMenuAjustes"}) {
    EXPECT_TRUE(Shown(shown)) << shown;
  }
  EXPECT_FALSE(Shown("BotonSeleccionControl_2")) << "tilt is not offered";
  EXPECT_FALSE(Named("Controles")->GetScript<Controles>()->enabled());
  const double paused_at = rt_.time().time;
  rt_.RunFrames(30);
  EXPECT_EQ(rt_.time().time, paused_at) << "time stands still";

  ASSERT_EQ(Recorded(GuiElementKind::Slider).size(), 2u);
  // Both targets lie outside the sliders, one far to the right and one at the screen's left edge,
  // so the values must stop at their ends: the highest sensitivity and the lowest brake input.
  DragSlider(0, 5000.0f);
  DragSlider(1, 0.0f);
  EXPECT_FLOAT_EQ(menu_->ajuste_sensibilidad_controles, car_->GetMaxSensibilidadControles());
  EXPECT_FLOAT_EQ(menu_->ajuste_input_frenos, car_->GetMinInputFrenos());
  EXPECT_EQ(rt_.settings().GetFloat(claves::kSensibilidadControles, -1.0f), stored_before)
      << "the sliders reach the car only on continue";

  Tap("BotonContinuar");
  EXPECT_FALSE(menu_->mostrar_menu_ajustes);
  EXPECT_EQ(rt_.time().time_scale, 1.0f);
  EXPECT_EQ(ListenerVolume(), 1.0f);
  for (const char* shown : {"BotonMenuAjustes", "BotonCambioCamara", "GrupoControles", "GrupoHUD", "MinimapRallycross"}) {
    EXPECT_TRUE(Shown(shown)) << shown;
  }
  for (const char* hidden : {"FondoOscuro", "BotonContinuar", "BotonAbandonar", "TextosMenuAjustes"}) {
    EXPECT_FALSE(Shown(hidden)) << hidden;
  }
  // The dragged values now have to be in both places, the car and the settings store.
  EXPECT_FLOAT_EQ(car_->GetSensibilidadControles(), car_->GetMaxSensibilidadControles());
  EXPECT_FLOAT_EQ(rt_.settings().GetFloat(claves::kSensibilidadControles), car_->GetMaxSensibilidadControles());
  EXPECT_FLOAT_EQ(rt_.settings().GetFloat(claves::kAjustesInputFrenos), car_->GetMinInputFrenos());
  EXPECT_TRUE(Recorded(GuiElementKind::Slider).empty());
}

// First a long press shows that the lift, not the time held, sets off the action. Then two buttons
// pressed together show that their actions are spread over two frames.
TEST_F(PauseMenu, AHeldFingerWaitsAndTwoPressesRunOnePerFrame) {
  rt_.input().PressFinger(0, CentreOf("BotonMenuAjustes"));
  rt_.RunFrames(20);
  EXPECT_FALSE(menu_->mostrar_menu_ajustes) << "still held";
  rt_.input().ReleaseFinger(0);
  rt_.RunFrames(2);
  ASSERT_TRUE(menu_->mostrar_menu_ajustes);

  // The starting state is remembered, so the check below asks only for a change.
  const bool assist = menu_->ayuda_direccion_activada;
  rt_.input().PressFinger(0, CentreOf("BotonAyudaDireccion"));
  rt_.input().PressFinger(1, CentreOf("BotonSonidoMusica"));
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  rt_.input().ReleaseFinger(1);
  // This frame sees both fingers lifted, and the next one runs the first action. The music must
  // still be off then; it follows one frame later.
  rt_.Frame();
  rt_.Frame();
  EXPECT_NE(menu_->ayuda_direccion_activada, assist) << "the assist comes first";
  EXPECT_FALSE(menu_->script_gestion_sonidos->GetMusicaActivada());
  rt_.Frame();
  EXPECT_TRUE(menu_->script_gestion_sonidos->GetMusicaActivada()) << "the music on the next frame";
}

TEST_F(PauseMenu, RestoreWritesTheThreeDefaultsAtOnce) {
  // Sensitivity and brakes start at the ends of their ranges, away from the defaults, so values
  // left untouched by the restore would fail the checks.
  car_->SetSensibilidadControles(car_->GetMinSensibilidadControles());
  car_->SetInputFrenos(car_->GetMaxInputFrenos());
  car_->SetAyudaDireccion(false);
  Tap("BotonMenuAjustes");
  Tap("BotonAyudaDireccion");
  EXPECT_FALSE(Shown("SeleccionAyudaDireccion"));
  Tap("BotonRestaurar");
  // The sensitivity's default is the middle of its range: ends of 2 and 6 would give 4.
  const float sensibilidad = (car_->GetMinSensibilidadControles() + car_->GetMaxSensibilidadControles()) / 2.0f;
  // Dividing by 1.5 gives more than the middle, and more than the maximum once the minimum is over
  // half of it. Ends of 0.6 and 0.9 would give 1.5 / 1.5 = 1.0, past 0.9.
  const float frenos = (car_->GetMinInputFrenos() + car_->GetMaxInputFrenos()) / 1.5f;
  // Read before Continue is touched: the restore writes to the store at once, unlike a dragged
  // slider.
  EXPECT_FLOAT_EQ(rt_.settings().GetFloat(claves::kSensibilidadControles), sensibilidad);
  EXPECT_FLOAT_EQ(rt_.settings().GetFloat(claves::kAjustesInputFrenos), frenos);
  EXPECT_EQ(rt_.settings().GetInt(claves::kAyudaDireccion), 1);
  EXPECT_FLOAT_EQ(menu_->ajuste_sensibilidad_controles, sensibilidad);
  EXPECT_FLOAT_EQ(menu_->ajuste_input_frenos, frenos);
  EXPECT_TRUE(menu_->ayuda_direccion_activada);
  EXPECT_TRUE(Shown("SeleccionAyudaDireccion"));
  Tap("BotonContinuar");
  EXPECT_FLOAT_EQ(rt_.settings().GetFloat(claves::kSensibilidadControles), sensibilidad);
  EXPECT_FLOAT_EQ(rt_.settings().GetFloat(claves::kAjustesInputFrenos), frenos)
      << "the brakes' default lies past the slider's end; an untouched slider keeps it";
  EXPECT_EQ(rt_.settings().GetInt(claves::kAyudaDireccion), 1);
}

// The touch is spelled out with the same frames as Tap. After them the shared flag is up but the
// page is still open; one more frame closes it and lets time run again.
TEST_F(PauseMenu, AbandonClosesThePageAndTheDirectorEndsTheRace) {
  Tap("BotonMenuAjustes");
  rt_.input().PressFinger(0, CentreOf("BotonAbandonar"));
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  rt_.Frame();
  rt_.Frame();
  EXPECT_TRUE(VariablesGlobales::abandonar_carrera);
  EXPECT_TRUE(menu_->mostrar_menu_ajustes) << "closes one frame later";
  rt_.Frame();
  EXPECT_FALSE(menu_->mostrar_menu_ajustes);
  EXPECT_EQ(rt_.time().time_scale, 1.0f);
  EXPECT_FALSE(Shown("MinimapRallycross")) << "stays hidden after a retirement";
  // The director acts in its own frames, so it gets a few before its end-of-race flag is read.
  rt_.RunFrames(5);
  const GameLogic* director = Named("GameLogic")->GetScript<GameLogic>().get();
  ASSERT_NE(director, nullptr);
  EXPECT_TRUE(director->final_carrera);
}

// Checks the switch, its mark on the page and the music object together after each touch, so that
// they cannot drift apart unnoticed.
TEST_F(PauseMenu, MusicAndEffectSwitchesFollowTheirMarks) {
  GestionSonidosEscena* sonidos = menu_->script_gestion_sonidos.get();
  ASSERT_NE(sonidos, nullptr);
  EXPECT_FALSE(sonidos->GetMusicaActivada()) << "the race starts without music";
  EXPECT_FALSE(Shown("MusicaCarrera"));
  Tap("BotonMenuAjustes");
  EXPECT_FALSE(Shown("MarcaSonidoMusica"));
  EXPECT_TRUE(Shown("MarcaSonidoMotor"));
  Tap("BotonSonidoMusica");
  EXPECT_TRUE(sonidos->GetMusicaActivada());
  EXPECT_TRUE(Shown("MarcaSonidoMusica"));
  EXPECT_TRUE(Shown("MusicaCarrera"));
  Tap("BotonSonidoMusica");
  EXPECT_FALSE(sonidos->GetMusicaActivada());
  EXPECT_FALSE(Shown("MarcaSonidoMusica"));
  Tap("BotonSonidoMotor");
  EXPECT_FALSE(sonidos->GetEfectosActivados());
  EXPECT_FALSE(Shown("MarcaSonidoMotor"));
}

TEST_F(PauseMenu, ControlModeChangesAtOnceAndIsStored) {
  // The test needs mode 0 to be the stored one at the start, or choosing mode 3 would not prove a
  // change.
  EXPECT_EQ(VariablesGlobales::GetControlSeleccionadoGuardado(), 0);
  Tap("BotonMenuAjustes");
  EXPECT_TRUE(Shown("MarcaSeleccionControl_0"));
  Tap("BotonSeleccionControl_3");
  // Already stored while the page is open. The fallback of -1 makes a key that was not written
  // fail the check.
  EXPECT_EQ(rt_.settings().GetInt(claves::kControl, -1), 3);
  EXPECT_TRUE(Shown("MarcaSeleccionControl_3"));
  EXPECT_FALSE(Shown("MarcaSeleccionControl_0"));
  // The page hides the whole group of controls, so the new zones can be seen as active only after
  // it closes. The mark goes the other way: it is hidden with the page although mode 3 stays
  // chosen.
  Tap("BotonContinuar");
  EXPECT_TRUE(Shown("ControlMITAD_IZQUIERDA_VOLANTE")) << "the steering-wheel zones";
  EXPECT_FALSE(Shown("ControlIZQUIERDA"));
  EXPECT_FALSE(Shown("MarcaSeleccionControl_3"));
}

TEST_F(PauseMenu, SlidersSitInTheirAreaAtTheScreensSize) {
  Tap("BotonMenuAjustes");
  std::vector<GuiElement> labels = Recorded(GuiElementKind::Label);
  // The frame counter is a label too. It is taken out so that just the two slider captions remain,
  // in drawing order.
  std::erase_if(labels, [](const GuiElement& e) { return e.text.rfind("FPS", 0) == 0; });
  ASSERT_EQ(labels.size(), 2u);
  // These are the English texts, so the test depends on the game running in English.
  EXPECT_EQ(labels[0].text, "-  ADJUST CONTROL SENSITIVITY   +");
  EXPECT_EQ(labels[1].text, "-  ADJUST BRAKES  +");
  // From x 320 with a width of 640, the area ends at 960 and has its middle at 640.
  EXPECT_EQ(labels[0].rect.x, 320);
  EXPECT_EQ(labels[0].rect.width, 640);
  EXPECT_GE(labels[0].rect.y, 252);
  EXPECT_EQ(labels[0].look.font_size, 21);
  EXPECT_EQ(labels[0].look.alignment, TextAnchor::MiddleCenter);
  for (const GuiElement& s : Recorded(GuiElementKind::Slider)) {
    EXPECT_EQ(s.rect.width, 640);
    EXPECT_EQ(s.rect.height, 32);
  }
  // The thumb is a square as high as its slider, 32 by 32.
  for (const GuiElement& t : Recorded(GuiElementKind::SliderThumb)) {
    EXPECT_EQ(t.rect.width, 32);
    EXPECT_EQ(t.rect.height, 32);
  }
  // GUI y grows downwards, so the larger value means that the brakes' caption stands below the
  // sensitivity slider.
  EXPECT_GT(labels[1].rect.y, Recorded(GuiElementKind::Slider)[0].rect.y) << "down the area";
}

}  // namespace
}  // namespace rc
