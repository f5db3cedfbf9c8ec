/*
 * Checks the process-wide game state and the functions that keep part of it in the settings store.
 * The static fields outlive each test, so one snapshot is taken before the first test, to check
 * the initial values, and the fixture takes another for each of its tests and puts it back
 * afterwards. The static functions work on a live Runtime, so the tests write through them and
 * read its store or pending scene directly, or the other way round. Plain TEST cases restore no
 * fields, and make a Runtime of their own where one is needed.
 */
#include "state/variables_globales.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/log.h"
#include "platform/runtime.h"
#include "platform/settings_store.h"

namespace rc {
namespace {

using VG = VariablesGlobales;

// A copy of every static field, to put the process-wide state back after a
// test and to remember what it was before any test ran.
struct Campos {
  int control_seleccionado;
  int circuito_actual_campeonato;
  int imagen_circuito;
  bool recompensa_mas_experiencia;
  Quat rotacion_camara_menus;
  Vec3 posicion_camara_menus;
  float tiempo_rally;
  int posicion_player_ultima_carrera;
  bool reproducir_musica_menus;
  bool abandonar_carrera;
  bool descalificado;
  std::array<std::string, 11> array_nombres_pilotos_predeterminados;
  int coche_seleccionado;

  // The braces fill the members by position, so this list must keep the order of the declarations.
  // Two swapped integers would still compile and would be restored into the wrong fields. A new
  // field has to be added to the declarations, here and in Restaurar.
  static Campos Tomar() {
    return {VG::control_seleccionado, VG::circuito_actual_campeonato, VG::imagen_circuito,
            VG::recompensa_mas_experiencia, VG::rotacion_camara_menus, VG::posicion_camara_menus,
            VG::tiempo_rally, VG::posicion_player_ultima_carrera, VG::reproducir_musica_menus,
            VG::abandonar_carrera, VG::descalificado, VG::array_nombres_pilotos_predeterminados,
            VG::coche_seleccionado};
  }
  void Restaurar() const {
    VG::control_seleccionado = control_seleccionado;
    VG::circuito_actual_campeonato = circuito_actual_campeonato;
    VG::imagen_circuito = imagen_circuito;
    VG::recompensa_mas_experiencia = recompensa_mas_experiencia;
    VG::rotacion_camara_menus = rotacion_camara_menus;
    VG::posicion_camara_menus = posicion_camara_menus;
    VG::tiempo_rally = tiempo_rally;
    VG::posicion_player_ultima_carrera = posicion_player_ultima_carrera;
    VG::reproducir_musica_menus = reproducir_musica_menus;
    VG::abandonar_carrera = abandonar_carrera;
    VG::descalificado = descalificado;
    VG::array_nombres_pilotos_predeterminados = array_nombres_pilotos_predeterminados;
    VG::coche_seleccionado = coche_seleccionado;
  }
};

// Taken in main, before the first test, whatever order the tests run in.
std::optional<Campos> campos_al_arrancar;

// GoogleTest runs the SetUp of a global environment before the first test, so the snapshot shows
// the fields before any test has changed them.
class ArranqueEnv : public testing::Environment {
 public:
  void SetUp() override { campos_al_arrancar = Campos::Tomar(); }
};
// The initialiser runs before main, which registers the environment in time. GoogleTest takes
// ownership of the object, so it must not be deleted here; the variable exists just to make the
// call happen.
[[maybe_unused]] testing::Environment* const arranque_env =
    testing::AddGlobalTestEnvironment(new ArranqueEnv);

class VariablesGlobalesTest : public testing::Test {
 protected:
  void TearDown() override { antes_.Restaurar(); }

  Runtime rt_;
  // A reference into rt_, so rt_ has to be declared first. It shows the same store that the static
  // functions use.
  SettingsStore& store_ = rt_.settings();

