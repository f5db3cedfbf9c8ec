/*
 * Turns a stage number into its circuit scene, resets the championship, and gives access to the
 * experience, control and language settings. The chosen stage lives in a static field that
 * SetCircuitoActual fills without a check; the methods that use it test the range first and do
 * nothing outside it. Settings are read through valores_guardados, so an impossible stored value
 * comes back as the default, while writes go straight to the store.
 */
#include "state/variables_globales.h"

#include "platform/game.h"
#include "state/claves.h"
#include "state/valores_guardados.h"

namespace rc {

namespace {

// Even stages run a track's base scene, the following odd stage its "_1" variant.
constexpr std::array<std::string_view, VariablesGlobales::kNumeroEtapas> kEscenasCircuito = {
    "CIRCUITO_RALLYCROSS_0", "CIRCUITO_RALLYCROSS_0_1", "CIRCUITO_RALLYCROSS_1",
    "CIRCUITO_RALLYCROSS_1_1", "CIRCUITO_RALLYCROSS_2", "CIRCUITO_RALLYCROSS_2_1",
    "CIRCUITO_RALLYCROSS_3", "CIRCUITO_RALLYCROSS_3_1", "CIRCUITO_RALLYCROSS_4",
    "CIRCUITO_RALLYCROSS_4_1", "CIRCUITO_RALLYCROSS_5", "CIRCUITO_RALLYCROSS_5_1",
    "CIRCUITO_RALLYCROSS_6", "CIRCUITO_RALLYCROSS_6_1", "CIRCUITO_RALLYCROSS_7",
    "CIRCUITO_RALLYCROSS_7_1", "CIRCUITO_RALLYCROSS_8", "CIRCUITO_RALLYCROSS_8_1",
};

// The reset covers twelve pilot slots, not the six of a race; slots 6..11 end
// up stored as 0 although nothing reads them.
constexpr int kSlotsReinicio = 12;

bool EsEtapa(int etapa) { return etapa >= 0 && etapa < VariablesGlobales::kNumeroEtapas; }

}  // namespace

std::string_view VariablesGlobales::NombreEscenaCircuito(int etapa) {
  // The range test guards the array index. Stage 5 gives "CIRCUITO_RALLYCROSS_2_1", the variant of
  // the third track.
  return EsEtapa(etapa) ? kEscenasCircuito[static_cast<std::size_t>(etapa)] : std::string_view{};
}

void VariablesGlobales::ReiniciarCampeonato() {
  SettingsStore& store = Settings();
  // One commit: a reset cut short must not leave half a championship.
  SettingsStore::Batch batch(store);
  // With the disputed flags and the points this makes 1 + 18 + 12 x 18 = 235 writes, all inside
  // the batch, which stays open until the method returns.
  store.SetInt(claves::kNumeroCarreraActual, -1);
  for (int c = 0; c < kNumeroEtapas; ++c) store.SetInt(claves::CarreraCircuitoDisputada(c), 0);
  for (int p = 0; p < kSlotsReinicio; ++p) {
    for (int r = 0; r < kNumeroEtapas; ++r) store.SetInt(claves::PuntuacionPlayer(p, r), 0);
  }
}

void VariablesGlobales::SetCircuitoActual(int c) { circuito_actual_campeonato = c; }

void VariablesGlobales::CargarCircuitoSeleccionado() {
  if (EsEtapa(circuito_actual_campeonato)) LoadScene(NombreEscenaCircuito(circuito_actual_campeonato));
}

void VariablesGlobales::SetImagenCircuitoSeleccionado() {
  // A stage outside the range keeps the previous picture, just as no scene is requested for it.
  if (EsEtapa(circuito_actual_campeonato)) imagen_circuito = circuito_actual_campeonato;
}

int VariablesGlobales::GetExperiencia() { return valores_guardados::LeerEntero(Settings(), claves::kExp, 0); }

void VariablesGlobales::SetExperiencia(int experiencia) { Settings().SetInt(claves::kExp, experiencia); }

int VariablesGlobales::GetControlSeleccionadoGuardado() {
  // Reads only the store; control_seleccionado is left as it is, so a caller that wants the saved
  // mode in use must assign it. Integers outside 0 to 3 read as 0.
  return valores_guardados::LeerEntero(Settings(), claves::kControl, 0);
}

void VariablesGlobales::SetControlSeleccionadoGuardado(int i) {
  Settings().SetInt(claves::kControl, i);
  // The live field changes together with the store, so the new mode holds without reading the
  // setting again.
  control_seleccionado = i;
}

int VariablesGlobales::GetIdiomaSeleccionadoGuardado() {
  return valores_guardados::LeerEntero(Settings(), claves::kIdioma, 1);
}

void VariablesGlobales::SetIdiomaSeleccionadoGuardado(int i) { Settings().SetInt(claves::kIdioma, i); }

void VariablesGlobales::SetIdiomaEstablecido() { Settings().SetInt(claves::kIdiomaEstablecido, 1); }

bool VariablesGlobales::GetIdiomaEstablecido() {
  return valores_guardados::LeerEntero(Settings(), claves::kIdiomaEstablecido, 0) != 0;
}

}  // namespace rc
