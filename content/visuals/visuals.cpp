/*
 * Registers the game's pictures and models, and dresses the distance signs. RegisterVisuals sets
 * up the pictures first, then the cars and the signs. Each sign template found is registered again
 * under its own path, with a builder that runs the earlier one and then adds models to the
 * children it looks up by name. The board's picture is drawn pixel by pixel, its digits stamped
 * from the font's atlas.
 */
#include "content/visuals/visuals.h"

#include <cmath>

#include "content/track_templates.h"
#include "content/visuals/menu_picture_makers.h"
#include "content/visuals/visuals_internal.h"
#include "platform/font.h"
#include "platform/picture.h"

namespace rc {
namespace {

std::shared_ptr<const Mesh> Box(const Vec3& size, const Vec4& colour) {
  auto m = std::make_shared<Mesh>();
  m->AddBox(Vec3(0.0f), size, colour);
  m->ComputeBounds();
  return m;
}

// A white board with a red rim and the distance in black, written with the
// game's font.
Picture SignPicture(const std::string& text) {
  Picture p(256, 160, Color{0.95f, 0.95f, 0.93f, 1});
  p.repeat = false;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (x < 10 || y < 10 || x >= p.width - 10 || y >= p.height - 10) p.Set(x, y, Color{0.8f, 0.1f, 0.08f, 1});
    }
  }
  // With no font the board keeps its rim and stays blank.
  const auto font = FontAtlas::Make(110);
  if (!font) return p;
  const TextBlock block = font->Layout(text);
  const int n = font->atlas_size();
  // The block's top-left at (0, 0), y going down as negative: centre it.
  const float left = (static_cast<float>(p.width) - block.width) * 0.5f;
  // Sits 8 pixels below true centre: a block 100 high starts at row 38, not 30.
  const float top = (static_cast<float>(p.height) - block.height) * 0.5f + 8.0f;
  for (const GlyphQuad& g : block.quads) {
    // Glyph corners are fractions of the square atlas; times its side they give texels, so a glyph
    // is copied one to one, unscaled.
    const int w = static_cast<int>(std::lround((g.u1 - g.u0) * static_cast<float>(n)));
    const int h = static_cast<int>(std::lround((g.v1 - g.v0) * static_cast<float>(n)));
    const int u = static_cast<int>(std::lround(g.u0 * static_cast<float>(n)));
    const int v = static_cast<int>(std::lround(g.v0 * static_cast<float>(n)));
    // Layout y grows upward and picture rows downward, so y1 is subtracted: with top 38 and y1 -20
    // the glyph starts at row 58.
    const int x0 = static_cast<int>(std::lround(left + g.x0)), y0 = static_cast<int>(std::lround(top - g.y1));
    for (int j = 0; j < h; ++j) {
      for (int i = 0; i < w; ++i) {
        const float cover = static_cast<float>(font->coverage()[static_cast<std::size_t>((v + j) * n + u + i)]) / 255.0f;
        if (cover <= 0.0f) continue;
        // Blends toward black by coverage: 0.25 leaves three quarters of the board's colour.
        const Color under = p.Get(x0 + i, y0 + j);
        p.Set(x0 + i, y0 + j, Color{under.r * (1 - cover), under.g * (1 - cover), under.b * (1 - cover), 1});
      }
    }
  }
  return p;
}

}  // namespace

// A sign is a post and a board scaled from unit boxes.
void RegisterTrackObjectVisuals(Runtime& runtime) {
  static const auto post = Box(Vec3(1.0f), Rgba(0.55f, 0.55f, 0.58f));
  static const auto board = Box(Vec3(1.0f), Rgba(1.0f, 1.0f, 1.0f));
  const std::pair<const char*, const char*> signs[] = {
      {kPlantillaLetrero20, "20"}, {kPlantillaLetrero70, "70"}, {kPlantillaLetrero200, "200"}};
  for (const auto& [path, text] : signs) {
    const ObjectTemplate* t = runtime.FindTemplate(path);
    if (t == nullptr) continue;
    const std::string picture = std::string(path) + "/Cartel";
    RegisterPicture(picture, [text = std::string(text)] { return SignPicture(text); });
    // Copied so that the new builder holds the earlier one itself and can build the children
    // before they are looked up.
    TemplateBuilder inner = t->build;
    runtime.RegisterTemplate(path, [inner, picture](Object& root) {
      inner(root);
      if (ObjectRef p = root.FindChild("Poste")) AddModel(*p, post);
      Material face;
      face.texture = picture;
      if (ObjectRef b = root.FindChild("Tablero")) AddModel(*b, board, face);
    });
  }
}

void RegisterVisuals(Runtime& runtime) {
  RegisterSurfacePictures();
  RegisterBackdropPictures();
  RegisterGuiPictures();
  RegisterMenuPictures();
  RegisterCarVisuals(runtime);
  RegisterTrackObjectVisuals(runtime);
}

}  // namespace rc
