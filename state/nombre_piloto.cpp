#include "state/nombre_piloto.h"

namespace rc::nombre_piloto {

namespace {

// Length of the UTF-8 sequence starting with `c`, 0 for a byte that starts none.
std::size_t LargoSecuencia(unsigned char c) {
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 0;
}

}  // namespace

bool EsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string Limpiar(std::string_view tecleado) {
  std::string limpio;
  int caracteres = 0;
  for (std::size_t i = 0; i < tecleado.size() && caracteres < kLargoMaximo;) {
    const auto primero = static_cast<unsigned char>(tecleado[i]);
    const std::size_t largo = LargoSecuencia(primero);
    if (largo == 0 || i + largo > tecleado.size()) {
      ++i;  // a stray or cut-off byte: dropped
      continue;
    }
    char32_t c = largo == 1 ? primero : primero & (0xFF >> (largo + 1));
    bool valido = true;
    for (std::size_t k = 1; k < largo; ++k) {
      const auto b = static_cast<unsigned char>(tecleado[i + k]);
      if ((b & 0xC0) != 0x80) valido = false;
      c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    const char32_t minimo = largo == 1 ? 0 : largo == 2 ? 0x80 : largo == 3 ? 0x800 : 0x10000;
    if (!valido || c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      ++i;
      continue;
    }
    if (!EsControl(c)) {
      limpio.append(tecleado.substr(i, largo));
      ++caracteres;
    }
    i += largo;
  }
  return limpio;
}

}  // namespace rc::nombre_piloto
