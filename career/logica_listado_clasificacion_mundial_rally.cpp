/*
 * Reads names and points from the settings store once, turns them into rows with ready-made texts,
 * sorts them, and then only draws them on each GUI pass. Cell sizes are also fixed at creation,
 * while the table's area follows the current screen size. The two themes belong to this object and
 * are changed while drawing, so each cell takes its width and picture from whatever was set just
 * before it.
 */
#include "career/logica_listado_clasificacion_mundial_rally.h"

#include <utility>

#include "platform/game.h"
#include "state/claves.h"
#include "state/valores_guardados.h"
#include "state/variables_globales.h"

namespace rc {

void LogicaListadoClasificacionMundialRally::OnCreate() {
  const SettingsStore& store = Settings();
  // The checked reader takes no over-long name or one with control bytes:
  // such a name reads as the default, so a cell always holds a short line.
  nombre_player = valores_guardados::LeerTexto(store, claves::kNombrePiloto, "---");
  // Rows are appended below, so old ones must go first.
  array_elementos_listado.clear();
  array_puntuaciones_totales = {};
  for (int p = 0; p < kPilotos; ++p) {
    for (int r = 0; r < kCarreras; ++r) {
      const int puntos = valores_guardados::LeerEntero(store, claves::PuntuacionPlayer(p, r), 0);
      matriz_puntuaciones[p][r] = puntos;
      // One work row serves all pilots; every entry is overwritten for each pilot, and the list
      // element keeps its own copy.
      array_puntuaciones_fila[r] = puntos;
      array_puntuaciones_totales[p] += puntos;
    }
    // AI pilots use slots 1 to 5 but the default names start at 0, hence p - 1.
    const std::string nombre =
        p == 0 ? nombre_player
               : valores_guardados::LeerTexto(
                     store, claves::NombrePilotoIA(p),
                     VariablesGlobales::array_nombres_pilotos_predeterminados[static_cast<std::size_t>(p - 1)]);
    array_elementos_listado.emplace_back(nombre, array_puntuaciones_fila, array_puntuaciones_totales[p]);
  }
  EstablecerParametrosOnGUI();
  OrdenarElementosListadoPorPuntuacionesTotales();
}

void LogicaListadoClasificacionMundialRally::EstablecerParametrosOnGUI() {
  // The divisions are on integers and drop the remainder: a width of 1920 gives columns of 66
  // pixels, a font size of 19 and margins of 3. Below 600 pixels the margins become 0.
  const int w = ScreenWidth();
  ancho_fila = static_cast<float>(w / 29);
  mi_skin_tabla.label.font_size = w / 100;
  mi_skin_tabla.label.margin.top = static_cast<float>(w / 600);
  mi_skin_tabla.label.margin.right = static_cast<float>(w / 600);
  mi_skin_tabla_cabecera.label.font_size = w / 100;
  mi_skin_tabla_cabecera.label.margin.right = static_cast<float>(w / 600);
}

void LogicaListadoClasificacionMundialRally::OrdenarElementosListadoPorPuntuacionesTotales() {
  // Equal totals swap too: tied rows end in descending pilot-slot order.
  auto& filas = array_elementos_listado;
  // Each pass leaves the highest remaining total at i. Writing i + 1 < size instead of i < size -
  // 1 keeps an empty list from wrapping the unsigned size.
  for (std::size_t i = 0; i + 1 < filas.size(); ++i) {
    for (std::size_t j = i + 1; j < filas.size(); ++j) {
      if (filas[j].puntuacion_total >= filas[i].puntuacion_total) std::swap(filas[i], filas[j]);
    }
  }
}

void LogicaListadoClasificacionMundialRally::Celda(GuiTheme& skin, float ancho, const std::string& texto) {
  // The width is written into the theme just before the label is laid out, so the theme passed
  // must be the one in use.
  skin.label.fixed_width = ancho;
  Gui().LayoutLabel(texto);
}

void LogicaListadoClasificacionMundialRally::OnGuiPass() {
  ImmediateGui& gui = Gui();
  const float W = static_cast<float>(ScreenWidth());
  const float H = static_cast<float>(ScreenHeight());
  gui.BeginArea(PixelRect{0.13f * W, 0.15f * H, 0.98f * W, 0.8f * H});

  gui.UseTheme(&mi_skin_tabla_cabecera);
  gui.BeginHorizontal();
  Celda(mi_skin_tabla_cabecera, 2.0f * ancho_fila, "Pilot");
  for (int r = 1; r <= kCarreras; ++r) Celda(mi_skin_tabla_cabecera, ancho_fila, "RC" + std::to_string(r));
  Celda(mi_skin_tabla_cabecera, ancho_fila, "Total");
  gui.EndHorizontal();

  gui.UseTheme(&mi_skin_tabla);
  for (std::size_t k = 0; k < array_elementos_listado.size(); ++k) {
    const ElementoListadoClasificacion& fila = array_elementos_listado[k];
    mi_skin_tabla.label.background = k % 2 == 0 ? casilla_ia_0 : casilla_ia_1;
    // Sorting moves the player's row and a row keeps no pilot slot, so it is recognised by its
    // name.
    if (fila.nombre == nombre_player) mi_skin_tabla.label.background = casilla_player;
    gui.BeginHorizontal();
    Celda(mi_skin_tabla, 2.0f * ancho_fila, fila.nombre);
    for (const std::string& puntos : fila.array_puntuaciones_texto) Celda(mi_skin_tabla, ancho_fila, puntos);
    Celda(mi_skin_tabla, ancho_fila, fila.puntuacion_total_texto);
    gui.EndHorizontal();
  }
  gui.EndArea();
  // Drops the table's theme so that it does not stay in use for whatever is drawn next.
  gui.UseTheme(nullptr);
}

}  // namespace rc
