#pragma once
// Drawing shared by the menu screens' pictures: one palette, shapes filled
// only over the box they can cover, colour that varies across a shape, and
// text written with the game's font into a picture.
#include <functional>
#include <string>

#include "content/visuals/paint.h"
#include "platform/picture.h"

namespace rc::menu_paint {

using Shape = std::function<float(float, float)>;
using Shader = std::function<Color(float, float)>;

// The menus' palette: dark blue-grey panels, amber and orange accents,
// white text.
inline constexpr Color kPizarraAlta{0.22f, 0.26f, 0.33f, 1.0f};
inline constexpr Color kPizarraBaja{0.10f, 0.12f, 0.16f, 1.0f};
inline constexpr Color kBorde{0.55f, 0.62f, 0.74f, 1.0f};
inline constexpr Color kContorno{0.02f, 0.02f, 0.03f, 0.85f};
inline constexpr Color kAmbar{1.0f, 0.72f, 0.18f, 1.0f};
inline constexpr Color kNaranja{0.96f, 0.46f, 0.1f, 1.0f};
inline constexpr Color kBlancoTexto{0.97f, 0.97f, 1.0f, 1.0f};
inline constexpr Color kVerde{0.3f, 0.86f, 0.4f, 1.0f};

// A picture clear all over, clamped at its edges.
Picture Blank(int w, int h);

Shape Box(float cx, float cy, float hw, float hh, float r);
Shape Disc(float cx, float cy, float r);
Shape Polygon(std::vector<Vec2> points);  // convex
// Any simple polygon (a star): the exact distance to its edges, negative
// inside. Slower than Polygon; keep it to small boxes.
Shape Outline(std::vector<Vec2> points);
// A five-pointed star, its points at radius `ro` and its notches at `ri`,
// one point up.
Shape Star(float cx, float cy, float ro, float ri);
// A stroke from a to b, `half` its half-width, round ends.
Shape Line(Vec2 a, Vec2 b, float half);
// The band of a shape's edge, `half` to each side of it.
Shape Rim(Shape s, float half);
Shape Union(Shape a, Shape b);
Shape Cut(Shape a, Shape away);
Shape Intersect(Shape a, Shape b);

// Like paint::Fill, with the colour taken at each pixel, and only the box
// (x0, y0)-(x1, y1) looked at (the whole picture when the box is empty).
void FillWith(Picture& p, const Shape& s, const Shader& colour, float x0 = 0, float y0 = 0, float x1 = 0, float y1 = 0);
void FillIn(Picture& p, const Shape& s, Color c, float x0, float y0, float x1, float y1);
// The shape from `top` at row y0 to `bottom` at row y1.
void Gradient(Picture& p, const Shape& s, float y0, float y1, Color top, Color bottom);

// Blends `c` over one pixel, `cover` of it (0..1); outside the picture, nothing.
void Blend(Picture& p, int x, int y, Color c, float cover);

Color Scale(Color c, float k);  // rgb times k, alpha kept
Color WithAlpha(Color c, float a);

// A white tick centred at (cx, cy), `size` across.
void Tick(Picture& p, float cx, float cy, float size, Color c);

// Text coverage (0..1 per pixel) of a line written at `pixel_size`, its
// box centred on (cx, cy); `slant` leans it (x moves right by slant per
// pixel up); `grow` thickens the strokes by that many pixels.
struct Mask {
  int width = 0, height = 0;
  std::vector<float> cover;
  float At(int x, int y) const;
};
Mask TextMask(int w, int h, const std::string& text, int pixel_size, float cx, float cy, float slant = 0.0f,
              bool bold = false);
// The mask widened by `radius` pixels (a round brush).
Mask Grow(const Mask& m, float radius);
void FillMask(Picture& p, const Mask& m, const Shader& colour);
// Writes a line of text centred on (cx, cy).
void Write(Picture& p, const std::string& text, int pixel_size, float cx, float cy, Color c, bool bold = false);

}  // namespace rc::menu_paint
