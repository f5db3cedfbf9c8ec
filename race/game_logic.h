#pragma once
// Race director of a circuit scene, on the object "GameLogic": owns the race
// counters that the checkpoints advance, derives the player's live position
// and lap, runs the clock once the start is allowed, and at the end ranks the
// six cars, stores the race's points and the outcome, and five seconds later
// hands over to the interstitial scene.
#include <array>

#include "platform/handle.h"
#include "platform/script.h"
#include "platform/sequence.h"
#include "state/director_carrera.h"

namespace rc {

class GUICarrera;
class Cronometro;
class GestionarSalida;
class CamaraSeguimiento;

// The pilot slots, their tags and the race counters come with DirectorCarrera.
class GameLogic : public Script, public DirectorCarrera {
 public:
  static constexpr int kNumeroVueltas = 3;
  static constexpr int kPosicionadoresPorVuelta = 3;
  static constexpr int kPosicionadoresCarrera = kNumeroVueltas * kPosicionadoresPorVuelta;
  static constexpr float kEsperaFinal = 5.0f;  // seconds before leaving the scene
  static constexpr const char* kEscenaSiguiente = "ESCENA_INTERMEDIA_INTERSTICIAL";

  std::array<int, kNumeroPilotos> array_posiciones_finales_players{};  // 1..6, 0 = unassigned
  int posicion_carrera_player = 6;
  bool final_carrera = false;
  int lap = 0;  // 1..3 from the first frame tick
  int i = 1;    // player's counter at which the live position is next recomputed
  ScriptRef<GUICarrera> script_informacion_gui_carrera;
  ScriptRef<Cronometro> script_cronometro;
  ScriptRef<GestionarSalida> script_gestionar_salida;
  ScriptRef<CamaraSeguimiento> script_camara_exterior;
  bool crono_iniciado = false;

  int GetLap() const { return lap; }
  bool GetFinalCarrera() const override { return final_carrera; }
  int GetPosicion() const { return posicion_carrera_player; }

  // The end of the race. Its first step runs at once (final_carrera is set
  // before it returns); the track-limit trigger may run it as its own.
  Sequence FinalCarrera(bool abandonar) override;
  // Ranks the slots whose car is in the scene (all six in a scene without cars).
  void EstablecerPosicionesFinalCarrera();
  void EstablecerPuntuaciones();
  Sequence DesacoplarCamaraVehiculo(float t);

 private:
  std::array<bool, kNumeroPilotos> PilotosEnCarrera() const;

  // Points of a final position 1..6 (0 outside).
  static int PuntosPosicion(int posicion);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  void BuscarReferencias();
};

}  // namespace rc