 private:
  // GoogleTest makes a new fixture object for each test, so this copy is taken before the test
  // body runs and TearDown restores it afterwards.
  Campos antes_ = Campos::Tomar();
};

// The position is the stage number. Stage 2n is circuit n and stage 2n + 1 is the same name with
// _1 added, so stage 9 is CIRCUITO_RALLYCROSS_4_1.
const std::vector<std::string> kEscenas = {
    "CIRCUITO_RALLYCROSS_0", "CIRCUITO_RALLYCROSS_0_1", "CIRCUITO_RALLYCROSS_1",
    "CIRCUITO_RALLYCROSS_1_1", "CIRCUITO_RALLYCROSS_2", "CIRCUITO_RALLYCROSS_2_1",
    "CIRCUITO_RALLYCROSS_3", "CIRCUITO_RALLYCROSS_3_1", "CIRCUITO_RALLYCROSS_4",
    "CIRCUITO_RALLYCROSS_4_1", "CIRCUITO_RALLYCROSS_5", "CIRCUITO_RALLYCROSS_5_1",
    "CIRCUITO_RALLYCROSS_6", "CIRCUITO_RALLYCROSS_6_1", "CIRCUITO_RALLYCROSS_7",
    "CIRCUITO_RALLYCROSS_7_1", "CIRCUITO_RALLYCROSS_8", "CIRCUITO_RALLYCROSS_8_1",
};

TEST(VariablesGlobalesArranque, CamposTienenSusValoresIniciales) {
  // An ASSERT, because the next line dereferences the optional, which is undefined when it is
  // empty.
  ASSERT_TRUE(campos_al_arrancar.has_value());
  const Campos& c = *campos_al_arrancar;
  EXPECT_EQ(c.control_seleccionado, 0);
  EXPECT_EQ(c.circuito_actual_campeonato, 0);
  EXPECT_EQ(c.imagen_circuito, 0);
  EXPECT_FALSE(c.recompensa_mas_experiencia);
  EXPECT_EQ(c.rotacion_camara_menus, Quat(1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(c.posicion_camara_menus, Vec3(0.0f, 11.0f, 0.0f));
  EXPECT_EQ(c.tiempo_rally, 0.0f);
  EXPECT_EQ(c.posicion_player_ultima_carrera, 0);
  EXPECT_TRUE(c.reproducir_musica_menus);
  EXPECT_FALSE(c.abandonar_carrera);
  EXPECT_FALSE(c.descalificado);
  const std::array<std::string, 11> nombres = {"NITRO", "TURBO", "XXX",    "TORQUE", "JASON",  "CLINT",
                                               "MARCUS", "MAC",  "MELLOW", "BRUCE",  "DONOBAN"};
  EXPECT_EQ(c.array_nombres_pilotos_predeterminados, nombres);
  // A race started before any car was chosen uses car 13.
  EXPECT_EQ(c.coche_seleccionado, 13);
}

// --- the championship reset

// The 235 keys of a reset with the values they must hold, built here by hand.
std::map<std::string, int> ClavesReinicio() {
  // One race number, 18 played flags and 12 x 18 = 216 scores make the 235. The race number starts
  // at -1, the rest at 0.
  std::map<std::string, int> claves{{"NumeroCarreraActual", -1}};
  for (int c = 0; c < 18; ++c) claves["CarreraCircuito_" + std::to_string(c) + "_Disputada"] = 0;
  for (int p = 0; p < 12; ++p) {
    for (int r = 0; r < 18; ++r) {
      claves["PUNTUACION_PLAYER_" + std::to_string(p) + "_CIRCUITO_" + std::to_string(r)] = 0;
    }
  }
  return claves;
}

void ExpectClavesReinicio(const SettingsStore& store) {
  for (const auto& [clave, valor] : ClavesReinicio()) {
    EXPECT_EQ(store.TypeOf(clave), SettingType::Int) << clave;
    // 12345 is a value that no reset key holds, so a missing key fails here instead of passing as
    // 0.
    EXPECT_EQ(store.GetInt(clave, 12345), valor) << clave;
  }
}

TEST_F(VariablesGlobalesTest, ReiniciarEnStoreVacioEscribeSoloLasClavesDelCampeonato) {
  VG::ReiniciarCampeonato();

  const std::map<std::string, int> esperadas = ClavesReinicio();
  // Checks the builder itself first; a loop that was too short would otherwise shrink the
  // expectation unnoticed.
  ASSERT_EQ(esperadas.size(), 235u);
  std::vector<std::string> nombres;
  for (const auto& kv : esperadas) nombres.push_back(kv.first);
  // A std::map iterates in plain string order, where _10_ comes before _1_ and _2_. Keys() has to
  // sort the same way for the lists to be equal, and the comparison also rules out extra keys.
  EXPECT_EQ(store_.Keys(), nombres);  // both sorted
  ExpectClavesReinicio(store_);
  // Literal spellings, in case the test's own builder shared a mistake.
  EXPECT_TRUE(store_.HasKey("CarreraCircuito_17_Disputada"));
  EXPECT_TRUE(store_.HasKey("PUNTUACION_PLAYER_11_CIRCUITO_17"));
  EXPECT_TRUE(store_.HasKey("PUNTUACION_PLAYER_0_CIRCUITO_0"));
}

TEST_F(VariablesGlobalesTest, ReiniciarSobreescribeElCampeonatoYDejaElRestoIntacto) {
  // A championship in progress, plus everything a reset must keep.
  store_.SetInt("NumeroCarreraActual", 17);
  store_.SetInt("CarreraCircuito_4_Disputada", 1);
  store_.SetInt("PUNTUACION_PLAYER_0_CIRCUITO_3", 10);
  store_.SetInt("PUNTUACION_PLAYER_5_CIRCUITO_17", 6);
  store_.SetInt("EXP", 123456);
  store_.SetInt("CampeonatosGanados", 2);
  store_.SetInt("CarrerasDisputadas", 40);
  store_.SetInt("PuntosTotalesGlobales", 512);
  store_.SetFloat("SCORE_RALLY_CROSS_0", 95.5f);
  store_.SetString("NombrePiloto", "ANA");
  store_.SetString("NombrePilotoIA_1", "RAYO");
  store_.SetString("Control", "Volante");
  store_.SetInt("Idioma", 0);
  store_.SetInt("IdiomaEstablecido", 1);
  store_.SetString("AvisoCookiesAceptado", "true");
  store_.SetFloat("SensibilidadControles", 0.75f);
  store_.SetInt("AyudaDireccion", 0);
  // Slots beyond the twelve and races beyond the eighteen are not the reset's.
  store_.SetInt("PUNTUACION_PLAYER_12_CIRCUITO_0", 4);
  store_.SetInt("PUNTUACION_PLAYER_0_CIRCUITO_18", 4);
  store_.SetInt("CarreraCircuito_18_Disputada", 1);

  const std::map<std::string, int> reinicio = ClavesReinicio();
  // One key's type and its value through all three getters. The fallbacks are the same before and
  // after the reset, so a change of type or value shows up as a difference.
  struct Guardada {
    std::optional<SettingType> tipo;
    int i;
    float f;
    std::string s;
  };
  std::map<std::string, Guardada> otras;
  for (const std::string& k : store_.Keys()) {
    // The reset is expected to overwrite its own keys, so just the others are remembered.
    if (!reinicio.count(k)) {
      otras[k] = {store_.TypeOf(k), store_.GetInt(k, -7), store_.GetFloat(k, -7.0f), store_.GetString(k, "-7")};
    }
  }
  // Thirteen settings and totals plus the three keys just outside the reset's ranges.
  ASSERT_EQ(otras.size(), 16u);

  VG::ReiniciarCampeonato();

  // The expected keys are the reset's and the remembered ones together, so a key erased by the
  // reset fails as much as an unexpected new one.
  std::set<std::string> esperadas;
  for (const auto& kv : reinicio) esperadas.insert(kv.first);
  for (const auto& kv : otras) esperadas.insert(kv.first);
  const std::vector<std::string> claves = store_.Keys();
  EXPECT_EQ(std::set<std::string>(claves.begin(), claves.end()), esperadas);
  ExpectClavesReinicio(store_);
  for (const auto& [k, g] : otras) {
    EXPECT_EQ(store_.TypeOf(k), g.tipo) << k;
    EXPECT_EQ(store_.GetInt(k, -7), g.i) << k;
    EXPECT_EQ(store_.GetFloat(k, -7.0f), g.f) << k;
    EXPECT_EQ(store_.GetString(k, "-7"), g.s) << k;
  }
}

TEST(VariablesGlobalesReinicio, QuedaGuardadoEnElFichero) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("rc_reinicio_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "ajustes.db").string();
  {
    // The runtime is destroyed at the end of this block, before the file is opened again, so the
    // checks below see what reached the disk.
    RuntimeOptions options;
    options.store_path = path;
    Runtime rt(options);
    rt.settings().SetInt("EXP", 99);
    VG::ReiniciarCampeonato();
  }
  {
    auto store = SettingsStore::Open(path);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->in_memory());
    // The 235 keys of the reset plus EXP.
    EXPECT_EQ(store->Count(), 236);
    ExpectClavesReinicio(*store);
    EXPECT_EQ(store->GetInt("EXP"), 99);
  }
  std::filesystem::remove_all(dir);
}

// --- circuit scenes

struct CasoEscena {
  int etapa;
  const char* escena;  // "" = none
};

// Both ends of the range 0 to 17, one stage between them, and values outside it on either side.
const CasoEscena kCasosEscena[] = {
    {0, "CIRCUITO_RALLYCROSS_0"},
    {1, "CIRCUITO_RALLYCROSS_0_1"},
    {9, "CIRCUITO_RALLYCROSS_4_1"},
    {16, "CIRCUITO_RALLYCROSS_8"},
    {17, "CIRCUITO_RALLYCROSS_8_1"},
    {18, ""},
    {-1, ""},
    {1000, ""},
};

TEST(VariablesGlobalesEscenas, TablaDeEscenasDeCircuito) {
  for (const CasoEscena& caso : kCasosEscena) {
    EXPECT_EQ(VG::NombreEscenaCircuito(caso.etapa), caso.escena) << "etapa " << caso.etapa;
  }
  // The cases above are a sample; this loop compares the whole table.
  for (int etapa = 0; etapa < 18; ++etapa) {
    EXPECT_EQ(VG::NombreEscenaCircuito(etapa), kEscenas[static_cast<std::size_t>(etapa)]) << "etapa " << etapa;
  }
}

TEST_F(VariablesGlobalesTest, CargarCircuitoSeleccionadoPideLaEscenaDeLaEtapa) {
  for (const CasoEscena& caso : kCasosEscena) {
    SCOPED_TRACE(testing::Message() << "etapa " << caso.etapa);
    Runtime rt;  // a fresh runtime, so no request is left from the case before
    // The scenes are registered with empty builders, so a request can name a known scene without
    // any content. No frame is run, so the request stays pending and can be read.
    for (const std::string& e : kEscenas) rt.RegisterScene(e, [](Runtime&) {});
    // The fixture's rt_ is still alive here, and the checks below rely on the static functions
    // reaching the newer runtime.
    VG::SetCircuitoActual(caso.etapa);
    // The setter keeps even an invalid stage such as 1000. It is the loading call that must refuse
    // it.
    EXPECT_EQ(VG::circuito_actual_campeonato, caso.etapa);

    LogCapture log;
    VG::CargarCircuitoSeleccionado();

    if (*caso.escena == '\0') {
      EXPECT_FALSE(rt.pending_scene().has_value());
      EXPECT_TRUE(log.lines().empty()) << "no load may even be attempted";
    } else {
      EXPECT_EQ(rt.pending_scene(), std::optional<std::string>(caso.escena));
    }
  }
}

TEST_F(VariablesGlobalesTest, SetImagenCircuitoSeleccionadoSoloConEtapasValidas) {
  struct Caso {
    int etapa;
    int imagen;
  } const casos[] = {{0, 0}, {9, 9}, {17, 17}, {18, 5}, {-1, 5}};
  for (const Caso& caso : casos) {
    // Set again for each case as a marker: 5 matches none of the valid stages tried, so finding it
    // afterwards means the image was left alone.
    VG::imagen_circuito = 5;
    VG::SetCircuitoActual(caso.etapa);
    VG::SetImagenCircuitoSeleccionado();
    EXPECT_EQ(VG::imagen_circuito, caso.imagen) << "etapa " << caso.etapa;
  }
}

// --- settings-store accessors

TEST_F(VariablesGlobalesTest, ExperienciaSeGuardaComoEntero) {
  EXPECT_EQ(VG::GetExperiencia(), 0);
  VG::SetExperiencia(1999999);
  EXPECT_EQ(store_.TypeOf("EXP"), SettingType::Int);
  EXPECT_EQ(store_.GetInt("EXP"), 1999999);
  // Writing behind the accessor's back shows that it reads the store and does not return a
  // remembered value.
  store_.SetInt("EXP", 750);
  EXPECT_EQ(VG::GetExperiencia(), 750);
}

TEST_F(VariablesGlobalesTest, ControlGuardadoComoTextoSeLeeComoCero) {
  store_.SetInt("Control", 3);
  EXPECT_EQ(VG::GetControlSeleccionadoGuardado(), 3);
  // The control options screen stores the key as a string.
  store_.SetString("Control", "Volante");
  // The stored type decides: a string read as an integer gives 0 and is not converted.
  EXPECT_EQ(VG::GetControlSeleccionadoGuardado(), 0);
}

TEST_F(VariablesGlobalesTest, SetControlSeleccionadoGuardadoEscribeEnteroSobreTexto) {
  store_.SetString("Control", "Botones_1");
  VG::control_seleccionado = 0;

  // Updates both places, the stored key and the static field. The key changes from string to
  // integer, so the old text is gone.
  VG::SetControlSeleccionadoGuardado(2);

  EXPECT_EQ(store_.TypeOf("Control"), SettingType::Int);
  EXPECT_EQ(store_.GetInt("Control", -1), 2);
  EXPECT_EQ(VG::control_seleccionado, 2);
  EXPECT_EQ(VG::GetControlSeleccionadoGuardado(), 2);
  // String readers now get their default.
  EXPECT_EQ(store_.GetString("Control", "Botones_0"), "Botones_0");
}

TEST_F(VariablesGlobalesTest, IdiomaGuardado) {
  EXPECT_EQ(VG::GetIdiomaSeleccionadoGuardado(), 1) << "English until a language is saved";
  // 0 is a real choice and must not be taken for a missing value, which reads as 1.
  VG::SetIdiomaSeleccionadoGuardado(0);
  EXPECT_EQ(store_.TypeOf("Idioma"), SettingType::Int);
  EXPECT_EQ(VG::GetIdiomaSeleccionadoGuardado(), 0);

  EXPECT_FALSE(VG::GetIdiomaEstablecido());
  VG::SetIdiomaEstablecido();
  EXPECT_EQ(store_.TypeOf("IdiomaEstablecido"), SettingType::Int);
  EXPECT_EQ(store_.GetInt("IdiomaEstablecido"), 1);
  EXPECT_TRUE(VG::GetIdiomaEstablecido());
}

TEST(VariablesGlobalesIdioma, IdiomaEstablecidoEsCualquierEnteroNoNulo) {
  struct Caso {
    const char* nombre;
    std::optional<int> entero;
    // The string case holds "1" and still counts as not set, because the key must hold an integer.
    const char* texto;  // stored as a string instead, when not null
    bool establecido;
  } const casos[] = {
      {"absent", std::nullopt, nullptr, false},
      {"0", 0, nullptr, false},
      {"1", 1, nullptr, true},
      {"7", 7, nullptr, true},
      {"-1", -1, nullptr, true},
      {"string \"1\"", std::nullopt, "1", false},
  };
  for (const Caso& caso : casos) {
    // A new runtime for each case, so the absent case does not find a key left by another one.
    Runtime rt;
    if (caso.entero) rt.settings().SetInt("IdiomaEstablecido", *caso.entero);
    if (caso.texto) rt.settings().SetString("IdiomaEstablecido", caso.texto);
    EXPECT_EQ(VG::GetIdiomaEstablecido(), caso.establecido) << caso.nombre;
  }
}

}  // namespace
}  // namespace rc
