#include "race/game_logic.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cameras/camara_seguimiento.h"
#include "platform/game.h"
#include "platform/log.h"
#include "race/cronometro.h"
#include "race/gestionar_salida.h"
#include "race/gui_carrera.h"
#include "state/claves.h"
#include "state/valores_guardados.h"
#include "state/variables_globales.h"
#include "texts/texto_juego.h"

namespace rc {

int GameLogic::PuntosPosicion(int posicion) {
  static constexpr std::array<int, kNumeroPilotos> kPuntos = {10, 6, 4, 2, 1, 0};
  if (posicion < 1 || posicion > kNumeroPilotos) return 0;
  return kPuntos[static_cast<std::size_t>(posicion - 1)];
}

void GameLogic::BuscarReferencias() {
  if (!script_informacion_gui_carrera) script_informacion_gui_carrera = object().GetScript<GUICarrera>();
  if (!script_cronometro) script_cronometro = object().GetScript<Cronometro>();
  if (!script_gestionar_salida) script_gestionar_salida = object().GetScript<GestionarSalida>();
  if (!script_camara_exterior) {
    if (Object* camara = Find("CamaraExterior").get()) script_camara_exterior = camara->GetScript<CamaraSeguimiento>();
  }
}

void GameLogic::OnCreate() {
  SetTargetFrameRate(60);
  BuscarReferencias();
  VariablesGlobales::reproducir_musica_menus = false;
  VariablesGlobales::tiempo_rally = 1000.0f;
  VariablesGlobales::abandonar_carrera = false;
  VariablesGlobales::descalificado = false;
  VariablesGlobales::posicion_player_ultima_carrera = 4;
  array_posiciones_finales_players = {};
  array_variables_contador = {};
}

// Siblings added after the director outside a scene build are only there now.
void GameLogic::OnFirstFrame() { BuscarReferencias(); }

void GameLogic::OnFrame() {
  const int contador_player = array_variables_contador[0];

  // Live position: once per checkpoint of the player, in the first frame
  // after it; an AI car level with him counts as ahead. A counter that moved
  // twice between two frames is caught up, not missed: waiting for an exact
  // match would freeze the position for the rest of the race.
  if (contador_player >= i && !final_carrera) {
    int por_delante = 0;
    for (int k = 1; k < kNumeroPilotos; ++k) {
      if (array_variables_contador[k] >= contador_player) ++por_delante;
    }
    posicion_carrera_player = 1 + por_delante;
    i = contador_player + 1;
  }

  if (contador_player <= 2) {
    lap = 1;
  } else if (contador_player <= 5) {
    lap = 2;
  } else {
    lap = 3;
  }

  Cronometro* crono = script_cronometro.get();
  const GestionarSalida* salida = script_gestionar_salida.get();
  if (salida != nullptr && salida->GetSalidaPermitida() && !crono_iniciado) {
    crono_iniciado = true;
    if (crono != nullptr) crono->IniciarCronometro();
  }
  if (crono_iniciado && !final_carrera && crono != nullptr) crono->ActualizarCronometro();

  if (contador_player >= kPosicionadoresCarrera && !final_carrera) StartSequence(FinalCarrera(false));
  if (VariablesGlobales::abandonar_carrera && !final_carrera) StartSequence(FinalCarrera(true));
}

Sequence GameLogic::FinalCarrera(bool abandonar) {
  // One end per race: a second caller must not store the points twice.
  if (final_carrera) co_return;
  final_carrera = true;
  GUICarrera* gui = script_informacion_gui_carrera.get();
  if (gui != nullptr) gui->DesactivarMinimaps();
  StartSequence(DesacoplarCamaraVehiculo(0.5f));
  if (abandonar && gui != nullptr) gui->MostrarNuevoMensaje(TextoJuego::descalificado_1, 2.0f);
  EstablecerPosicionesFinalCarrera();
  EstablecerPuntuaciones();
  if (const Cronometro* crono = script_cronometro.get()) VariablesGlobales::tiempo_rally = crono->TiempoCronoNumerico();
  // The live position, not the final ranking: that is what the player saw.
  VariablesGlobales::posicion_player_ultima_carrera = posicion_carrera_player;
  if (gui != nullptr) gui->MostrarNuevoMensaje("Posicion: " + std::to_string(posicion_carrera_player), 2.0f);

  co_await Wait(kEsperaFinal);
  VariablesGlobales::reproducir_musica_menus = true;
  LoadScene(kEscenaSiguiente);
}

std::array<bool, GameLogic::kNumeroPilotos> GameLogic::PilotosEnCarrera() const {
  std::array<bool, kNumeroPilotos> presentes{};
  bool alguno = false;
  for (std::size_t s = 0; s < kNumeroPilotos; ++s) {
    presentes[s] = FindByTag(kTagsPilotos[s]).alive();
    alguno = alguno || presentes[s];
  }
  // A scene with no car at all is only counters: every slot takes part.
  if (!alguno) presentes.fill(true);
  return presentes;
}

void GameLogic::EstablecerPosicionesFinalCarrera() {
  array_posiciones_finales_players = {};
  // A car that could not be built takes no place: the others are ranked
  // 1..n among themselves, and its slot stays 0.
  const std::array<bool, kNumeroPilotos> presentes = PilotosEnCarrera();
  std::vector<int> ordenados;
  for (std::size_t s = 0; s < kNumeroPilotos; ++s) {
    if (presentes[s]) ordenados.push_back(array_variables_contador[s]);
  }
  std::sort(ordenados.begin(), ordenados.end());
  const int n = static_cast<int>(ordenados.size());
  // From the highest count down; among equal counts the higher slot goes
  // first, so the player is last of those level with him.
  for (int k = n - 1; k >= 0; --k) {
    for (int j = kNumeroPilotos - 1; j >= 0; --j) {
      const auto sj = static_cast<std::size_t>(j);
      if (presentes[sj] && ordenados[static_cast<std::size_t>(k)] == array_variables_contador[sj] &&
          array_posiciones_finales_players[sj] == 0) {
        array_posiciones_finales_players[sj] = n - k;
        break;
      }
    }
  }
}

void GameLogic::EstablecerPuntuaciones() {
  SettingsStore& store = Settings();
  SettingsStore::Batch lote(store);  // the race's points land together or not at all
  const int carrera = valores_guardados::LeerEntero(store, claves::kNumeroCarreraActual, -1);
  for (int s = 0; s < kNumeroPilotos; ++s) {
    const int posicion = array_posiciones_finales_players[s];
    LogInfo("Posicion final piloto {}: {}", s, posicion);
    // A slot without a car scores nothing, so every slot has its key for the race.
    store.SetInt(claves::PuntuacionPlayer(s, carrera),
                 posicion >= 1 && posicion <= kNumeroPilotos ? PuntosPosicion(posicion) : 0);
    // A retired player scores nothing. Same race number as above, so the
    // zero lands on the key the total is taken from.
    if (s == 0 && VariablesGlobales::abandonar_carrera) store.SetInt(claves::PuntuacionPlayer(0, carrera), 0);
  }
  const int total = valores_guardados::SumaSaturada(
      valores_guardados::LeerEntero(store, claves::kPuntosTotalesGlobales, 0),
      valores_guardados::LeerEntero(store, claves::PuntuacionPlayer(0, carrera), 0));
  store.SetInt(claves::kPuntosTotalesGlobales, total);
}

Sequence GameLogic::DesacoplarCamaraVehiculo(float t) {
  co_await Wait(t);
  if (CamaraSeguimiento* camara = script_camara_exterior.get()) camara->SetTarget(ObjectRef{});
}

}  // namespace rc
