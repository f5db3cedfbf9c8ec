// A typed pilot name is kept as typed, in whole characters, without control
// characters, at most ten; and whatever the game keeps reads back as kept.
#include "state/nombre_piloto.h"

#include <gtest/gtest.h>

#include "state/claves.h"
#include "state/valores_guardados.h"

namespace rc {
namespace {

// One typed text and what must be left of it; comentario is printed only when a row fails.
struct Caso {
  const char* comentario;
  std::string tecleado;
  std::string guardado;
};

// Length counts characters, not bytes: in the first row Ñ, a, n, d, ú, the space, the quote, O,
// the apostrophe and N make ten, in twelve bytes. Some literals are split after an escape because
// a hex escape takes in each hex digit that follows, so the E after \x1b would become part of it.
const Caso kCasos[] = {
    {"quotes and SQL kept as typed", "Ñandú \"O'Neil\"; DROP TABLE", "Ñandú \"O'N"},
    {"ten characters, more bytes", "ÑÑÑÑÑÑÑÑÑÑÑ", "ÑÑÑÑÑÑÑÑÑÑ"},
    {"three-byte characters", "€€€€€€€€€€€€", "€€€€€€€€€€"},
    {"four-byte characters", "🏁🏁🏁🏁🏁🏁🏁🏁🏁🏁🏁", "🏁🏁🏁🏁🏁🏁🏁🏁🏁🏁"},
    {"mixed widths at the cut", "abcdefghi€x", "abcdefghi€"},
    {"short names untouched", "Ana", "Ana"},
    {"spaces kept, not trimmed", "  a b  ", "  a b  "},
    {"empty stays empty", "", ""},
    {"control bytes dropped", "A\tB\nC\rD\x1b" "E\x7f", "ABCDE"},
    {"C1 control dropped", "\xc2\x85Z\xc2\x9f", "Z"},
    {"a cut-off character dropped", "abc\xc3", "abc"},
    {"stray continuation bytes dropped", "\x80\xbf" "ab", "ab"},
    {"overlong form dropped", "\xc0\xaf" "a", "a"},
    {"surrogate dropped", "\xed\xa0\x80" "b", "b"},
    {"invalid bytes do not count toward ten", "\xff\xff\xff" "0123456789X", "0123456789"},
    {"control bytes do not count toward ten", "\x01\x02" "0123456789X", "0123456789"},
};

TEST(NombrePiloto, TypedTextIsKeptWholeCleanAndCutToTen) {
  for (const Caso& c : kCasos) {
    EXPECT_EQ(nombre_piloto::Limpiar(c.tecleado), c.guardado) << c.comentario;
  }
}

TEST(NombrePiloto, WhatTheGameStoresReadsBackAsStored) {
  for (const Caso& c : kCasos) {
    auto s = SettingsStore::OpenInMemory();
    // Stores what Limpiar really returns, so its rules and LeerTexto's checks have to agree. A
    // refused name would come back as the default ---, which no row expects.
    const std::string guardado = nombre_piloto::Limpiar(c.tecleado);
    s->SetString(claves::kNombrePiloto, guardado);
    EXPECT_EQ(valores_guardados::LeerTexto(*s, claves::kNombrePiloto, "---"), guardado) << c.comentario;
  }
}

}  // namespace
}  // namespace rc
