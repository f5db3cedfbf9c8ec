// Text: UTF-8 decoding, the DejaVu Sans atlas and the layout of lines.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/font.h"

namespace rc {
namespace {

// A broken sequence yields one '?' and decoding goes on with the next byte, so the 'b' after a
// lone lead byte survives as itself.
TEST(Utf8, DecodesSpanishAndMarksBrokenBytes) {
  struct Case {
    const char* text;
    std::u32string code_points;
  };
  // The literal "a\xC3" "b" is split in two because 'b' is a hex digit and would otherwise be read
  // as part of the escape.
  const Case cases[] = {
      {"Año", U"A\u00F1o"},
      {"¿Qué?", U"\u00BFQu\u00E9?"},
      {"1º ¡Sí!", U"1\u00BA \u00A1S\u00ED!"},
      {"\xC3", U"?"},         // cut short
      {"a\xC3" "b", U"a?b"},  // not a continuation byte
      {"\xFF", U"?"},
  };
  for (const Case& c : cases) {
    const auto got = DecodeUtf8(c.text);
    EXPECT_EQ(std::u32string(got.begin(), got.end()), c.code_points) << c.text;
  }
}

struct FontTest : ::testing::Test {
  std::unique_ptr<FontAtlas> atlas;
  void SetUp() override {
    // A skip or a fatal failure in SetUp keeps the test body from running, so the tests can use
    // atlas without a null check.
    if (!std::filesystem::exists(kDefaultFontFile)) GTEST_SKIP() << "no " << kDefaultFontFile << " (fonts-dejavu-core)";
    atlas = FontAtlas::Make(32);
    ASSERT_NE(atlas, nullptr);
  }
  // Coverage inside a glyph's atlas rectangle.
  int Ink(const GlyphQuad& q) const {
    // The quad's u and v are fractions of a square atlas, so times n they become pixel columns and
    // rows; coverage is stored row by row.
    const int n = atlas->atlas_size();
    int ink = 0;
    for (int y = static_cast<int>(q.v0 * n); y < static_cast<int>(q.v1 * n); ++y) {
      for (int x = static_cast<int>(q.u0 * n); x < static_cast<int>(q.u1 * n); ++x) ink += atlas->coverage()[y * n + x];
    }
    return ink;
  }
};

TEST_F(FontTest, EverySpanishLetterHasItsOwnInkedGlyph) {
  const TextBlock question = atlas->Layout("?");
  for (const char* s : {"ñ", "á", "é", "í", "ó", "ú", "ü", "¿", "¡", "º", "Ñ"}) {
    const char32_t c = DecodeUtf8(s).front();
    EXPECT_TRUE(atlas->HasGlyph(c)) << s;
    const TextBlock b = atlas->Layout(s);
    ASSERT_EQ(b.quads.size(), 1u) << s;
    // More than ten fully covered pixels' worth of ink, so an empty or nearly empty cell fails.
    EXPECT_GT(Ink(b.quads[0]), 255 * 10) << s;
    EXPECT_NE(b.quads[0].u0, question.quads[0].u0) << s << " drawn as '?'";
  }
}

TEST_F(FontTest, LinesGoDownFromTheTopLeftAndMeasureTheirWidth) {
  const TextBlock one = atlas->Layout("Vuelta");
  const TextBlock two = atlas->Layout("Vuelta\nPos");
  EXPECT_FLOAT_EQ(two.height, 2.0f * one.height);
  // The block is as wide as its widest line, and "Pos" is shorter than "Vuelta".
  EXPECT_FLOAT_EQ(two.width, one.width);
  EXPECT_LT(atlas->Layout("ii").width, atlas->Layout("WW").width);
  for (const GlyphQuad& q : one.quads) {
    // y is 0 at the top of the block and falls going down, so a single line lies between -height
    // and 0, with half a pixel of slack at the top.
    EXPECT_LE(q.y1, 0.5f);
    EXPECT_GE(q.y0, -one.height);
  }
  EXPECT_LT(two.quads.back().y1, -one.height * 0.5f);  // "Pos" sits on the second line
  EXPECT_TRUE(atlas->Layout("").quads.empty());
  EXPECT_EQ(atlas->Layout("a b").quads.size(), 2u);  // a space moves the pen, draws nothing
}

}  // namespace
}  // namespace rc
