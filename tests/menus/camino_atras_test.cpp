// Escape and the controller's B press the screen's way back: every screen
// that has one shows a button marked so (the top bar's and the screen's own
// lead to the same main menu), and the screens without
// (the notice waits for its answer, the pre-race screen has used up its race
// number, the main menu's way out is Exit) show none.
#include "state/escenas.h"
#include "tests/menus/escena_menu.h"

namespace rc {
namespace {

class CaminoAtras : public EscenaMenu, public ::testing::WithParamInterface<std::pair<std::string_view, int>> {};

TEST_P(CaminoAtras, EachScreenShowsItsWayBack) {
  Open(GetParam().first);
  int shown = 0;
  for (const ObjectRef& o : rt_.AllObjects()) {
    const ScriptRef<ScreenImage> img = o->GetScript<ScreenImage>();
    if (img && img->way_back && img->shown()) ++shown;
  }
  if (GetParam().second == 0) {
    EXPECT_EQ(shown, 0) << GetParam().first;
  } else {
    EXPECT_GE(shown, 1) << GetParam().first;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Escenas, CaminoAtras,
    ::testing::Values(std::pair{escenas::kInicio, 0}, std::pair{escenas::kPresentacion, 0},
                      std::pair{escenas::kIdioma, 1}, std::pair{escenas::kPromocion, 1},
                      std::pair{escenas::kMenuPrincipal, 0}, std::pair{escenas::kIntroducirNombre, 1},
                      std::pair{escenas::kSeleccionCoche, 1}, std::pair{escenas::kSeleccionCircuitos, 1},
                      std::pair{escenas::kPrecarga, 0}, std::pair{escenas::kResultado, 1},
                      std::pair{escenas::kClasificacion, 1}, std::pair{escenas::kLogros, 1},
                      std::pair{escenas::kOpcionesControl, 1}, std::pair{escenas::kAlertaBorrarDatos, 1}),
    [](const ::testing::TestParamInfo<std::pair<std::string_view, int>>& i) { return std::string(i.param.first); });

}  // namespace
}  // namespace rc
