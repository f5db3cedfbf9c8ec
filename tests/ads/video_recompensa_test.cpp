// The rewarded video before a race: the pre-race screen's button plays it,
// a video watched to the end doubles the coming stage's experience half a
// second later, anything else grants nothing and asks for a new video.
#include "platform/log.h"
#include "tests/ads/escena_publicidad.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

class VideoRecompensa : public EscenaPublicidad {
 protected:
  const std::string kBoton = std::string(nombres::kBotonVerVideo);
  const std::string kInfo = std::string(nombres::kHudInformacionRecompensa);
  const std::string kHecha = std::string(nombres::kHudRecompensaEfectuada);

  // The game started, a video ready, and the pre-race screen reached.
  void LlegarAPrecarga(AdFill fill = AdFill::Fill) {
    Arrancar(fill);
    RunSeconds(1.0f);
    Ir(escenas::kPrecarga);
  }
  GestionadorRecompensaVideo& Gestionador() {
    return *Named(std::string(nombres::kGestionadorRecompensaVideo))->GetScript<GestionadorRecompensaVideo>();
  }
  bool Premiado() { return VariablesGlobales::recompensa_mas_experiencia; }
  // Taps the button and watches to the end; the video has just closed.
  void VerEntero() {
    Tap(kBoton);
    ASSERT_TRUE(Cubierta(kRewardedVideoOverlayName));
    RunSeconds(kRewardedVideoSeconds);
    ASSERT_FALSE(Cubierta(kRewardedVideoOverlayName));
  }
};

TEST_F(VideoRecompensa, TheOfferStartsWithItsButtonAndExplanation) {
  LlegarAPrecarga();
  EXPECT_EQ(Image(kBoton).texture, menu_pic::kBotonVideo);
  EXPECT_TRUE(Image(kBoton).button);
  EXPECT_TRUE(Shown(kInfo));
  EXPECT_FALSE(Shown(kHecha));
  EXPECT_EQ(Label(std::string(nombres::kGuiTextInfoVerVideo)).text, TextoJuego::info_ver_video);
  EXPECT_EQ(Label(std::string(nombres::kGuiTextExperienciaX2)).text, TextoJuego::experiencia_x2);
  EXPECT_TRUE(Gestionador().recompensa_mas_experiencia);
}

TEST_F(VideoRecompensa, WatchedToTheEndTheFlagIsSetHalfASecondLater) {
  LlegarAPrecarga();
  VerEntero();
  RunSeconds(0.4f);
  EXPECT_FALSE(Premiado());
  EXPECT_TRUE(Shown(kInfo));
  RunSeconds(0.2f);
  EXPECT_TRUE(Premiado());
  EXPECT_TRUE(Shown(kHecha));
  EXPECT_FALSE(Shown(kInfo));
  // A new video is on its way.
  RunSeconds(kAdLoadSeconds);
  EXPECT_TRUE(rt_.ads().rewarded_video().IsLoaded());
}

TEST_F(VideoRecompensa, ClosedEarlyGrantsNothingAndAsksForANewVideo) {
  LlegarAPrecarga();
  Tap(kBoton);
  RunSeconds(2.0f);
  Tap(std::string(nombres::kCerrarPublicidad));
  EXPECT_FALSE(Cubierta(kRewardedVideoOverlayName));
  RunSeconds(kRewardedVideoSeconds);
  EXPECT_FALSE(Premiado());
  EXPECT_TRUE(Shown(kInfo));
  EXPECT_FALSE(Shown(kHecha));
  EXPECT_TRUE(rt_.ads().rewarded_video().IsLoaded());
}

TEST_F(VideoRecompensa, TheTapThatClosesTheVideoDoesNotPressTheButtonBeneath) {
  LlegarAPrecarga();
  Tap(kBoton);
  ASSERT_TRUE(Cubierta(kRewardedVideoOverlayName));
  RunSeconds(0.5f);
  Tap(kBoton);  // beneath the cover
  EXPECT_EQ(rt_.ads().rewarded_video().state(), RewardedVideo::State::Shown);
  EXPECT_EQ(rt_.ads().shown_count(), 1);
}

// No video ready: a new request and the deactivated picture, which the next
// loaded video turns back; the button stays pressable meanwhile.
TEST_F(VideoRecompensa, NoVideoReadyAsksAgainAndDimsTheButtonUntilOneLoads) {
  Arrancar(AdFill::Slow);
  Ir(escenas::kPrecarga);
  Tap(kBoton);
  EXPECT_EQ(Image(kBoton).texture, menu_pic::kBotonVideoDesactivado);
  EXPECT_FALSE(Cubierta(kRewardedVideoOverlayName));
  EXPECT_EQ(rt_.ads().rewarded_video().state(), RewardedVideo::State::Loading);
  Tap(kBoton);
  EXPECT_EQ(Image(kBoton).texture, menu_pic::kBotonVideoDesactivado);
  RunSeconds(kAdSlowLoadSeconds);
  EXPECT_EQ(Image(kBoton).texture, menu_pic::kBotonVideo);
  VerEntero();
  RunSeconds(0.6f);
  EXPECT_TRUE(Premiado());
}

