/*
 * Turns a font file into a packed coverage bitmap plus glyph metrics, and strings into positioned
 * quads that index it. Make gets the file's bytes from a process-wide cache, packs two fixed
 * character ranges, then stores each glyph's box, texture place and advance; after that the atlas
 * is only read. Layout decodes the text, looks up each code point and moves a pen along the line.
 * Two vertical directions meet here: glyph boxes count y down from the baseline, finished quads
 * count y up.
 */
#include "platform/font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <map>

#include "platform/log.h"

namespace rc {
namespace {

// Codes 127 to 159 fall between the two ranges, so Find has no entry for them.
constexpr int kAsciiFirst = 32, kAsciiCount = 95;
constexpr int kLatinFirst = 160, kLatinCount = 96;

// A failed read is kept as an empty vector, so the file is neither retried nor logged again. Map
// nodes stay put as other fonts are added, so the returned pointer remains valid.
const std::vector<unsigned char>* FontBytes(const std::string& file) {
  static std::map<std::string, std::vector<unsigned char>> loaded;
  auto it = loaded.find(file);
  if (it != loaded.end()) return it->second.empty() ? nullptr : &it->second;
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.empty()) LogError("cannot read the font '{}': text is not drawn", file);
  auto& kept = loaded[file] = std::move(bytes);
  return kept.empty() ? nullptr : &kept;
}

}  // namespace

// Bytes C3 B1 give (3 << 6) | 0x31 = 0xF1, which is ñ.
std::vector<char32_t> DecodeUtf8(std::string_view s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
      out.push_back(U'?');
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? b : (b & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((n & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (n & 0x3F);
    }
    out.push_back(ok ? c : U'?');
    // After a broken sequence only its first byte is skipped, so C3 41 reads as '?' then 'A' and
    // the good letter survives.
    i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
  }
  return out;
}

std::unique_ptr<FontAtlas> FontAtlas::Make(int pixel_size, const std::string& file) {
  const std::vector<unsigned char>* bytes = FontBytes(file);
  if (bytes == nullptr || pixel_size < 1) return nullptr;
  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  atlas->pixel_size_ = pixel_size;
  // About 190 glyphs of a square pixel_size each, with room to spare.
  int size = 128;
  while (size * size < pixel_size * pixel_size * 300 && size < 4096) size *= 2;
  // At 16 pixels the loop wants 76800 texels: 256² is 65536, too few, so the side becomes 512.
  // Growth stops at 4096.
  atlas->atlas_size_ = size;
  atlas->coverage_.assign(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);

  std::vector<stbtt_packedchar> ascii(kAsciiCount), latin(kLatinCount);
  stbtt_pack_range ranges[2] = {};
  ranges[0].font_size = static_cast<float>(pixel_size);
  ranges[0].first_unicode_codepoint_in_range = kAsciiFirst;
  ranges[0].num_chars = kAsciiCount;
  ranges[0].chardata_for_range = ascii.data();
  ranges[1].font_size = static_cast<float>(pixel_size);
  ranges[1].first_unicode_codepoint_in_range = kLatinFirst;
  ranges[1].num_chars = kLatinCount;
  ranges[1].chardata_for_range = latin.data();
  stbtt_pack_context pack;
  // One texel of padding keeps neighbouring glyphs from bleeding into each other when the atlas is
  // filtered.
  if (stbtt_PackBegin(&pack, atlas->coverage_.data(), size, size, 0, 1, nullptr) == 0) return nullptr;
  const int packed = stbtt_PackFontRanges(&pack, bytes->data(), 0, ranges, 2);
  stbtt_PackEnd(&pack);
  if (packed == 0) LogWarning("font atlas of size {} is missing glyphs", pixel_size);

  stbtt_fontinfo info;
  stbtt_InitFont(&info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixel_size));
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  // The font's descent is negative, so subtracting it adds the depth below the baseline.
  atlas->line_height_ = static_cast<float>(ascent - descent + gap) * scale;

  auto convert = [&](std::vector<stbtt_packedchar>& chars, std::vector<Glyph>& out, int first) {
    out.resize(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
      float x = 0, y = 0;
      stbtt_aligned_quad q;
      // The pen restarts at zero for every glyph, which makes each box relative to its own origin.
      stbtt_GetPackedQuad(chars.data(), size, size, static_cast<int>(i), &x, &y, &q, 0);
      const int glyph = stbtt_FindGlyphIndex(&info, first + static_cast<int>(i));
      out[i] = Glyph{q.x0, q.y0, q.x1, q.y1, q.s0, q.t0, q.s1, q.t1, chars[i].xadvance, glyph != 0};
    }
  };
  convert(ascii, atlas->ascii_, kAsciiFirst);
  convert(latin, atlas->latin1_, kLatinFirst);
  return atlas;
}

const FontAtlas::Glyph* FontAtlas::Find(char32_t c) const {
  if (c >= kAsciiFirst && c < kAsciiFirst + kAsciiCount) return &ascii_[c - kAsciiFirst];
  if (c >= kLatinFirst && c < kLatinFirst + kLatinCount) return &latin1_[c - kLatinFirst];
  return nullptr;
}

bool FontAtlas::HasGlyph(char32_t c) const {
  const Glyph* g = Find(c);
  return g != nullptr && g->present;
}

TextBlock FontAtlas::Layout(std::string_view utf8) const {
  TextBlock block;
  float pen = 0.0f, baseline = -ascent_;
  int lines = 1;
  for (char32_t c : DecodeUtf8(utf8)) {
    if (c == U'\n') {
      block.width = std::max(block.width, pen);
      pen = 0.0f;
      baseline -= line_height_;
      ++lines;
      continue;
    }
    const Glyph* g = Find(c);
    // '?' lies in the ASCII range, so this second lookup cannot return null.
    if (g == nullptr || !g->present) g = Find(U'?');
    // A glyph with no width, such as a space, yields no quad but still advances the pen.
    if (g->x1 > g->x0) {
      block.quads.push_back(GlyphQuad{pen + g->x0, baseline - g->y1, pen + g->x1, baseline - g->y0, g->u0, g->v0,
                                      g->u1, g->v1});
    }
    pen += g->advance;
  }
  // The last line has no newline to record its width. Empty text still measures one line high.
  block.width = std::max(block.width, pen);
  block.height = line_height_ * static_cast<float>(lines);
  return block;
}

}  // namespace rc
