#pragma once
// State that outlives a scene change but not a restart: the chosen car and
// stage, the control mode, the outcome of the last race, the menu camera's
// pose. Scripts read and write the fields directly. What must survive a
// restart goes through the settings store (state/claves.h); the accessors
// below are the shared ways into it.
#include <array>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace rc {

class VariablesGlobales {
 public:
  VariablesGlobales() = delete;  // static state only

  static constexpr int kNumeroEtapas = 18;  // stages 0..17, one circuit scene each

  // Control mode: 0 buttons + manual accelerator, 1 buttons + automatic
  // accelerator, 2 tilt, 3 steering wheel.
  inline static int control_seleccionado = 0;
  inline static int circuito_actual_campeonato = 0;  // stage 0..17
  inline static int imagen_circuito = 0;             // picture of the pre-race screen
  inline static bool recompensa_mas_experiencia = false;  // rewarded video seen: double EXP
  inline static Quat rotacion_camara_menus = Quat(1.0f, 0.0f, 0.0f, 0.0f);  // identity
  inline static Vec3 posicion_camara_menus = Vec3(0.0f, 11.0f, 0.0f);
  inline static float tiempo_rally = 0.0f;  // seconds, last race
  inline static int posicion_player_ultima_carrera = 0;  // 1..6
  inline static bool reproducir_musica_menus = true;
  inline static bool abandonar_carrera = false;
  inline static bool descalificado = false;
  // Entries 0..4 are the default names of AI pilot slots 1..5.
  inline static std::array<std::string, 11> array_nombres_pilotos_predeterminados = {
      "NITRO", "TURBO", "XXX", "TORQUE", "JASON", "CLINT",
      "MARCUS", "MAC", "MELLOW", "BRUCE", "DONOBAN"};
  inline static int coche_seleccionado = 13;  // 0..13

  // Circuit scene of a stage; "" outside 0..17.
  static std::string_view NombreEscenaCircuito(int etapa);

  // Overwrites the championship keys (race number, disputed flags, points of
  // twelve slots x eighteen races) in one batch; nothing else is touched.
  static void ReiniciarCampeonato();
  static void SetCircuitoActual(int c);
  // Requests the scene of circuito_actual_campeonato; nothing outside 0..17.
  static void CargarCircuitoSeleccionado();
  static void SetImagenCircuitoSeleccionado();

  static int GetExperiencia();
  static void SetExperiencia(int experiencia);
  // The options screen may have stored "Control" as a string; that reads as 0.
  static int GetControlSeleccionadoGuardado();
  static void SetControlSeleccionadoGuardado(int i);
  static int GetIdiomaSeleccionadoGuardado();  // 0 Spanish, 1 English (default)
  static void SetIdiomaSeleccionadoGuardado(int i);
  static void SetIdiomaEstablecido();
  static bool GetIdiomaEstablecido();  // any non-zero value counts
};

}  // namespace rc
