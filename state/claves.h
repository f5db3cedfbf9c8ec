#pragma once
// Keys of the settings store, written once so every script builds them the
// same way. Composed keys carry decimal numbers without leading zeros (a
// negative one keeps its minus sign). Readers pass their own defaults.
#include <string>
#include <string_view>

namespace rc::claves {

// Championship in progress
inline constexpr std::string_view kNumeroCarreraActual = "NumeroCarreraActual";  // int, -1 = none started
inline constexpr std::string_view kPuntosTotalesGlobales = "PuntosTotalesGlobales";
inline constexpr std::string_view kCarrerasDisputadas = "CarrerasDisputadas";
inline constexpr std::string_view kCampeonatosGanados = "CampeonatosGanados";
inline constexpr std::string_view kEstadoMundial = "Estado_Mundial";

// Player
inline constexpr std::string_view kExp = "EXP";
inline constexpr std::string_view kCircuitoActualRallyCross = "CircuitoActualRallyCross";
inline constexpr std::string_view kNombrePiloto = "NombrePiloto";  // string

// Settings
inline constexpr std::string_view kControl = "Control";  // int mode, or a string of the options screen
inline constexpr std::string_view kIdioma = "Idioma";
inline constexpr std::string_view kIdiomaEstablecido = "IdiomaEstablecido";
inline constexpr std::string_view kAvisoCookiesAceptado = "AvisoCookiesAceptado";  // "true" / "false"
inline constexpr std::string_view kSensibilidadControles = "SensibilidadControles";  // float
inline constexpr std::string_view kAjustesInputFrenos = "AjustesInputFrenos";        // float
inline constexpr std::string_view kAyudaDireccion = "AyudaDireccion";               // int flag

// "CarreraCircuito_<stage>_Disputada": 1 once the stage was chosen this championship.
inline std::string CarreraCircuitoDisputada(int etapa) {
  return "CarreraCircuito_" + std::to_string(etapa) + "_Disputada";
}

// "PUNTUACION_PLAYER_<slot>_CIRCUITO_<race number>": points of a pilot slot in
// one race of the championship (by race number, not by stage).
inline std::string PuntuacionPlayer(int slot, int numero_carrera) {
  return "PUNTUACION_PLAYER_" + std::to_string(slot) + "_CIRCUITO_" + std::to_string(numero_carrera);
}

// "SCORE_RALLY_CROSS_<n>": best race time in seconds (float).
inline std::string ScoreRallyCross(int n) { return "SCORE_RALLY_CROSS_" + std::to_string(n); }

// "NombrePilotoIA_<slot>": name of AI pilot slot 1..5 (string).
inline std::string NombrePilotoIA(int slot) { return "NombrePilotoIA_" + std::to_string(slot); }

}  // namespace rc::claves
