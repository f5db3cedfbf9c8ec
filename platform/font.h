#pragma once
// Text in DejaVu Sans: an atlas of the glyphs the game writes (printable
// ASCII and Latin-1, so Spanish's ñ á é í ó ú ü ¿ ¡ º are there), made per
// pixel size with stb_truetype, and the layout of a string into glyph
// quads. No GL here: the renderer uploads the atlas.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace rc {

inline constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One glyph on the screen: pixels from the bottom-left corner, y up, and
// its place in the atlas (0..1; v0 is the glyph's top row, v1 its bottom).
struct GlyphQuad {
  float x0, y0, x1, y1;
  float u0, v0, u1, v1;
};

struct TextBlock {
  std::vector<GlyphQuad> quads;
  float width = 0.0f;   // widest line, pixels
  float height = 0.0f;  // lines times the line height
};

// Code points of UTF-8 text; a broken sequence reads as '?'.
std::vector<char32_t> DecodeUtf8(std::string_view text);

class FontAtlas {
 public:
  // Reads the font file once per process. Null (logged) when it cannot.
  static std::unique_ptr<FontAtlas> Make(int pixel_size, const std::string& file = kDefaultFontFile);

  int pixel_size() const { return pixel_size_; }
  int atlas_size() const { return atlas_size_; }
  const std::vector<std::uint8_t>& coverage() const { return coverage_; }  // atlas_size² bytes, rows from the top
  bool HasGlyph(char32_t c) const;
  float line_height() const { return line_height_; }
  float ascent() const { return ascent_; }

  // Lays the text out with the top-left corner of its first line at (0, 0),
  // lines going down (negative y); unknown characters show as '?'.
  TextBlock Layout(std::string_view utf8) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // relative to the pen on the baseline, y down
    float u0, v0, u1, v1;
    float advance;
    bool present;
  };
  const Glyph* Find(char32_t c) const;
  int pixel_size_ = 0;
  int atlas_size_ = 0;
  float line_height_ = 0, ascent_ = 0;
  std::vector<std::uint8_t> coverage_;
  std::vector<Glyph> ascii_;   // 32..126
  std::vector<Glyph> latin1_;  // 160..255
};

}  // namespace rc
