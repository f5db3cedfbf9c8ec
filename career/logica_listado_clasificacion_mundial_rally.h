#pragma once
// The championship standings: six rows (the player and the five AI pilots)
// built from the settings store when the scene opens, sorted by total, and
// drawn every GUI pass as a table of the immediate GUI; the player's row
// has its own cell picture. Points stored later show on the next visit.
#include <array>
#include <string>
#include <vector>

#include "career/elemento_listado_clasificacion.h"
#include "platform/gui.h"
#include "platform/script.h"

namespace rc {

class LogicaListadoClasificacionMundialRally : public Script {
 public:
  static constexpr int kPilotos = 6;
  static constexpr int kCarreras = 18;

  GuiTheme mi_skin_tabla;
  GuiTheme mi_skin_tabla_cabecera;
  float ancho_fila = 0.0f;  // pixels, one points column
  std::array<std::array<int, kCarreras>, kPilotos> matriz_puntuaciones{};
  std::array<int, kPilotos> array_puntuaciones_totales{};
  std::vector<int> array_puntuaciones_fila = std::vector<int>(kCarreras, 0);
  std::vector<ElementoListadoClasificacion> array_elementos_listado;
  std::string nombre_player;
  std::string casilla_player, casilla_ia_0, casilla_ia_1;

  void OnCreate() override;
  void OnGuiPass() override;

  void EstablecerParametrosOnGUI();
  void OrdenarElementosListadoPorPuntuacionesTotales();

 private:
  void Celda(GuiTheme& skin, float ancho, const std::string& texto);
};

}  // namespace rc
