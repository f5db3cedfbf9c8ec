// The immediate GUI's recorded elements, drawn with the overlay's shader:
// flat quads for backgrounds, pictures by resource path and text from the
// game's font atlases, each through the GUI matrix it was drawn with.
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gui.h"
#include "platform/video/renderer.h"

namespace rc {
namespace {

// Quads waiting for one draw call: eight floats a vertex (x, y, u, v, r, g, b, a), all with the
// same texture and coverage mode.
struct Batch {
  std::vector<float> vertices;
  GLuint texture = 0;
  int coverage = 0;
};

}  // namespace

// Walks the elements in recorded order, so later ones cover earlier ones. The shader gets the GUI
// size as its screen while the viewport takes the output size, so the two may differ. With no
// elements it returns before touching any GL state.
void Renderer::DrawGui(const ImmediateGui& gui, int gui_width, int gui_height, int width, int height) {
  if (gui.elements().empty() || overlay_program_ == 0) return;
  const float gh = static_cast<float>(gui_height);
  BeginOverlay(width, height, static_cast<float>(gui_width), gh);
  glActiveTexture(GL_TEXTURE0);

  Batch batch;
  auto flush = [&] {
    if (batch.vertices.empty()) return;
    glBindTexture(GL_TEXTURE_2D, batch.texture);
    SetOverlayCoverage(batch.coverage);
    overlay_buffers_.Bind(batch.vertices.data(), batch.vertices.size() * sizeof(float));
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.vertices.size() / 8));
    ++stats_.draw_calls;
    batch.vertices.clear();
  };
  // A quad given in GUI pixels (y down), turned by the matrix, then put in
  // the shader's pixels (y up).
  auto quad = [&](GLuint texture, int coverage, const Mat3& m, float x0, float y0, float x1, float y1, float u0,
                  float v0, float u1, float v1, const Color& c) {
    if (c.a <= 0.0f) return;
    // A change of texture or coverage sends the waiting quads first, which keeps the painting
    // order.
    if (texture != batch.texture || coverage != batch.coverage) {
      flush();
      batch.texture = texture;
      batch.coverage = coverage;
    }
    const float corners[6][4] = {{x0, y0, u0, v0}, {x1, y0, u1, v0}, {x1, y1, u1, v1},
                                 {x0, y0, u0, v0}, {x1, y1, u1, v1}, {x0, y1, u0, v1}};
    for (const auto& p : corners) {
      // The third coordinate of 1 lets the matrix translate. Then y flips: in a GUI 600 high, y 50
      // becomes 550.
      const Vec3 at = m * Vec3(p[0], p[1], 1.0f);
      batch.vertices.insert(batch.vertices.end(), {at.x, gh - at.y, p[2], p[3], c.r, c.g, c.b, c.a});
    }
  };
  auto times = [](const Color& a, const Color& b) { return Color{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; };
  auto fill = [&](const GuiElement& e, const PixelRect& r, Color c) {
    quad(cache_.white(), 0, e.matrix, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, times(c, e.tint));
  };

  for (const GuiElement& e : gui.elements()) {
    const PixelRect& r = e.rect;
    Color back = e.look.background_color;
    if (e.hot) back = Color{std::min(back.r + 0.2f, 1.0f), std::min(back.g + 0.2f, 1.0f), std::min(back.b + 0.2f, 1.0f), back.a};
    fill(e, r, back);
    if (!e.texture.empty()) {
      quad(cache_.TextureFor(e.texture), 0, e.matrix, r.x, r.y, r.x + r.width, r.y + r.height, 0, 0, 1, 1, e.tint);
    }
    std::string text = e.text;
    // A hot text field shows the text being composed and a caret bar, so even an empty one has
    // something to draw.
    if (e.kind == GuiElementKind::TextField && e.hot) text += e.composing + "|";
    if (text.empty() || e.look.font_size < 1) continue;
    const GpuFont* font = cache_.FontFor(std::min(e.look.font_size, 256));
    if (font == nullptr) continue;
    const TextBlock block = font->atlas->Layout(text);
    const GuiMargins& pad = e.look.padding;
    const float inner_w = r.width - pad.left - pad.right;
    const float inner_h = r.height - pad.top - pad.bottom;
    float left = r.x + pad.left, top = r.y + pad.top;
    // The free space is shared out by alignment: 100 inside and a block 40 wide move the centre
    // case by 30 and the right case by 60. A block that is too wide gives a negative shift and
    // spills over the padding.
    switch (e.look.alignment) {
      case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter:
        left += 0.5f * (inner_w - block.width);
        break;
      case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight:
        left += inner_w - block.width;
        break;
      default: break;
    }
    switch (e.look.alignment) {
      case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight:
        top += 0.5f * (inner_h - block.height);
        break;
      case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight:
        top += inner_h - block.height;
        break;
      default: break;
    }
    // Whole GUI pixels keep glyphs from being smeared across two pixels when the matrix does not
    // scale or turn them.
    left = std::round(left);
    top = std::round(top);
    const Color c = times(e.look.text_color, e.tint);
    // Glyph quads run y up from the block's top-left corner.
    for (const GlyphQuad& g : block.quads) {
      // Here y runs down, so the glyph's upper edge y1 gives the smaller value: top 100 with y1 =
      // -2 and y0 = -14 spans 102 to 114.
      quad(font->texture, 1, e.matrix, left + g.x0, top - g.y1, left + g.x1, top - g.y0, g.u0, g.v0, g.u1, g.v1, c);
    }
  }
  // The last batch has no later change to send it.
  flush();
  glBindVertexArray(0);
  glDisable(GL_BLEND);
}

}  // namespace rc
