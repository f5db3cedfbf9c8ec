#pragma once
// The names and tags that scripts look objects up by, written once. A scene
// builder gives its objects these names; a script that finds one by name
// uses the same constant.
#include <string>
#include <string_view>

namespace rc::nombres {

// Race scene
inline constexpr std::string_view kGameLogic = "GameLogic";
inline constexpr std::string_view kControles = "Controles";
inline constexpr std::string_view kTagPlayer = "Player";

// Advertising objects, kept across scenes
inline constexpr std::string_view kAdVideo = "AdVideo";
inline constexpr std::string_view kAdManager = "AdManager";
// The pre-race scene's rewarded-video offer: the script's object, and the
// group the screen hides on continue with the offer's explanation and the
// confirmation and their labels (bound by the scene's texts)
inline constexpr std::string_view kGestionadorRecompensaVideo = "GestionadorRecompensaVideo";
inline constexpr std::string_view kVideoRecompensa = "VideoRecompensa";
inline constexpr std::string_view kHudInformacionRecompensa = "HUD_informacion_recompensa";
inline constexpr std::string_view kHudRecompensaEfectuada = "HUD_recompensa_efectuada";
inline constexpr std::string_view kGuiTextInfoVerVideo = "RotuloInfoVerVideo";
inline constexpr std::string_view kGuiTextExperienciaX2 = "RotuloExperienciaX2";

// Menu scenes
inline constexpr std::string_view kCamaraMenus = "CamaraMenus";
inline constexpr std::string_view kGuiLoading = "GUILoading";
inline constexpr std::string_view kBarraMenu = "BarraMenu";
inline constexpr std::string_view kBotonMenuPrincipal = "BotonMenuPrincipal";  // the generic one, and the name screen's

// Buttons that scripted runs (the harness, tests, touch scripts) press by name.
// Start-up privacy notice
inline constexpr std::string_view kBotonOk = "BotonOk";
inline constexpr std::string_view kGuiTextMasInfo = "RotuloMasInfo";
// Language screen: frame 0 Spanish, 1 English
inline std::string BordeSeleccionIdioma(int i) { return "BordeSeleccionIdioma_" + std::to_string(i); }
// The flag under each frame: always shown, it takes the keyboard focus (the
// frame of the language not chosen is hidden, and a press on it still counts).
inline std::string BanderaIdioma(int i) { return "BanderaIdioma_" + std::to_string(i); }
// Promotion screen
inline constexpr std::string_view kBotonPromocional = "BotonPromocional";
// Main menu
inline constexpr std::string_view kBotonContinuarMundial = "BotonContinuarMundial";
inline constexpr std::string_view kBotonClasificacionMundial = "BotonClasificacionMundial";
inline constexpr std::string_view kBotonSalir = "BotonSalir";
inline constexpr std::string_view kBotonLogros = "BotonLogros";
inline constexpr std::string_view kBotonNombre = "BotonNombre";
inline constexpr std::string_view kBotonSeleccionIdioma = "BotonSeleccionIdioma";
inline constexpr std::string_view kBotonOpcionesControl = "BotonOpcionesControl";
inline constexpr std::string_view kBotonPresentacion = "BotonPresentacion";
// Car selection
inline constexpr std::string_view kBotonIniciarCarrera = "BotonIniciarCarrera";
inline constexpr std::string_view kBotonFlechaDerecha = "BotonFlechaDerecha";
inline constexpr std::string_view kBotonFlechaIzquierda = "BotonFlechaIzquierda";
// Circuit selection: one button per stage, and the way to the data-reset alert
inline std::string BotonCircuito(int etapa) { return "BotonCircuito_" + std::to_string(etapa); }
inline constexpr std::string_view kBotonReiniciarCampeonato = "BotonReiniciarCampeonato";
// Pre-race screen
inline constexpr std::string_view kBotonContinuarPrecarga = "BotonContinuar";
inline constexpr std::string_view kBotonVerVideo = "BotonVerVideo";
// Data-reset alert
inline constexpr std::string_view kBotonYes = "BotonYes";
inline constexpr std::string_view kBotonNot = "BotonNot";
// Control options screen
inline constexpr std::string_view kBotonControlBotones0 = "BotonControlBotones_0";
inline constexpr std::string_view kBotonControlBotones1 = "BotonControlBotones_1";
inline constexpr std::string_view kBotonControlVolante = "BotonControlVolante";
inline constexpr std::string_view kBotonGuardarConfiguracion = "BotonGuardarConfiguracion";
// The house advertisement's close button (kept across scenes while shown)
inline constexpr std::string_view kCerrarPublicidad = "CerrarPublicidad";

}  // namespace rc::nombres
