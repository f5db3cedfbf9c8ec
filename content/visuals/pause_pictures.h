#pragma once
// The settings page's pictures: rounded, bordered buttons with their
// pictograms (speaker, music note, the control layouts, restore), the
// check marks, and the sliders' track and thumb. Each is drawn in the shape
// the page lays it out in (content/scenes/pause_layout.h), so none is
// stretched.
namespace rc {

namespace pausa {
inline constexpr const char* kAyuda = "GUI/Pausa/AyudaDireccion";  // with an empty check box
inline constexpr const char* kCasilla = "GUI/Pausa/Casilla";       // the box, ticked
inline constexpr const char* kRestaurar = "GUI/Pausa/Restaurar";
inline constexpr const char* kContinuar = "GUI/Pausa/Continuar";
inline constexpr const char* kAbandonar = "GUI/Pausa/Abandonar";
inline constexpr const char* kSonidoMotor = "GUI/Pausa/SonidoMotor";
inline constexpr const char* kSonidoMusica = "GUI/Pausa/SonidoMusica";
inline constexpr const char* kMarcaCuadrada = "GUI/Pausa/MarcaCuadrada";  // on a sound button
inline constexpr const char* kMarcaTarjeta = "GUI/Pausa/MarcaTarjeta";    // on a control card
// The control-mode cards by mode value.
inline constexpr const char* kModos[4] = {"GUI/Pausa/ModoBotones", "GUI/Pausa/ModoAutomatico",
                                          "GUI/Pausa/ModoInclinacion", "GUI/Pausa/ModoVolante"};
inline constexpr const char* kPista = "GUI/Pausa/PistaDeslizador";
inline constexpr const char* kTirador = "GUI/Pausa/TiradorDeslizador";
inline constexpr const char* kTiradorPulsado = "GUI/Pausa/TiradorDeslizadorPulsado";  // held by a finger
}  // namespace pausa

void RegisterPausePictures();

}  // namespace rc
