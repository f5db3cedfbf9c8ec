// The control options screen: it opens on the control mode the race
// drives with, a scheme button changes only the screen, and saving stores
// the integer mode the race reads, then returns to the main menu.
#include <string>

#include "state/claves.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/menus/pantalla_menu.h"

namespace rc {
namespace {

// Each test puts a value under the control key, or leaves the key absent, opens the screen, taps
// and then reads back the caption, the marks, the store and the global state. The stored value has
// to be set before the screen opens, because the opening caption and marks are checked against it.
// The parameterised suite covers saving with no change, and the tests after it cover choosing,
// saving a choice and leaving by the top bar.
class OpcionesControl : public PantallaMenu {
 protected:
  std::string Info() { return Label("RotuloInfoControl").text; }
  // Which of the three marks show, as "000".."111".
  std::string Marcas() {
    std::string m;
    // The position in the string is the mark's number, so "010" means that only Marca_1 shows.
    for (int i = 0; i < 3; ++i) m += Shown("Marca_" + std::to_string(i)) ? '1' : '0';
    return m;
  }
  // Held as a std::string so that it can be joined to the "Rotulo" prefix as well as passed to
  // Tap.
  const std::string kGuardar = std::string(nombres::kBotonGuardarConfiguracion);
};

struct CasoControl {
  const char* comentario;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*guardar)(SettingsStore&);
  const char* info;
  const char* marcas;
  int modo_guardado;  // after a save with no change
};

// GoogleTest finds this by argument-dependent lookup and prints the row's words when a case fails,
// instead of its raw bytes.
void PrintTo(const CasoControl& c, std::ostream* os) { *os << c.comentario; }

class ControlGuardado : public OpcionesControl, public ::testing::WithParamInterface<CasoControl> {};

TEST_P(ControlGuardado, OpensOnTheStoredModeAndSavingKeepsIt) {
  const CasoControl& c = GetParam();
  c.guardar(store());
  Open(escenas::kOpcionesControl);
  EXPECT_EQ(Info(), c.info);
  EXPECT_EQ(Marcas(), c.marcas);
  EXPECT_EQ(Label("Rotulo" + kGuardar).text, "Guardar configuracion");
  Tap(kGuardar);
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  // The text and float rows begin with another type under this key, so saving has to replace the
  // type as well as the value.
  EXPECT_EQ(store().TypeOf(claves::kControl), SettingType::Int);
  // The fallback of -1 matches no row's mode, so a missing key cannot pass for mode 0.
  EXPECT_EQ(store().GetInt(claves::kControl, -1), c.modo_guardado);
  EXPECT_EQ(VariablesGlobales::control_seleccionado, c.modo_guardado);
}

// Tilt, mode 2, has a caption but no mark, and saving must still keep it. Out-of-range numbers and
// values of another type open like an absent key: the float 3.0 gives mode 0 and "100", not the
// steering wheel.
INSTANTIATE_TEST_SUITE_P(
    Modos, ControlGuardado,
    ::testing::Values(
        CasoControl{"absent", [](SettingsStore&) {}, "Buttons mode 1 - Accelerator Manual", "100", 0},
        CasoControl{"mode 0", [](SettingsStore& s) { s.SetInt(claves::kControl, 0); },
                    "Buttons mode 1 - Accelerator Manual", "100", 0},
        CasoControl{"mode 1", [](SettingsStore& s) { s.SetInt(claves::kControl, 1); },
                    "Buttons mode 2 - Accelerator Auto", "010", 1},
        CasoControl{"tilt, chosen in the pause menu", [](SettingsStore& s) { s.SetInt(claves::kControl, 2); },
                    "Accelerometer", "000", 2},
        CasoControl{"mode 3", [](SettingsStore& s) { s.SetInt(claves::kControl, 3); }, "Steering Wheel", "001", 3},
        CasoControl{"mode 7, impossible", [](SettingsStore& s) { s.SetInt(claves::kControl, 7); },
                    "Buttons mode 1 - Accelerator Manual", "100", 0},
        CasoControl{"mode -1, impossible", [](SettingsStore& s) { s.SetInt(claves::kControl, -1); },
                    "Buttons mode 1 - Accelerator Manual", "100", 0},
        CasoControl{"a scheme's name as text", [](SettingsStore& s) { s.SetString(claves::kControl, "Volante"); },
                    "Buttons mode 1 - Accelerator Manual", "100", 0},
        CasoControl{"a float", [](SettingsStore& s) { s.SetFloat(claves::kControl, 3.0f); },
                    "Buttons mode 1 - Accelerator Manual", "100", 0}));

// The stored 1 differs from both schemes tapped, 3 and then 0, so a write by either button would
// show in the last store check.
TEST_F(OpcionesControl, ASchemeButtonChangesOnlyTheScreenUntilSaved) {
  store().SetInt(claves::kControl, 1);
  Open(escenas::kOpcionesControl);
  Tap(std::string(nombres::kBotonControlVolante));
  EXPECT_EQ(Info(), "Steering Wheel");
  EXPECT_EQ(Marcas(), "001");
  Tap(std::string(nombres::kBotonControlBotones0));
  EXPECT_EQ(Info(), "Buttons mode 1 - Accelerator Manual");
  EXPECT_EQ(Marcas(), "100");
  EXPECT_EQ(store().GetInt(claves::kControl), 1);
  EXPECT_EQ(rt_.active_scene(), escenas::kOpcionesControl);
}

TEST_F(OpcionesControl, SavingAChoiceStoresTheModeTheRaceReads) {
  struct Caso {
    std::string_view boton;
    int modo;
  } const casos[] = {{nombres::kBotonControlBotones0, 0},
                     {nombres::kBotonControlBotones1, 1},
                     {nombres::kBotonControlVolante, 3}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.boton));
    // Starting each pass from 2, which none of these buttons gives, means the mode read at the end
    // must come from this pass's save.
    store().SetInt(claves::kControl, 2);
    Open(escenas::kOpcionesControl);
    Tap(std::string(c.boton));
    Tap(kGuardar);
    ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
    EXPECT_EQ(VariablesGlobales::GetControlSeleccionadoGuardado(), c.modo);
  }
  // The scene history runs on through the loop, so three saves give three loads of the main menu
  // and none of the intermediate scene.
  EXPECT_EQ(Loads(escenas::kMenuPrincipal), 3);
  EXPECT_EQ(Loads(escenas::kIntermedia), 0);
}

TEST_F(OpcionesControl, TheTopBarLeadsBackWithoutSaving) {
  Open(escenas::kOpcionesControl);
  Tap(std::string(nombres::kBotonControlVolante));
  Tap("BotonMenuPrincipalBarra");
  ASSERT_TRUE(RunUntilScene(escenas::kMenuPrincipal, 1.0f));
  // The key was absent at the start, so even writing the default mode on the way out would fail
  // here.
  EXPECT_FALSE(store().HasKey(claves::kControl));
}

}  // namespace
}  // namespace rc
