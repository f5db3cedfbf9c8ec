/*
 * Checks a two-language text catalogue held in static members, where index 0 is Spanish and 1 is
 * English. Each catalogue entry ties a name to its pair of texts and to the selected string that
 * the rest of the program reads. A global test environment copies the selected strings before any
 * test can switch language, and later tests compare against that copy. Tests that switch language
 * use a fixture that restores the earlier one, because the static state outlives each test.
 */
#include "texts/texto_juego.h"

#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime.h"

namespace rc {
namespace {

using TJ = TextoJuego;

// The catalogue as the process started, taken in main before the first test.
struct Arranque {
  // Starts at -1 so that a snapshot never filled in cannot pass for Spanish, which is 0.
  int indice_idioma = -1;
  std::vector<std::string> seleccionados;
};
// Stays empty until the environment's SetUp has run, so the tests that read it assert has_value()
// first.
std::optional<Arranque> al_arrancar;

// Reading the catalogue in SetUp rather than in a static initialiser matters: GoogleTest calls it
// once the tests are started, when the static strings of other source files have been constructed.
class ArranqueEnv : public testing::Environment {
 public:
  void SetUp() override {
    Arranque a;
    a.indice_idioma = TJ::indice_idioma;
    // Copies the string, not the pointer: the pointed-to string is rewritten by each language
    // switch. The copies follow the order of Entradas(), so index k means the same entry in both.
    for (const TJ::Entrada& e : TJ::Entradas()) a.seleccionados.push_back(*e.seleccionado);
    al_arrancar = a;
  }
};
// The initialiser does the work by registering the environment before main starts the tests.
// GoogleTest takes ownership of the object, so nothing here may delete it.
[[maybe_unused]] testing::Environment* const arranque_env =
    testing::AddGlobalTestEnvironment(new ArranqueEnv);

// Puts the catalogue back in the language it had.
class TextoJuegoTest : public testing::Test {
 protected:
  void TearDown() override { TJ::EstablecerIdioma(indice_antes_); }

  // Every selected copy holds its text in `idioma`.
  static void ExpectIdioma(int idioma) {
    // The index and the strings are checked separately, since a switch could update one without
    // the other. `idioma` is used below as an array index without a check, so callers must pass 0
    // or 1.
    EXPECT_EQ(TJ::indice_idioma, idioma);
    for (const TJ::Entrada& e : TJ::Entradas()) {
      EXPECT_EQ(*e.seleccionado, (*e.textos)[static_cast<std::size_t>(idioma)]) << e.nombre;
    }
  }

