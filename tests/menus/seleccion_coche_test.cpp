// The showroom: which car the arrows show, which cars the stored
// experience unlocks, and what the continue button does with the shown car.
#include <optional>
#include <string>
#include <variant>

#include "content/cars/car_data.h"
#include "state/claves.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "state/variables_globales.h"
#include "tests/menus/escena_menu.h"
#include "texts/texto_juego.h"

namespace rc {
namespace {

// The tests set the stored experience, open the showroom, tap the arrows and find the shown car
// from the names of the active objects. They then check the unlock text and icons, and whether the
// continue button stores the car in the global state and moves on. Experience must be stored
// before the scene opens, which Abrir sees to. The global car choice and the car catalogue outlive
// a scene, so tests that depend on the choice set it first and the one that alters the catalogue
// puts it back.
const std::string kDerecha(nombres::kBotonFlechaDerecha);
const std::string kIzquierda(nombres::kBotonFlechaIzquierda);
const std::string kContinuar(nombres::kBotonIniciarCarrera);

// What the store holds under "EXP" before the showroom opens: nothing, an
// integer, or a text (a value of the wrong type).
using Exp = std::variant<std::monostate, int, std::string>;

class SeleccionCoche : public EscenaMenu {
 protected:
  // For std::monostate neither branch writes, so the key stays absent.
  void Abrir(const Exp& exp) {
    if (const int* n = std::get_if<int>(&exp)) rt_.settings().SetInt(claves::kExp, *n);
    if (const std::string* s = std::get_if<std::string>(&exp)) rt_.settings().SetString(claves::kExp, *s);
    Open(escenas::kSeleccionCoche);
  }
  // The one car model and the one bars panel shown, or -1 when not exactly one.
  int Mostrado(const std::string& prefijo) {
    int mostrado = -1, cuantos = 0;
    for (const ObjectRef& o : rt_.AllObjects()) {
      // Searching backwards from position 0 can match only at the start of the name, so this is a
      // prefix test. Objects switched off through a parent are skipped too.
      if (o->name().rfind(prefijo, 0) != 0 || !o->active_in_hierarchy()) continue;
      // The car number is what follows the prefix: "Coche_Exposicion_7" gives 7. A matching name
      // with no number there would make std::stoi throw.
      mostrado = std::stoi(o->name().substr(prefijo.size()));
      ++cuantos;
    }
    // Two models left showing at once give -1 just as none does, so a car that was not hidden
    // fails the comparison.
    return cuantos == 1 ? mostrado : -1;
  }
  int ModeloMostrado() { return Mostrado("Coche_Exposicion_"); }
  int PanelMostrado() { return Mostrado("BarrasCaracteristicas_"); }
  void Pulsar(const std::string& boton, int veces) {
    for (int i = 0; i < veces; ++i) Tap(boton);
  }
};

struct CasoDesbloqueo {
  const char* que;
  Exp exp;
  // The right taps are all made before the left ones.
  int derecha, izquierda;  // arrow taps from car 0
  int coche;
  bool desbloqueado;
  const char* texto;
};

class Desbloqueo : public SeleccionCoche, public ::testing::WithParamInterface<CasoDesbloqueo> {};

TEST_P(Desbloqueo, TheShownCarItsTextIconAndWhetherContinueLeaves) {
  const CasoDesbloqueo& c = GetParam();
  // A car other than the 1 or 2 that most locked rows show, so that a locked car stored by mistake
  // is noticed.
  VariablesGlobales::coche_seleccionado = 13;
  Abrir(c.exp);
  Pulsar(kDerecha, c.derecha);
  Pulsar(kIzquierda, c.izquierda);
  EXPECT_EQ(ModeloMostrado(), c.coche);
  EXPECT_EQ(PanelMostrado(), c.coche);
  EXPECT_EQ(Label("TextoDesbloqueo").text, c.texto);
  EXPECT_EQ(Label("TextoDesbloqueoSombra").text, c.texto);
  EXPECT_EQ(Shown("IconoExperienciaDesbloqueo"), !c.desbloqueado);
  EXPECT_EQ(Shown("Candado"), !c.desbloqueado);

  Tap(kContinuar);
  if (c.desbloqueado) {
    EXPECT_TRUE(RunUntilScene(escenas::kSeleccionCircuitos));
    EXPECT_EQ(VariablesGlobales::coche_seleccionado, c.coche);
  } else {
    EXPECT_FLOAT_EQ(Image(kContinuar).color.a, 0.5f);  // never took the pressed look
    // Long enough for a wrongly started load to be seen before the scene is checked.
    RunSeconds(1.0f);
    EXPECT_EQ(rt_.active_scene(), escenas::kSeleccionCoche);
    EXPECT_EQ(VariablesGlobales::coche_seleccionado, 13);
  }
}

// The threshold itself unlocks: 4999 keeps car 1 locked and 5000 opens it. One left tap from car 0
// reaches car 13, which needs 2000000. The text "999999" would open car 2, at 10000, if it were
// read as a number.
INSTANTIATE_TEST_SUITE_P(
    Experiencia, Desbloqueo,
    ::testing::Values(
        CasoDesbloqueo{"NoExpCarZero", std::monostate{}, 0, 0, 0, true, ""},
        CasoDesbloqueo{"NoExpCarOneLocked", std::monostate{}, 1, 0, 1, false, "5000 EXP UNLOCK"},
        CasoDesbloqueo{"OneShortOfCarOne", 4999, 1, 0, 1, false, "5000 EXP UNLOCK"},
        CasoDesbloqueo{"ExactlyCarOnesThreshold", 5000, 1, 0, 1, true, ""},
        CasoDesbloqueo{"CarSevenUnlocked", 150000, 7, 0, 7, true, ""},
        CasoDesbloqueo{"LastCarOneShort", 1999999, 0, 1, 13, false, "2000000 EXP UNLOCK"},
        CasoDesbloqueo{"LastCarUnlocked", 2000000, 0, 1, 13, true, ""},
        // Values the game cannot have stored read as no experience at all.
        CasoDesbloqueo{"NegativeExpReadsAsNone", -70000, 2, 0, 2, false, "10000 EXP UNLOCK"},
        CasoDesbloqueo{"TextExpReadsAsNone", std::string("999999"), 2, 0, 2, false, "10000 EXP UNLOCK"}),
    [](const auto& info) { return std::string(info.param.que); });

struct CasoFlechas {
  const char* que;
  int derecha, izquierda;
  int coche;
};

class Flechas : public SeleccionCoche, public ::testing::WithParamInterface<CasoFlechas> {};

TEST_P(Flechas, ShowOneCarPerPressAndWrapBothWays) {
  const CasoFlechas& c = GetParam();
  Abrir(std::monostate{});
  Pulsar(kDerecha, c.derecha);
  Pulsar(kIzquierda, c.izquierda);
  EXPECT_EQ(ModeloMostrado(), c.coche);
  EXPECT_EQ(PanelMostrado(), c.coche);
}

// There are fourteen cars, 0 to 13, so fourteen right taps come back to 0, one left tap from 0
// gives 13, and five right then three left give 2.
INSTANTIATE_TEST_SUITE_P(Recorrido, Flechas,
                         ::testing::Values(CasoFlechas{"OpensOnCarZero", 0, 0, 0},
                                           CasoFlechas{"NextFromLastIsFirst", 14, 0, 0},
                                           CasoFlechas{"PreviousFromFirstIsLast", 0, 1, 13},
                                           CasoFlechas{"ThereAndBack", 5, 3, 2}),
                         [](const auto& info) { return std::string(info.param.que); });

TEST_F(SeleccionCoche, BothArrowsInOneTickMoveOneCarForward) {
  Abrir(std::monostate{});
  rt_.input().PressFinger(0, CentreOf(kIzquierda));
  rt_.input().PressFinger(1, CentreOf(kDerecha));
  rt_.Frame();
  rt_.input().ReleaseFinger(0);
  rt_.input().ReleaseFinger(1);
  rt_.Frame();
  // The right arrow wins: 0 would mean that both moves counted and cancelled out, and 13 that the
  // left one won.
  EXPECT_EQ(ModeloMostrado(), 1);
  EXPECT_EQ(Label("TextoDesbloqueo").text, "5000 EXP UNLOCK");
}

TEST_F(SeleccionCoche, ContinueStoresTheCarBeforeTheClickAndTheLoad) {
  VariablesGlobales::coche_seleccionado = 13;
  // 150000 is enough to unlock car 7, so the continue button accepts it.
  Abrir(150000);
  Pulsar(kDerecha, 7);
  rt_.input().PressFinger(0, CentreOf(kContinuar));
  rt_.Frame();
  // The pressed look is 0.3, against the 0.5 that a refused press keeps on a locked car.
  EXPECT_FLOAT_EQ(Image(kContinuar).color.a, 0.3f);
  rt_.input().ReleaseFinger(0);
  rt_.Frame();
  // The choice is already stored in the frame that sees the release, while the showroom is still
  // the active scene.
  EXPECT_EQ(VariablesGlobales::coche_seleccionado, 7);
  EXPECT_EQ(rt_.active_scene(), escenas::kSeleccionCoche);  // the click plays first
  EXPECT_TRUE(RunUntilScene(escenas::kSeleccionCircuitos));
}

TEST_F(SeleccionCoche, MainMenuButtonLeavesWithoutChoosingACar) {
  VariablesGlobales::coche_seleccionado = 13;
  // Car 1 is unlocked at 5000, so it could have been chosen; the 13 stays only because this button
  // does not choose.
  Abrir(5000);
  Pulsar(kDerecha, 1);
  Tap(std::string(nombres::kBotonMenuPrincipal));
  EXPECT_TRUE(RunUntilScene(escenas::kMenuPrincipal));
  EXPECT_EQ(VariablesGlobales::coche_seleccionado, 13);
}

TEST_F(SeleccionCoche, ButtonCaptionsComeFromTheCatalogue) {
  Abrir(std::monostate{});
  EXPECT_EQ(Label("Rotulo" + kContinuar).text, TextoJuego::boton_continuar);
  EXPECT_EQ(Label("Rotulo" + std::string(nombres::kBotonMenuPrincipal)).text, TextoJuego::boton_menu_principal);
  // Without this, an empty catalogue would match empty captions and pass.
  EXPECT_FALSE(TextoJuego::boton_continuar.empty());
}

// A car the data file cannot build leaves its place in the showroom empty;
// the arrows go past it and the other cars stay.
TEST_F(SeleccionCoche, ACarThatCannotBeBuiltLeavesAnEmptyPlace) {
  // A full copy, since the catalogue is shared by the whole process and is replaced below.
  const CarCatalogue antes = GameCars();
  CarCatalogue roto = antes;
  roto.player[3].settings.reset();
  roto.player[3].error = "cars.json: player car 3: engine_torque missing";
  // Has to come before the showroom opens, so that the scene is built from the altered catalogue.
  SetGameCars(roto);
  Abrir(100000);
  Pulsar(kDerecha, 3);
  // No model is active at place 3, hence -1, yet its bars panel still shows and the next tap goes
  // on to car 4.
  EXPECT_EQ(ModeloMostrado(), -1);
  EXPECT_EQ(PanelMostrado(), 3);
  Pulsar(kDerecha, 1);
  EXPECT_EQ(ModeloMostrado(), 4);
  // Later tests in the same process need the whole catalogue. The checks above are EXPECT, not
  // ASSERT, so a failed one does not return before this line.
  SetGameCars(antes);
}

}  // namespace
}  // namespace rc
