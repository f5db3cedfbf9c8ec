// The interstitial between a race and its result: asked for at the main
// menu, shown at the hand-over only when it has loaded, gone once closed.
// The hand-over never waits for it.
#include "ads/gestionador_publicidad_versiones.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "tests/ads/escena_publicidad.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

class Intersticial : public EscenaPublicidad {
 protected:
  // From a race to the hand-over: back to normal time and sound, and the
  // stage result two seconds later.
  void TerminarCarrera() {
    Ir(kEscenaCarrera);
    SetTimeScale(0.0f);  // left paused and muted by the race
    SetListenerVolume(0.0f);
    Ir(escenas::kIntermedia);
    RunSeconds(1.9f);
    EXPECT_EQ(rt_.active_scene(), escenas::kIntermedia);
    EXPECT_TRUE(RunUntilScene(escenas::kResultado, 0.2f));
    EXPECT_FLOAT_EQ(TimeScale(), 1.0f);
    EXPECT_FLOAT_EQ(ListenerVolume(), 1.0f);
  }
};

TEST_F(Intersticial, TheSetUpMakesBothObjectsOnceAndCopiesRemoveThemselves) {
  Arrancar(AdFill::Fill);
  const ObjectRef video = rt_.Find(nombres::kAdVideo), manager = rt_.Find(nombres::kAdManager);
  ASSERT_TRUE(video);
  ASSERT_TRUE(manager);
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    Ir(kEscenaArranque);
    Ir(escenas::kMenuPrincipal);
  }
  EXPECT_EQ(ContarScripts<AdVideo>(), 1);
  EXPECT_EQ(ContarScripts<AdManager>(), 1);
  EXPECT_TRUE(rt_.Find(nombres::kAdVideo) == video);
  EXPECT_TRUE(rt_.Find(nombres::kAdManager) == manager);
  // The copies neither listened to the video nor asked for interstitials.
  EXPECT_EQ(rt_.ads().rewarded_video().loaded.handler_count(), 1u);
  EXPECT_EQ(rt_.ads().live_interstitials(), 1);
}

TEST_F(Intersticial, ASetUpWithoutTemplatesSaysSoAndMakesNothing) {
  Open(kEscenaCarrera);
  LogCapture log;
  rt_.CreateObject("GestionadorPublicidadVersiones").AddScript<GestionadorPublicidadVersiones>();
  EXPECT_EQ(log.Count("no template"), 2);
  EXPECT_FALSE(rt_.Find(nombres::kAdVideo));
}

// Shown at the hand-over only when loaded by then; the result follows after
// two seconds whatever the advertisements do.
TEST_F(Intersticial, ShownAtTheHandOverOnlyWhenLoaded) {
  struct Caso {
    AdFill fill;
    bool mostrado;
  };
  for (const Caso c : {Caso{AdFill::Fill, true}, Caso{AdFill::NoFill, false}, Caso{AdFill::Slow, false}}) {
    SCOPED_TRACE(AdFillName(c.fill));
    Arrancar(c.fill);
    Ir(escenas::kMenuPrincipal);
    RunSeconds(1.0f);
    TerminarCarrera();
    EXPECT_EQ(Cubierta(kInterstitialOverlayName), c.mostrado);
    RunSeconds(kInterstitialSeconds);  // one left alone closes by itself
    EXPECT_FALSE(Cubierta(kInterstitialOverlayName));
    EXPECT_EQ(Manager()->interstitial != nullptr, !c.mostrado);
  }
}

TEST_F(Intersticial, NeverAskedForNothingIsShownAndTheResultStillFollows) {
  Arrancar(AdFill::Fill);
  TerminarCarrera();
  EXPECT_FALSE(Cubierta(kInterstitialOverlayName));
  EXPECT_EQ(rt_.ads().live_interstitials(), 0);
}

TEST_F(Intersticial, TwoMainMenuVisitsLeaveOnlyTheSecond) {
  Arrancar(AdFill::Fill);
  Ir(escenas::kMenuPrincipal);
  RunSeconds(1.0f);
  const int primera = Manager()->interstitial->id();
  Ir(kEscenaCarrera);
  Ir(escenas::kMenuPrincipal);
  RunSeconds(1.0f);
  EXPECT_EQ(rt_.ads().live_interstitials(), 1);
  std::shared_ptr<Interstitial> segunda = Manager()->interstitial;
  EXPECT_NE(segunda->id(), primera);
  TerminarCarrera();
  EXPECT_EQ(segunda->state(), Interstitial::State::Shown);
  EXPECT_EQ(rt_.ads().shown_count(), 1);
}

