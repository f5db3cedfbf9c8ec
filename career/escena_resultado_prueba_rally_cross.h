#pragma once
// The stage result: the time, position, trophy and race number of the race
// that just ended; the experience it earns (doubled after the rewarded
// video, with the championship's bonuses after the eighteenth race) added
// to the stored total; the best time kept; and, after the eighteenth race,
// the championship counted as won when no AI pilot has more points.
//
// Everything runs once per load of the scene, so each load adds the
// experience again; the game loads it once per race, from the hand-over
// scene.
#include <array>
#include <string>
#include <vector>

#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class EscenaResultadoPruebaRallyCross : public Script {
 public:
  static constexpr int kPilotos = 6;
  static constexpr int kCarreras = 18;

  std::string texto_tiempo_etapa_mundial;
  ScriptRef<ScreenLabel> guitext_texto_experiencia_conseguida, guitext_texto_experiencia_total,
      guitext_texto_posicion, guitext_texto_tiempo_etapa_mundial, guitext_texto_etapa_mundial;
  ScriptRef<ScreenLabel> guitext_valor_experiencia_conseguida, guitext_valor_experiencia_total,
      guitext_valor_posicion, guitext_valor_tiempo_etapa_mundial, guitext_valor_posicion_grande,
      guitext_valor_etapa_mundial;
  ScriptRef<ScreenImage> guitexture_fondo_copa;
  std::string copa_oro, copa_plata, copa_bronce, copa_vacia;
  int experiencia_total = 0;
  int experiencia_conseguida = 0;  // before doubling
  bool campeonato_ganado = false;
  bool campeonato_completado = false;
  std::array<std::array<int, kCarreras>, kPilotos> matriz_puntuaciones{};
  std::array<int, kPilotos> array_puntuaciones_totales{};
  std::vector<int> array_puntos_totales;

  void OnCreate() override;
  void OnFirstFrame() override;

  void CalcularPuntuacionTotal();
  void EstablecerRecordPlayer();
  void EstablecerExperienciaConseguida();
  void EstablecerExperienciaTotal();
  void AjustarGUI();

  // "mm:ss,cc", minutes, seconds and hundredths truncated.
  static std::string FormatearTiempo(float t);

 private:
  void TestFinalCampeonato();
  bool FueraDeCarrera() const;
};

}  // namespace rc