 private:
  // Read when the fixture is constructed, which GoogleTest does anew for each test and before its
  // body, so it holds the language from before any switch.
  int indice_antes_ = TJ::indice_idioma;
};

// Reads the snapshot instead of the live strings, so the result does not depend on which tests ran
// earlier.
TEST(TextoJuegoArranque, TodoEnEspanolAntesDeElegirIdioma) {
  ASSERT_TRUE(al_arrancar.has_value());
  EXPECT_EQ(al_arrancar->indice_idioma, 0);
  const auto& entradas = TJ::Entradas();
  // Fatal on a mismatch, because the loop indexes both vectors with the same k.
  ASSERT_EQ(al_arrancar->seleccionados.size(), entradas.size());
  for (std::size_t k = 0; k < entradas.size(); ++k) {
    EXPECT_EQ(al_arrancar->seleccionados[k], (*entradas[k].textos)[0]) << entradas[k].nombre;
  }
}

TEST(TextoJuegoEntradas, CatalogoCompletoEnOrden) {
  const auto& entradas = TJ::Entradas();
  // Must stop the test on failure: the spot checks below index entries as far as position 64.
  ASSERT_EQ(entradas.size(), 70u);

  // Spot checks that each entry points at its own fields, in catalogue order.
  struct Caso {
    std::size_t posicion;
    const char* nombre;
    // Addresses, not contents, are compared, so an entry wired to another entry's field fails even
    // if both hold the same words.
    const TJ::Textos* textos;
    const std::string* seleccionado;
  } const casos[] = {
      {0, "boton_nuevo_campeonato_de_rally", &TJ::array_boton_nuevo_campeonato_de_rally,
       &TJ::boton_nuevo_campeonato_de_rally},
      {1, "boton_continuar_campeonato_de_rally", &TJ::array_boton_continuar_campeonato_de_rally,
       &TJ::boton_continuar_campeonato_de_rally},
      {20, "numero_vueltas", &TJ::array_numero_vueltas, &TJ::numero_vueltas},
      {30, "descalificado_2", &TJ::array_descalificado_2, &TJ::descalificado_2},
      {44, "texto_aviso_cookies", &TJ::array_texto_aviso_cookies, &TJ::texto_aviso_cookies},
      {57, "informacion_escena_mejoras_aerodinamica", &TJ::array_informacion_escena_mejoras_aerodinamica,
       &TJ::informacion_escena_mejoras_aerodinamica},
      {58, "informacion_dinero_insuficiente", &TJ::array_informacion_dinero_insuficiente,
       &TJ::informacion_dinero_insuficiente},
      {59, "boton_logros", &TJ::array_boton_logros, &TJ::boton_logros},
      {64, "titulo_aviso_privacidad", &TJ::array_titulo_aviso_privacidad, &TJ::titulo_aviso_privacidad},
  };
  for (const Caso& caso : casos) {
    const TJ::Entrada& e = entradas[caso.posicion];
    EXPECT_EQ(e.nombre, caso.nombre) << "position " << caso.posicion;
    EXPECT_EQ(e.textos, caso.textos) << caso.nombre;
    EXPECT_EQ(e.seleccionado, caso.seleccionado) << caso.nombre;
  }

  // No text listed twice, and none left untranslated by an empty string.
  std::set<std::string_view> nombres;
  // Untyped pointers let text pairs and selected strings share one set. With 70 entries it must
  // accept 140 different addresses; insert().second turns false at the first repeat.
  std::set<const void*> campos;
  for (const TJ::Entrada& e : entradas) {
    EXPECT_TRUE(nombres.insert(e.nombre).second) << e.nombre;
    EXPECT_TRUE(campos.insert(e.textos).second) << e.nombre;
    EXPECT_TRUE(campos.insert(e.seleccionado).second) << e.nombre;
    EXPECT_FALSE((*e.textos)[0].empty()) << e.nombre;
    EXPECT_FALSE((*e.textos)[1].empty()) << e.nombre;
  }
}

// Compares whole strings exactly, so line breaks, stray spaces and absent accents all count. For
// example, the Spanish "Asistencia en la \ndireccion" needs the space before its line break.
TEST(TextoJuegoEntradas, TextosDelicadosTalCual) {
  struct Caso {
    const char* nombre;
    const std::string& texto;
    const char* esperado;
  } const casos[] = {
      {"numero_vueltas es", TJ::array_numero_vueltas[0], "N\u00ba de vueltas"},
      {"ayuda_direccion es", TJ::array_ayuda_direccion[0], "Asistencia en la \ndireccion"},
      {"ayuda_direccion en", TJ::array_ayuda_direccion[1], "Steering Assist"},
      {"descalificado_2 en", TJ::array_descalificado_2[1], "Disqualified"},
      {"texto_aviso_cookies es", TJ::array_texto_aviso_cookies[0],
       "En esta aplicaci\u00f3n se usan identificadores de dispositivo\npara personalizar el contenido y los "
       "anuncios.\n\nAdem\u00e1s, compartimos estos identificadores y\notra informaci\u00f3n sobre su dispositivo "
       "con nuestros\npartners de publicidad."},
      {"texto_aviso_cookies en", TJ::array_texto_aviso_cookies[1],
       "In this application device identifiers\nare used to personalize content and ads.\n\nWe also share these "
       "identifiers and\n other information on your device with our\nadvertising partners."},
      {"informacion_escena_configuracion_parrilla es", TJ::array_informacion_escena_configuracion_parrilla[0],
       "Aqui puede editar los nombres de \nlos pilotos de la IA.\nTambien seleccionar el color de sus "
       "monoplazas.\n\nRecuerda que estan ordenados de\nmejor a peor piloto"},
      {"informacion_escena_configuracion_parrilla en", TJ::array_informacion_escena_configuracion_parrilla[1],
       "Here you can edit the names of\nthe pilots of the IA.\nAlso select the color of their cars.\n\n Recalls "
       "that are sorted from best\n to worst pilot."},
      {"informacion_escena_logros_y_estadisticas en", TJ::array_informacion_escena_logros_y_estadisticas[1],
       "Here is a list of all your statistics.\n\n The more races you win, \nthe better the valuation of your "
       "pilot."},
      {"experiencia en", TJ::array_experiencia[1], "EXP"},
  };
  for (const Caso& caso : casos) EXPECT_EQ(caso.texto, caso.esperado) << caso.nombre;
}

// --- the language switch

TEST_F(TextoJuegoTest, EstablecerIdiomaEligeEspanolSoloConCero) {
  // `i` is the argument and `idioma` the index expected afterwards. Out-of-range values are not
  // rejected: 2, -1 and both int extremes must all give 1.
  struct Caso {
    int i;
    int idioma;
  } const casos[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 1}, {INT_MAX, 1}, {INT_MIN, 1}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(testing::Message() << "EstablecerIdioma(" << caso.i << ")");
    // Without this step a call that did nothing could pass. For i = 2 the catalogue is first put
    // in Spanish, so only a real switch ends in English.
    TJ::EstablecerIdioma(caso.idioma == 0 ? 1 : 0);  // start from the other language
    TJ::EstablecerIdioma(caso.i);
    ExpectIdioma(caso.idioma);
  }
}

TEST_F(TextoJuegoTest, VolverAlEspanolRestauraLosTextosDeArranque) {
  ASSERT_TRUE(al_arrancar.has_value());
  // Leaves Spanish first, and the two literals below prove it, so the comparison with the snapshot
  // tests a real return.
  TJ::EstablecerIdioma(1);
  EXPECT_EQ(TJ::boton_menu_principal, "Main Menu");
  EXPECT_EQ(TJ::cargando, "Loading...");

  TJ::EstablecerIdioma(0);

  const auto& entradas = TJ::Entradas();
  for (std::size_t k = 0; k < entradas.size(); ++k) {
    EXPECT_EQ(*entradas[k].seleccionado, al_arrancar->seleccionados[k]) << entradas[k].nombre;
  }
  EXPECT_EQ(TJ::boton_menu_principal, "Menu Principal");
  EXPECT_EQ(TJ::numero_vueltas, "N\u00ba de vueltas");
}

// --- the saved-language rule

TEST_F(TextoJuegoTest, AplicarIdiomaGuardado) {
  // An empty optional means the key is never written, which differs from a stored 0: with the flag
  // at 1, an absent language gives English but a stored 0 gives Spanish. `confirmado` follows the
  // flag alone, so a stored 7 with the flag set returns true and yet leaves the language as it
  // was.
  struct Caso {
    const char* nombre;
    std::optional<int> establecido;  // "IdiomaEstablecido"
    std::optional<int> idioma;       // "Idioma"
    int idioma_antes;
    bool confirmado;
    int idioma_despues;
  } const casos[] = {
      {"first start, no keys", std::nullopt, std::nullopt, 0, false, 0},
      {"first start after an English run", std::nullopt, std::nullopt, 1, false, 1},
      {"saved but never confirmed", 0, 0, 1, false, 1},
      {"confirmed Spanish", 1, 0, 1, true, 0},
      {"confirmed English", 1, 1, 0, true, 1},
      {"confirmed, language absent: its default is English", 1, std::nullopt, 0, true, 1},
      {"any non-zero flag confirms", 7, 0, 1, true, 0},
      {"unknown language 7 keeps Spanish", 1, 7, 0, true, 0},
      {"unknown language 7 keeps English", 1, 7, 1, true, 1},
      {"unknown language -1 keeps Spanish", 1, -1, 0, true, 0},
  };
  for (const Caso& caso : casos) {
    // Names the case in failures raised inside ExpectIdioma, whose own line is the same for all
    // cases.
    SCOPED_TRACE(caso.nombre);
    // Built anew for each case, because the cases with absent keys rely on a store that earlier
    // cases have not filled.
    Runtime rt;
    if (caso.establecido) rt.settings().SetInt("IdiomaEstablecido", *caso.establecido);
    if (caso.idioma) rt.settings().SetInt("Idioma", *caso.idioma);
    // Sets the language that the rule must either replace or keep. In the confirmed cases with a
    // known or absent language it is the opposite of the expected one, so doing nothing would
    // fail.
    TJ::EstablecerIdioma(caso.idioma_antes);
    // Counted after the test's own writes, so a difference later can only come from the call under
    // test, such as storing a default for an absent key.
    const int claves_antes = rt.settings().Count();

    EXPECT_EQ(TJ::AplicarIdiomaGuardado(), caso.confirmado);

    ExpectIdioma(caso.idioma_despues);
    EXPECT_EQ(rt.settings().Count(), claves_antes) << "the rule only reads the store";
  }
}

}  // namespace
}  // namespace rc