TEST_F(Intersticial, ClosedItIsDestroyedAndTheNextMainMenuAsksAgain) {
  Arrancar(AdFill::Fill);
  Ir(escenas::kMenuPrincipal);
  RunSeconds(1.0f);
  TerminarCarrera();
  ASSERT_TRUE(Cubierta(kInterstitialOverlayName));
  Tap(std::string(nombres::kCerrarPublicidad));
  EXPECT_FALSE(Cubierta(kInterstitialOverlayName));
  EXPECT_EQ(Manager()->interstitial, nullptr);
  EXPECT_EQ(rt_.ads().live_interstitials(), 0);
  // No main menu between: nothing to show.
  TerminarCarrera();
  EXPECT_FALSE(Cubierta(kInterstitialOverlayName));
  Ir(escenas::kMenuPrincipal);
  RunSeconds(1.0f);
  TerminarCarrera();
  EXPECT_TRUE(Cubierta(kInterstitialOverlayName));
}

// A failed load waits for the next main menu; a slow one that was not
// ready at one hand-over may show at a later one.
TEST_F(Intersticial, FailedWaitsForTheNextMainMenuSlowShowsLater) {
  Arrancar(AdFill::NoFill);
  Ir(escenas::kMenuPrincipal);
  RunSeconds(3.0f);
  EXPECT_EQ(Manager()->interstitial->state(), Interstitial::State::Failed);
  EXPECT_EQ(rt_.ads().live_interstitials(), 1);

  rt_.ads().set_fill(AdFill::Slow);
  Ir(escenas::kMenuPrincipal);
  TerminarCarrera();
  EXPECT_FALSE(Cubierta(kInterstitialOverlayName));
  RunSeconds(kAdSlowLoadSeconds);
  TerminarCarrera();
  EXPECT_TRUE(Cubierta(kInterstitialOverlayName));
}

// The house advertisement shows the game's own circuits and cars, in the
// language of the moment it is shown.
TEST_F(Intersticial, TheAdvertisementShowsTheGamesOwnFeaturesInThePlayersLanguage) {
  struct Caso {
    int idioma;
    std::string imagen;
    const char* dice;
  };
  const Caso casos[] = {{0, menu_pic::Circuito(0), "Prueba Rally Cross 1"},
                        {1, menu_pic::kPublicidadCoches, "rally cars"},
                        {0, menu_pic::Circuito(1), "Prueba Rally Cross 2"}};
  Arrancar(AdFill::Fill);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.dice);
    TextoJuego::EstablecerIdioma(c.idioma);
    Ir(escenas::kMenuPrincipal);
    RunSeconds(1.0f);
    TerminarCarrera();
    ASSERT_TRUE(Cubierta(kInterstitialOverlayName));
    EXPECT_EQ(Image("ImagenPublicidad").texture, c.imagen);
    EXPECT_NE(Label("TextoPublicidad").text.find(c.dice), std::string::npos) << Label("TextoPublicidad").text;
    Tap(std::string(nombres::kCerrarPublicidad));
  }
  TextoJuego::EstablecerIdioma(0);
}

// The cover keeps the result screen's main-menu button from a tap meant for it.
TEST_F(Intersticial, TheResultBeneathTheCoverGetsNoTouch) {
  rt_.RegisterScene(std::string(escenas::kResultado), [](Runtime& rt) {
    MenuKit kit(rt);
    kit.Fondo();
    kit.BotonMenuPrincipal();
  });
  Arrancar(AdFill::Fill);
  Ir(escenas::kMenuPrincipal);
  RunSeconds(1.0f);
  TerminarCarrera();
  ASSERT_TRUE(Cubierta(kInterstitialOverlayName));
  Tap(std::string(nombres::kBotonMenuPrincipal));
  RunSeconds(1.0f);
  EXPECT_EQ(rt_.active_scene(), escenas::kResultado);
}

}  // namespace
}  // namespace rc
