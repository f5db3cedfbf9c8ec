// Stored values are checked against what the game can have written: out of
// range reads as the reader's default (or clamped into a setting's range),
// logged once per key, and nothing is written back.
#include "state/valores_guardados.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <variant>

#include "platform/log.h"
#include "state/claves.h"

namespace rc {
namespace {

using namespace valores_guardados;

using Guardado = std::variant<int, float, std::string>;

// The alternative held by the variant picks the setter, and with it the type the key is stored
// under. get_if gives null for the other two, so one branch runs.
void Guardar(SettingsStore& s, const std::string& clave, const Guardado& v) {
  if (const int* i = std::get_if<int>(&v)) s.SetInt(clave, *i);
  if (const float* f = std::get_if<float>(&v)) s.SetFloat(clave, *f);
  if (const std::string* t = std::get_if<std::string>(&v)) s.SetString(clave, *t);
}

// NaN compares false with everything, so a plain test for below the minimum or above the maximum
// would let it through. Both the table and the clamping test feed it to LeerFloat.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A row stores guardado under clave, reads it with defecto and expects leido. The unnamed
// namespace keeps this type apart from the different Caso in the pilot name tests.
struct Caso {
  std::string clave;
  Guardado guardado;
  Guardado defecto;  // what the reader passes
  Guardado leido;
  // Needed beside leido because the value alone can't tell accepted from refused: a stored -1 read
  // with default -1 gives -1 either way, and must not be logged.
  bool avisa;
};

// Rows sit on both sides of a limit: race number 17 is kept and 18 refused, 10 points are kept and
// 11 refused. A refused value becomes whatever default that row passes, so -5 reads as -1 and 18
// as 0. An overlong name is refused whole, not cut: the eleven letters ABCDEFGHIJK read as ---.
const Caso kCasos[] = {
    {"NumeroCarreraActual", -1, -1, -1, false},
    {"NumeroCarreraActual", 17, -1, 17, false},
    {"NumeroCarreraActual", -5, -1, -1, true},
    {"NumeroCarreraActual", 18, 0, 0, true},
    {"CarreraCircuito_3_Disputada", 2, 0, 0, true},
    {"PUNTUACION_PLAYER_0_CIRCUITO_3", 10, 0, 10, false},
    {"PUNTUACION_PLAYER_0_CIRCUITO_4", 11, 0, 0, true},
    {"PUNTUACION_PLAYER_5_CIRCUITO_-1", -7, -1, -1, true},
    {"PuntosTotalesGlobales", INT_MAX, 0, INT_MAX, false},  // saturated, not wrapped
    {"PuntosTotalesGlobales", -3, 0, 0, true},
    {"CarrerasDisputadas", INT_MIN, 0, 0, true},
    {"EXP", -1, 0, 0, true},
    {"Control", 3, 0, 3, false},
    {"Control", 99, 0, 0, true},
    {"Control", -1, 0, 0, true},
    {"Control", std::string("Volante"), std::string("Botones_0"), std::string("Volante"), false},
    {"Control", std::string("Joystick"), std::string("Botones_0"), std::string("Botones_0"), true},
    {"Idioma", 7, 1, 7, false},  // its reader leaves the language as it is
    {"AyudaDireccion", 5, 1, 5, false},
    {"NombrePiloto", std::string("\xc3\x91" "and\xc3\xba 1234"), std::string("---"),
     std::string("\xc3\x91" "and\xc3\xba 1234"), false},  // 10 characters, 12 bytes
    {"NombrePiloto", std::string("ABCDEFGHIJK"), std::string("---"), std::string("---"), true},
    {"NombrePiloto", std::string("\xff\xfe"), std::string("---"), std::string("---"), true},
    {"NombrePiloto", std::string("ANA\tLUZ"), std::string("---"), std::string("---"), true},  // control bytes
    {"NombrePiloto", std::string("ANA\x7f"), std::string("---"), std::string("---"), true},
    {"NombrePiloto", std::string("\xc2\x85" "ANA"), std::string("---"), std::string("---"), true},  // U+0085
    {"NombrePiloto", std::string("AB\nCD"), std::string("---"), std::string("---"), true},
    {"NombrePiloto", std::string("\x1b[2J"), std::string("---"), std::string("---"), true},
    {"NombrePiloto", std::string("A\x7f"), std::string("---"), std::string("---"), true},
    {"NombrePiloto", std::string("A\xc2\x85"), std::string("---"), std::string("---"), true},  // C1 line break
    {"NombrePiloto", std::string("O'Neil \"x\""), std::string("---"), std::string("O'Neil \"x\""), false},
    {"NombrePilotoIA_3", std::string(1000, 'Z'), std::string("XXX"), std::string("XXX"), true},
    {"NombrePilotoIA_3", std::string("\t"), std::string("XXX"), std::string("XXX"), true},
    {"SCORE_RALLY_CROSS_0", 95.5f, 300.0f, 95.5f, false},
    {"SCORE_RALLY_CROSS_0", kNaN, 300.0f, 300.0f, true},
    {"SCORE_RALLY_CROSS_0", -1.0f, 300.0f, 300.0f, true},
};

// The type of the default, not of the stored value, chooses the reader, so each row must give both
// the same type. After the two checks only a string can be left, so std::get cannot throw.
Guardado Leer(const SettingsStore& s, const Caso& c) {
  if (const int* i = std::get_if<int>(&c.defecto)) return LeerEntero(s, c.clave, *i);
  if (const float* f = std::get_if<float>(&c.defecto)) return LeerFloat(s, c.clave, *f);
  return LeerTexto(s, c.clave, std::get<std::string>(c.defecto));
}

// Turns any alternative into text, for the trace and for comparing. Strings print with quotes, so
// a number never matches a string with the same digits.
std::string Texto(const Guardado& g) {
  return std::visit([](const auto& v) { return testing::PrintToString(v); }, g);
}

TEST(ValoresGuardados, OutOfRangeReadsAsTheDefaultOnceLoggedAndIsNotWrittenBack) {
  for (const Caso& c : kCasos) {
    SCOPED_TRACE(c.clave + " = " + Texto(c.guardado));
    // A new store for each row. Keys repeat, as with Control at 99 and at -1, and each of those
    // rows expects its own log line, so the once-per-key record must start afresh here.
    auto s = SettingsStore::OpenInMemory();
    Guardar(*s, c.clave, c.guardado);
    // A bystander key, to show that reading clave leaves the rest of the store alone.
    s->SetInt("otra", 42);
    // Set up after the writes, so that the counts below cover the two reads.
    LogCapture log;
    const Guardado leido = Leer(*s, c);
    EXPECT_EQ(Texto(leido), Texto(c.leido));
    EXPECT_EQ(log.Count("cannot have written"), c.avisa ? 1 : 0) << testing::PrintToString(log.lines());
    // The second read must give the same value without another log line; the count after it is
    // still 1, or 0 for an accepted value.
    EXPECT_EQ(Texto(Leer(*s, c)), Texto(c.leido));
    EXPECT_EQ(log.Count("cannot have written"), c.avisa ? 1 : 0) << "logged once per key";
    // Two entries, clave and otra: a reader that removed the bad key or added one would change the
    // count.
    EXPECT_EQ(s->Count(), 2);
    EXPECT_EQ(s->GetInt("otra"), 42);
  }
}

// Brake strength and sensitivity are clamped into the car's range; what is
// not a number reads as the default.
TEST(ValoresGuardados, CarSettingsAreClampedIntoTheCarsRange) {
  struct Rango {
    float guardado, leido;
  };
  // Finite values outside the range move to the nearest limit, 0 to 2 and 99 to 5. Infinities
  // count as not a number here, so they give the default 3.5 and not a limit. The last row keeps 6
  // although the upper limit is 5, because it equals the default passed for it.
  const Rango casos[] = {{3.0f, 3.0f}, {2.0f, 2.0f}, {5.0f, 5.0f}, {kNaN, 3.5f}, {kInf, 3.5f},
                         {-kInf, 3.5f}, {0.0f, 2.0f}, {-1.0f, 2.0f}, {99.0f, 5.0f}, {6.0f, 6.0f}};
  for (const Rango& r : casos) {
    SCOPED_TRACE(r.guardado);
    auto s = SettingsStore::OpenInMemory();
    const std::string clave = "AjustesInputFrenos";
    s->SetFloat(clave, r.guardado);
    // Limits 2 and 5, default 3.5; 6 is what a restored default stores for
    // a car whose default lies outside its range ((5 + 4) / 1.5).
    const float defecto = r.guardado == 6.0f ? 6.0f : 3.5f;
    const float leido = LeerFloat(*s, clave, defecto, 2.0f, 5.0f);
    // Exact comparison works because 2, 3, 3.5, 5 and 6 are all exact in a float.
    EXPECT_EQ(leido, r.leido);
    EXPECT_TRUE(std::isfinite(leido));
  }
}

// Signed overflow is undefined in C++, so sums stop at the limits of int. INT_MAX - 4 plus 10
// would pass the top by 6 and gives INT_MAX. The last line shows that the limit doesn't stick:
// adding -1 to INT_MAX still lowers it.
TEST(ValoresGuardados, SaturatingSums) {
  EXPECT_EQ(SumaSaturada(2, 3), 5);
  EXPECT_EQ(SumaSaturada(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(SumaSaturada(INT_MAX - 4, 10), INT_MAX);
  EXPECT_EQ(SumaSaturada(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(SumaSaturada(INT_MAX, -1), INT_MAX - 1);
}

// Every key the game reads or writes has its entry, of its type.
TEST(ValoresGuardados, EveryKeyOfTheGameIsInTheTable) {
  // kControl is listed twice because it is stored both as a number and as a string, and each type
  // needs its own entry. Numbered keys are tried at chosen indices, including race -1, whose minus
  // sign the lookup must accept.
  const std::pair<std::string, SettingType> claves_del_juego[] = {
      {std::string(claves::kNumeroCarreraActual), SettingType::Int},
      {std::string(claves::kPuntosTotalesGlobales), SettingType::Int},
      {std::string(claves::kCarrerasDisputadas), SettingType::Int},
      {std::string(claves::kCampeonatosGanados), SettingType::Int},
      {std::string(claves::kEstadoMundial), SettingType::Int},
      {std::string(claves::kExp), SettingType::Int},
      {std::string(claves::kCircuitoActualRallyCross), SettingType::Int},
      {std::string(claves::kNombrePiloto), SettingType::String},
      {std::string(claves::kControl), SettingType::Int},
      {std::string(claves::kControl), SettingType::String},
      {std::string(claves::kIdioma), SettingType::Int},
      {std::string(claves::kIdiomaEstablecido), SettingType::Int},
      {std::string(claves::kAvisoCookiesAceptado), SettingType::String},
      {std::string(claves::kSensibilidadControles), SettingType::Float},
      {std::string(claves::kAjustesInputFrenos), SettingType::Float},
      {std::string(claves::kAyudaDireccion), SettingType::Int},
      {claves::CarreraCircuitoDisputada(17), SettingType::Int},
      {claves::PuntuacionPlayer(11, 17), SettingType::Int},
      {claves::PuntuacionPlayer(0, -1), SettingType::Int},
      {claves::ScoreRallyCross(0), SettingType::Float},
      {claves::NombrePilotoIA(5), SettingType::String},
  };
  for (const auto& [clave, tipo] : claves_del_juego) EXPECT_NE(Buscar(clave, tipo), nullptr) << clave;
  // A lookup must fail on a letter where an index belongs, on a known key asked for with the wrong
  // type, and on a known key with extra text behind it.
  EXPECT_EQ(Buscar("PUNTUACION_PLAYER_x_CIRCUITO_1", SettingType::Int), nullptr);
  EXPECT_EQ(Buscar("EXP", SettingType::String), nullptr);
  EXPECT_EQ(Buscar("EXPX", SettingType::Int), nullptr);
}

}  // namespace
}  // namespace rc