TEST_F(VideoRecompensa, FailedLoadsAreRetriedAtOnceWithoutEnd) {
  int fallos = 0;
  Object& oyente = rt_.CreateObject("Oyente");
  rt_.KeepAcrossScenes(oyente);
  rt_.ads().rewarded_video().failed_to_load.Subscribe(oyente.ref(), [&](const std::string&) { ++fallos; });
  LlegarAPrecarga(AdFill::NoFill);
  RunSeconds(5.0f);
  EXPECT_GE(fallos, 10);  // one every half second: each failure asks again at once
  Tap(kBoton);
  EXPECT_EQ(Image(kBoton).texture, menu_pic::kBotonVideoDesactivado);
  EXPECT_FALSE(Cubierta(kRewardedVideoOverlayName));
  EXPECT_FALSE(Premiado());
}

TEST_F(VideoRecompensa, WithTheSwitchOffAWatchedVideoChangesNothing) {
  LlegarAPrecarga();
  Gestionador().recompensa_mas_experiencia = false;
  VerEntero();
  RunSeconds(1.0f);
  EXPECT_FALSE(Premiado());
  EXPECT_TRUE(Shown(kInfo));
  EXPECT_FALSE(Shown(kHecha));
}

TEST_F(VideoRecompensa, TwoRewardsOnOneVisitSetTheFlagOnce) {
  LlegarAPrecarga();
  VerEntero();
  RunSeconds(1.0f);
  ASSERT_TRUE(Premiado());
  VariablesGlobales::recompensa_mas_experiencia = false;  // shows whether the second sets it again
  VerEntero();
  RunSeconds(1.0f);
  EXPECT_TRUE(Premiado());
  EXPECT_TRUE(Shown(kHecha));
  EXPECT_FALSE(Shown(kInfo));
}

TEST_F(VideoRecompensa, ARewardWithNoPreRaceScreenIsDropped) {
  LlegarAPrecarga();
  Tap(kBoton);
  Ir(escenas::kMenuPrincipal);  // the video plays on over the scene change
  ASSERT_TRUE(Cubierta(kRewardedVideoOverlayName));
  RunSeconds(kRewardedVideoSeconds + 1.0f);
  EXPECT_FALSE(Cubierta(kRewardedVideoOverlayName));
  EXPECT_FALSE(Premiado());
  EXPECT_FALSE(rt_.Find(nombres::kAdVideo)->GetScript<AdVideo>()->gestionador_recompensa_video);
}

// Hiding the offer on continue does not take away a reward already earned.
TEST_F(VideoRecompensa, ARewardEarnedJustBeforeContinuingStillCounts) {
  LlegarAPrecarga();
  VerEntero();
  grupo_video_->SetActive(false);
  RunSeconds(0.6f);
  EXPECT_TRUE(Premiado());
}

// The press takes a touch in any phase: a finger that slides onto the
// button and lifts there plays the video.
TEST_F(VideoRecompensa, AFingerSlidOntoTheButtonPlaysTheVideo) {
  LlegarAPrecarga();
  rt_.input().PressFinger(0, Vec2(5.0f, rt_.screen_height() * 0.5f));
  rt_.Frame();
  rt_.input().MoveFinger(0, CentreOf(kBoton));
  rt_.Frame();
  EXPECT_FLOAT_EQ(Image(kBoton).color.a, 0.3f);
  rt_.input().ReleaseFinger(0);
  rt_.Frame();
  rt_.Frame();
  EXPECT_TRUE(Cubierta(kRewardedVideoOverlayName));
}

// Each visit links anew: a second visit's button works and its picture is
// the one a loaded video turns back.
TEST_F(VideoRecompensa, EachVisitOfThePreRaceScreenLinksAnew) {
  LlegarAPrecarga(AdFill::Slow);
  Ir(kEscenaCarrera);
  Ir(escenas::kPrecarga);
  Tap(kBoton);
  EXPECT_EQ(Image(kBoton).texture, menu_pic::kBotonVideoDesactivado);
  RunSeconds(kAdSlowLoadSeconds);
  EXPECT_EQ(Image(kBoton).texture, menu_pic::kBotonVideo);
}

// A run started past the advertising set-up has no video to offer: the
// button says so in the log and nothing fails.
TEST_F(VideoRecompensa, WithoutTheAdvertisingObjectsTheButtonOffersNothing) {
  LogCapture log;
  Open(escenas::kPrecarga);
  Tap(kBoton);
  EXPECT_TRUE(log.Contains("the video button offers nothing"));
  EXPECT_FALSE(Cubierta(kRewardedVideoOverlayName));
}

}  // namespace
}  // namespace rc
