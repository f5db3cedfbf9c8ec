#pragma once
// Every scene the game loads by name. The circuits' names are in
// VariablesGlobales::NombreEscenaCircuito.
#include <string_view>

namespace rc::escenas {

inline constexpr std::string_view kInicio = "ESCENA_INICIO";  // start-up, privacy notice: the first scene
inline constexpr std::string_view kPresentacion = "ESCENA_PRESENTACION";
inline constexpr std::string_view kIdioma = "ESCENA_IDIOMA";
inline constexpr std::string_view kPromocion = "ESCENA_PROMOCION";
inline constexpr std::string_view kMenuPrincipal = "MENU_PRINCIPAL";
inline constexpr std::string_view kIntroducirNombre = "ESCENA_INTRODUCIR_NOMBRE_SESION";
inline constexpr std::string_view kSeleccionCoche = "ESCENA_SELECCION_COCHE";
inline constexpr std::string_view kSeleccionCircuitos = "ESCENA_SELECCION_CIRCUITOS";
inline constexpr std::string_view kPrecarga = "ESCENA_PRECARGA";
inline constexpr std::string_view kIntermedia = "ESCENA_INTERMEDIA_INTERSTICIAL";
inline constexpr std::string_view kResultado = "ESCENA_RESULTADO_PRUEBA_RALLY_CROSS";
inline constexpr std::string_view kClasificacion = "ESCENA_LISTADO_CLASIFICACION";
inline constexpr std::string_view kLogros = "ESCENA_LOGROS_Y_ESTADISTICAS";
// Screens that no scene of the game names: the game reaches them from the
// main menu (see content/scenes).
inline constexpr std::string_view kOpcionesControl = "ESCENA_OPCIONES_CONTROL";
inline constexpr std::string_view kAlertaBorrarDatos = "ESCENA_ALERTA_BORRAR_DATOS";

}  // namespace rc::escenas
