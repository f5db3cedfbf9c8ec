// The standings table: rows sorted by total as the game sorts them (ties
// put the later pilot slot first), names from the store read safely, the
// player's rows highlighted, one column per race in the order raced.
#include <array>
#include <vector>

#include "career/logica_listado_clasificacion_mundial_rally.h"
#include "content/visuals/menu_pictures.h"
#include "platform/gui.h"
#include "state/escenas.h"
#include "state/nombres.h"
#include "tests/career/escena_carrera.h"

namespace rc {
namespace {

// With the name in column 0, race number r (from 0) is in column r + 1, and the total is in column
// 19.
constexpr std::size_t kColumnas = 20;  // name, 18 races, total

class Clasificacion : public EscenaCarrera {
 protected:
  // The table as drawn in the last frame: header, then one row per pilot.
  std::vector<std::vector<GuiElement>> Tabla() {
    // The cells carry no row number, so rows are cut purely by count. This works only while labels
    // are drawn row by row, from left to right, with no other label among them.
    std::vector<GuiElement> labels;
    for (const GuiElement& e : rt_.gui().elements()) {
      if (e.kind == GuiElementKind::Label) labels.push_back(e);
    }
    std::vector<std::vector<GuiElement>> filas;
    // Takes complete rows only. Seven rows give 140 labels and k runs from 0 to 120; with 130
    // labels, six rows come back and the 10 left over fail the check below.
    for (std::size_t k = 0; k + kColumnas <= labels.size(); k += kColumnas) {
      filas.emplace_back(labels.begin() + static_cast<long>(k), labels.begin() + static_cast<long>(k + kColumnas));
    }
    // This failure does not stop the test, and the rows are still returned. Callers that index
    // into the table should therefore assert its size first.
    EXPECT_EQ(labels.size() % kColumnas, 0u) << "a row of another length";
    return filas;
  }
  // Starts at 1 to skip the header row, so entry 0 is the leading pilot.
  std::vector<std::string> Nombres() {
    std::vector<std::string> n;
    const auto t = Tabla();
    for (std::size_t k = 1; k < t.size(); ++k) n.push_back(t[k][0].text);
    return n;
  }
};

// All totals are 0, so the order comes from the tie rule alone: slot 5 is in row 1, slot 4 in row
// 2, and the player's slot 0 in row 6. The AI rows alternate between two pictures by row.
TEST_F(Clasificacion, AFreshChampionshipListsTheAiPilotsInReverseThenThePlayer) {
  Open(escenas::kClasificacion);
  const auto t = Tabla();
  ASSERT_EQ(t.size(), 7u);
  EXPECT_EQ(t[0][0].text, "Pilot");
  EXPECT_EQ(t[0][1].text, "RC1");
  EXPECT_EQ(t[0][18].text, "RC18");
  EXPECT_EQ(t[0][19].text, "Total");
  EXPECT_EQ(Nombres(), (std::vector<std::string>{"JASON", "TORQUE", "XXX", "TURBO", "NITRO", "---"}));
  for (std::size_t k = 1; k < t.size(); ++k) {
    ASSERT_EQ(t[k].size(), kColumnas);
    for (std::size_t c = 1; c < kColumnas; ++c) EXPECT_EQ(t[k][c].text, "0");
  }
  EXPECT_EQ(t[6][0].texture, menu_pic::kCasillaPlayer);
  EXPECT_EQ(t[1][0].texture, menu_pic::kCasillaIa0);
  EXPECT_EQ(t[2][0].texture, menu_pic::kCasillaIa1);
}

// Slot 3 leads with 20. Slots 4, 1 and 0 share 10 and appear in that order, then come slot 2 with
// 5 and slot 5 with 0. The player is thus in row 4, last of the tied three.
TEST_F(Clasificacion, RowsSortByTotalWithTiesInDescendingSlotOrder) {
  const std::array<int, 6> totales = {10, 10, 5, 20, 10, 0};
  for (int p = 0; p < 6; ++p) StoreTotal(p, totales[static_cast<std::size_t>(p)]);
  Open(escenas::kClasificacion);
  EXPECT_EQ(Nombres(), (std::vector<std::string>{"XXX", "TORQUE", "NITRO", "---", "TURBO", "JASON"}));
  const auto t = Tabla();
  EXPECT_EQ(t[1][kColumnas - 1].text, "20");
  EXPECT_EQ(t[4][kColumnas - 1].text, "10");
}

// Races 0, 5 and 17 land in columns 1, 6 and 18. The 42 must be left out of the total too: 6 + 10
// = 16, not 58. That puts the player in row 1, as the other pilots have no points.
TEST_F(Clasificacion, EachColumnIsARaceNumberInTheOrderRaced) {
  store().SetInt(claves::PuntuacionPlayer(0, 0), 6);
  store().SetInt(claves::PuntuacionPlayer(0, 17), 10);
  store().SetInt(claves::PuntuacionPlayer(0, 5), 42);  // not points a race gives: 0
  Open(escenas::kClasificacion);
  const auto t = Tabla();
  ASSERT_EQ(t.size(), 7u);
  const std::vector<GuiElement>& player = t[1];
  EXPECT_EQ(player[0].text, "---");
  EXPECT_EQ(player[1].text, "6");
  EXPECT_EQ(player[6].text, "0");
  EXPECT_EQ(player[18].text, "10");
  EXPECT_EQ(player[19].text, "16");
}

// The division drops the fraction before the conversion to float. On a screen 1280 wide a cell is
// 44, the name cell 88, the font size 12, and the table starts at 166.4 + 4 = 170.4. A header row
// and a body row are both measured, since their columns must line up.
TEST_F(Clasificacion, CellsAreOneTwentyNinthOfTheWidthAndTheNameTwo) {
  Open(escenas::kClasificacion);
  const auto t = Tabla();
  ASSERT_EQ(t.size(), 7u);
  const float ancho = static_cast<float>(rt_.screen_width() / 29);
  EXPECT_FLOAT_EQ(t[0][0].rect.width, 2.0f * ancho);
  EXPECT_FLOAT_EQ(t[3][0].rect.width, 2.0f * ancho);
  EXPECT_FLOAT_EQ(t[3][7].rect.width, ancho);
  EXPECT_EQ(t[3][7].look.font_size, rt_.screen_width() / 100);
  EXPECT_FLOAT_EQ(t[0][0].rect.x, 0.13f * rt_.screen_width() + 4.0f);
  // The last column stays on the screen.
  EXPECT_LE(t[6][kColumnas - 1].rect.x + t[6][kColumnas - 1].rect.width, static_cast<float>(rt_.screen_width()));
}

struct CasoNombres {
  const char* nombre;
  std::string piloto;     // stored "NombrePiloto" ("" for none)
  std::string ia_3;       // stored "NombrePilotoIA_3" ("" for none)
  std::string visto_piloto, visto_ia_3;
};

// GoogleTest calls this to print the parameter. Without it, a failure would dump the raw bytes of
// the struct.
void PrintTo(const CasoNombres& c, std::ostream* os) { *os << c.nombre; }

// Clasificacion already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in a second one.
class NombresClasificacion : public Clasificacion, public ::testing::WithParamInterface<CasoNombres> {};

// Every pilot on a fresh championship: slot 3 is the third row, the player
// the last; each row keeps its twenty cells whatever the name.
TEST_P(NombresClasificacion, NamesFromTheStoreAreShownOrReadAsTheirDefaults) {
  const CasoNombres& c = GetParam();
  if (!c.piloto.empty()) store().SetString(claves::kNombrePiloto, c.piloto);
  if (!c.ia_3.empty()) store().SetString(claves::NombrePilotoIA(3), c.ia_3);
  Open(escenas::kClasificacion);
  const auto t = Tabla();
  ASSERT_EQ(t.size(), 7u);
  for (std::size_t k = 1; k < t.size(); ++k) EXPECT_EQ(t[k].size(), kColumnas);
  EXPECT_EQ(t[3][0].text, c.visto_ia_3);
  EXPECT_EQ(t[6][0].text, c.visto_piloto);
  EXPECT_EQ(t[6][0].texture, menu_pic::kCasillaPlayer);
  // The highlight follows the name shown, not the slot: an AI pilot called the same as the player
  // gets the player's picture. Otherwise row 3, an odd row, has the first AI picture.
  EXPECT_EQ(t[3][0].texture, c.visto_ia_3 == c.visto_piloto ? menu_pic::kCasillaPlayer : menu_pic::kCasillaIa0);
}

// Accents and quotes are kept, while overlong names, control characters and invalid UTF-8 fall
// back to the slot's default. The typed name is split into adjacent literals because a hex escape
// takes every hex digit after it, and the "a" of "and" is one. The case names become test names,
// so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Casos, NombresClasificacion,
    ::testing::Values(
        CasoNombres{"none_stored", "", "", "---", "XXX"},
        CasoNombres{"typed_name", "\xc3\x91" "and\xc3\xba \"O'N", "", "\xc3\x91" "and\xc3\xba \"O'N", "XXX"},
        CasoNombres{"thousand_characters", std::string(1000, 'W'), std::string(1000, 'Q'), "---", "XXX"},
        CasoNombres{"line_break", "AB\nCD", "", "---", "XXX"},
        CasoNombres{"escape_codes", "\x1b[31mX", "\x07\x07", "---", "XXX"},
        CasoNombres{"not_utf8", "\xff\xfe\xfd", "", "---", "XXX"},
        CasoNombres{"ai_named_like_the_player", "MAX", "MAX", "MAX", "MAX"}),
    [](const ::testing::TestParamInfo<CasoNombres>& i) { return std::string(i.param.nombre); });

TEST_F(Clasificacion, MainMenuCaptionAndWayBack) {
  // The language is set before the scene opens, so the caption is already built in it.
  TextoJuego::EstablecerIdioma(1);
  Open(escenas::kClasificacion);
  EXPECT_EQ(Label("Rotulo" + std::string(nombres::kBotonMenuPrincipal)).text, "Main Menu");
  Tap(std::string(nombres::kBotonMenuPrincipal));
  EXPECT_TRUE(RunUntilScene(escenas::kMenuPrincipal));
}

}  // namespace
}  // namespace rc
