/*
 * Paints the icon back to front on a transparent square: the tile, the chequered band, then the
 * car, each paint::Fill covering what lies beneath it. Coordinates are on the 128-unit grid and
 * are multiplied by s, so one set of numbers serves every size. The order of the fills matters,
 * because the pillar and the wheel arches are made by painting over earlier shapes.
 */
#include "content/visuals/icon.h"

#include "content/visuals/paint.h"

namespace rc {

Picture GameIcon(int size) {
  Picture p(size, size, Color{0, 0, 0, 0});
  p.repeat = false;
  const float s = static_cast<float>(size) / 128.0f;  // drawn on a 128-unit grid
  auto box = [&](float cx, float cy, float hw, float hh, float r) {
    return [=](float x, float y) { return paint::RoundedBox(x, y, cx * s, cy * s, hw * s, hh * s, r * s); };
  };
  const Color tile{0.11f, 0.23f, 0.45f, 1.0f};
  const Color white{0.96f, 0.96f, 0.94f, 1.0f};
  const Color black{0.08f, 0.08f, 0.10f, 1.0f};
  const Color body{0.90f, 0.32f, 0.10f, 1.0f};
  const Color glass{0.62f, 0.80f, 0.92f, 1.0f};

  paint::Fill(p, box(64, 64, 62, 62, 18), tile);

  // Chequered band across the top: white squares on a black strip.
  paint::Fill(p, box(64, 30, 46, 12, 3), black);
  // Only squares with an even col + row are painted, and the black strip shows through as the
  // others. Column 0 of row 0 is centred at 24, so it spans 18 to 30.
  for (int col = 0; col < 8; ++col) {
    for (int row = 0; row < 2; ++row) {
      if ((col + row) % 2 != 0) continue;
      const float cx = 18.0f + 6.0f + 12.0f * static_cast<float>(col);
      const float cy = 18.0f + 6.0f + 12.0f * static_cast<float>(row);
      paint::Fill(p, box(cx, cy, 6, 6, 0.5f), white);
    }
  }

  // The car seen from the side, nose to the right.
  const std::vector<Vec2> cabin = {{44 * s, 74 * s}, {52 * s, 58 * s}, {80 * s, 58 * s}, {92 * s, 74 * s}};
  paint::Fill(p, [&](float x, float y) { return paint::ConvexPolygon(x, y, cabin); }, body);
  // One pane for both windows; the pillar is painted afterwards to split it.
  const std::vector<Vec2> window = {{51 * s, 72 * s}, {56 * s, 62 * s}, {78 * s, 62 * s}, {86 * s, 72 * s}};
  paint::Fill(p, [&](float x, float y) { return paint::ConvexPolygon(x, y, window); }, glass);
  paint::Fill(p, box(67, 72, 2, 11, 0.5f), body);  // pillar between the windows
  paint::Fill(p, box(64, 84, 44, 11, 6), body);
  paint::Fill(p, box(64, 83, 44, 2, 1), white);  // livery stripe
  for (float cx : {38.0f, 90.0f}) {
    // The tile's colour at radius 12 hides the body and leaves a 2-unit arch around the black tyre
    // of radius 10.
    paint::Fill(p, [&](float x, float y) { return paint::Circle(x, y, cx * s, 96 * s, 12 * s); }, tile);
    paint::Fill(p, [&](float x, float y) { return paint::Circle(x, y, cx * s, 96 * s, 10 * s); }, black);
    paint::Fill(p, [&](float x, float y) { return paint::Circle(x, y, cx * s, 96 * s, 4 * s); }, Color{0.7f, 0.7f, 0.72f, 1});
  }
  return p;
}

}  // namespace rc
