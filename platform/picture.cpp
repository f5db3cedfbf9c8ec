/*
 * Keeps one process-wide table from resource path to picture maker, and moves pixels between
 * memory and PNG files. RegisterPicture stores a maker without running it; FindPicture runs it on
 * the first request and hands out a pointer to the result, which the table owns. SavePng and
 * LoadPng work on pictures directly and don't touch the table.
 */
#include "platform/picture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "platform/log.h"

namespace rc {
namespace {

// Adding one half rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128, and 1.0 becomes
// 255.5, cut to 255.
std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

struct Entry {
  PictureMaker maker;
  std::unique_ptr<Picture> made;
};

std::map<std::string, Entry, std::less<>>& Registry() {
  static std::map<std::string, Entry, std::less<>> registry;
  return registry;
}

}  // namespace

Picture::Picture(int w, int h, Color fill) : width(std::max(0, w)), height(std::max(0, h)) {
  rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  const std::uint8_t px[4] = {Byte(fill.r), Byte(fill.g), Byte(fill.b), Byte(fill.a)};
  for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy(px, px + 4, rgba.begin() + static_cast<long>(i));
}

void Picture::Set(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width || y >= height) return;
  // Widened before multiplying, so a large picture can't overflow int. In a picture 10 wide, pixel
  // (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
  std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  p[0] = Byte(c.r);
  p[1] = Byte(c.g);
  p[2] = Byte(c.b);
  p[3] = Byte(c.a);
}

Color Picture::Get(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color{0, 0, 0, 0};
  const std::uint8_t* p =
      &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4];
  return Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void RegisterPicture(std::string path, PictureMaker maker) {
  // Replacing an entry also frees the picture its old maker made, so pointers FindPicture gave out
  // for this path must not be used afterwards.
  Registry()[std::move(path)] = Entry{std::move(maker), nullptr};
}

bool HasPicture(std::string_view path) { return Registry().find(path) != Registry().end(); }

const Picture* FindPicture(std::string_view path) {
  auto& reg = Registry();
  auto it = reg.find(path);
  if (it == reg.end()) {
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(path)).second) LogWarning("no picture is made for '{}'", path);
    return nullptr;
  }
  // If the maker throws, nothing is stored and the next request runs it again.
  if (!it->second.made) it->second.made = std::make_unique<Picture>(it->second.maker());
  return it->second.made.get();
}

bool SavePng(const std::string& file, const Picture& picture) {
  if (picture.empty()) {
    LogError("cannot write '{}': the picture is empty", file);
    return false;
  }
  const int ok = stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4);
  if (ok == 0) LogError("could not write the picture '{}'", file);
  return ok != 0;
}

Picture LoadPng(const std::string& file) {
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, which is what the size
  // computed below relies on.
  stbi_uc* data = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (data == nullptr) {
    LogError("could not read the picture '{}': {}", file, stbi_failure_reason());
    return Picture();
  }
  Picture p;
  p.width = w;
  p.height = h;
  p.rgba.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return p;
}

}  // namespace rc
