#pragma once
// Pictures: RGBA images the game makes itself (textures of surfaces, HUD and
// button pictures). Content registers a maker under a resource path; the
// picture is made on first use and kept. PNG files are read and written
// here too (screenshots, tests).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace rc {

struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top, 4 bytes a pixel
  bool repeat = true;              // wraps (surfaces) or clamps at the edges (HUD pictures)
  // A repeating picture is drawn from smaller copies far away, unless this
  // is off: software rasterisers pay dearly for those on pictures seen edge on.
  bool mipmaps = true;

  Picture() = default;
  Picture(int w, int h, Color fill = {0, 0, 0, 0});
  bool empty() const { return width <= 0 || height <= 0; }
  void Set(int x, int y, Color c);
  Color Get(int x, int y) const;
};

using PictureMaker = std::function<Picture()>;

// Registers (or replaces) the maker of a resource path, for every runtime.
void RegisterPicture(std::string path, PictureMaker maker);
bool HasPicture(std::string_view path);
// The picture of a path, made on first use; nullptr for an unknown path
// (logged once).
const Picture* FindPicture(std::string_view path);

// PNG files. Rows of `rgba` from the top. Errors are logged and return
// false / an empty picture.
bool SavePng(const std::string& file, const Picture& picture);
Picture LoadPng(const std::string& file);

}  // namespace rc
