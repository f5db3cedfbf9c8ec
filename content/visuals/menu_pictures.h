#pragma once
// Resource paths of the menu screens' pictures. The scene builders name
// them; content/visuals/menu_pictures.cpp makes them when a window opens.
#include <string>

namespace rc::menu_pic {

inline constexpr const char* kFondo = "Menu/Fondo";                 // full-screen backdrop of the menus
inline constexpr const char* kBarraSuperior = "Menu/BarraSuperior";  // top bar strip
inline constexpr const char* kPanel = "Menu/Panel";                  // framed panel behind a screen's content
inline constexpr const char* kBoton = "Menu/Boton";                  // wide button, caption drawn over it
inline constexpr const char* kBotonVerde = "Menu/BotonVerde";        // the screen's main action (continue, save)
inline constexpr const char* kBotonRojo = "Menu/BotonRojo";          // exit, "yes, erase"
inline constexpr const char* kBotonCuadrado = "Menu/BotonCuadrado";  // small square button (name, back)
inline constexpr const char* kFlechaDerecha = "Menu/FlechaDerecha";
inline constexpr const char* kFlechaIzquierda = "Menu/FlechaIzquierda";
inline constexpr const char* kMarcoSeleccion = "Menu/MarcoSeleccion";  // highlight frame (language, control mode)
inline constexpr const char* kMarca = "Menu/Marca";                    // green tick of a chosen option
inline constexpr const char* kBanderaEspana = "Menu/Bandera_0";
inline constexpr const char* kBanderaReinoUnido = "Menu/Bandera_1";
inline constexpr const char* kCopaOro = "Menu/CopaOro";
inline constexpr const char* kCopaPlata = "Menu/CopaPlata";
inline constexpr const char* kCopaBronce = "Menu/CopaBronce";
inline constexpr const char* kCopaVacia = "Menu/CopaVacia";
inline constexpr const char* kTrofeo = "Menu/Trofeo";                // a won championship's trophy
inline constexpr const char* kIconoExperiencia = "Menu/IconoExperiencia";
inline constexpr const char* kCandado = "Menu/Candado";              // locked car
inline constexpr const char* kBotonVideo = "Menu/BotonVideo";        // rewarded video offered
inline constexpr const char* kBotonVideoDesactivado = "Menu/BotonVideoDesactivado";
inline constexpr const char* kBanner = "Menu/Banner";                // promotion banner
inline constexpr const char* kPublicidadCoches = "Menu/PublicidadCoches";  // house advertisement: the cars to unlock
inline constexpr const char* kLogo = "Menu/Logo";                    // the game's title
inline constexpr const char* kCasillaPlayer = "Menu/CasillaPlayer";  // standings cells
inline constexpr const char* kCasillaIa0 = "Menu/CasillaIa0";
inline constexpr const char* kCasillaIa1 = "Menu/CasillaIa1";
inline constexpr const char* kCasillaCabecera = "Menu/CasillaCabecera";
inline constexpr const char* kDisputadaTierra = "Menu/DisputadaTierra";  // a disputed stage, by surface
inline constexpr const char* kDisputadaAsfalto = "Menu/DisputadaAsfalto";
inline constexpr const char* kDisputadaNieve = "Menu/DisputadaNieve";
inline constexpr const char* kModoControl0 = "Menu/ModoControl_0";  // buttons, manual accelerator
inline constexpr const char* kModoControl1 = "Menu/ModoControl_1";  // buttons, automatic accelerator
inline constexpr const char* kModoControlVolante = "Menu/ModoControl_Volante";
inline constexpr const char* kBlanco = "GUI/Blanco";  // plain white, tinted by the image's colour

// A stage's picture: the lap's outline on its surface, from its track data.
inline std::string Circuito(int etapa) { return "Menu/Circuito_" + std::to_string(etapa); }

}  // namespace rc::menu_pic
