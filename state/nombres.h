#pragma once
// The names and tags that scripts look objects up by, written once. A scene
// builder gives its objects these names; a script that finds one by name
// uses the same constant.
#include <string_view>

namespace rc::nombres {

// Race scene
inline constexpr std::string_view kGameLogic = "GameLogic";
inline constexpr std::string_view kControles = "Controles";
inline constexpr std::string_view kTagPlayer = "Player";

// Advertising objects, kept across scenes
inline constexpr std::string_view kAdVideo = "AdVideo";
inline constexpr std::string_view kAdManager = "AdManager";
// The pre-race scene's rewarded-video group
inline constexpr std::string_view kGestionadorRecompensaVideo = "GestionadorRecompensaVideo";

// Menu scenes
inline constexpr std::string_view kCamaraMenus = "CamaraMenus";
inline constexpr std::string_view kGuiLoading = "GUILoading";
inline constexpr std::string_view kBarraMenu = "BarraMenu";
inline constexpr std::string_view kBotonMenuPrincipal = "BotonMenuPrincipal";

}  // namespace rc::nombres
