#pragma once
// The web addresses the game opens, settings of the build: all in one place,
// opened only through OpenUrl().
namespace rc::direcciones_web {

inline constexpr const char* kPoliticaPrivacidad = "https://rallycross.example/privacy";
// The maker's other games, on the promotion banners.
inline constexpr const char* kOtrosJuegos = "https://rallycross.example/games";
inline constexpr const char* kOtrosJuegosIos = "https://rallycross.example/games/ios";

}  // namespace rc::direcciones_web
