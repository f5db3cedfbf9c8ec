#pragma once
// The pilot's name as the game keeps it: any letters, quotes or symbols the
// player types, as typed, but only whole UTF-8 characters, no control
// characters (a pasted tab or line break would break the top bar and the
// standings' one-line cells) and at most ten characters.
#include <string>
#include <string_view>

namespace rc::nombre_piloto {

inline constexpr int kLargoMaximo = 10;  // characters (code points), not bytes

// What the game stores of a typed text: broken UTF-8 bytes and control
// characters (U+0000-U+001F, U+007F-U+009F) dropped, then cut to the first
// ten characters. Spaces are kept; nothing is trimmed.
std::string Limpiar(std::string_view tecleado);

// A control character: never part of a text the game stores.
bool EsControl(char32_t c);

}  // namespace rc::nombre_piloto
