// The pictures of the race screen: touch-zone buttons, start lights, the
// message band, the camera and pause buttons, the steering wheel. Drawn
// white or in plain colours: the screen images tint them.
#include <algorithm>
#include <cmath>

#include "content/visuals/gui_pictures.h"
#include "content/visuals/paint.h"
#include "content/visuals/pause_pictures.h"
#include "content/visuals/visuals_internal.h"

namespace rc {
namespace {

// Each painter builds its picture by layering shapes with Fill, so the order of the calls is the
// stacking order: plate, then fill, then mark. Button is the shared base of the arrow, camera and
// pause buttons. RegisterGuiPictures ties the painters to the names under GUI/, and
// PaintSteeringWheel sits outside the unnamed namespace so that other code can draw the same wheel
// into its own picture.
constexpr int kButton = 128;
// Centre of a button on both axes, 64 pixels. Plates are sized from it, but the marks use fixed
// pixel sizes and would not grow with kButton.
constexpr float kC = kButton * 0.5f;

// The fill is inset 6 pixels more than the dark plate and its corner radius is 6 smaller (20
// against 26), which keeps the border even round the corners. An empty mark leaves a plain button
// to paint on.
Picture Button(Color fill, const std::vector<Vec2>& mark) {
  Picture p(kButton, kButton);
  p.repeat = false;
  using namespace paint;
  Fill(p, [](float x, float y) { return RoundedBox(x, y, kC, kC, kC - 3, kC - 3, 26); }, Color{0.05f, 0.05f, 0.06f, 0.85f});
  Fill(p, [](float x, float y) { return RoundedBox(x, y, kC, kC, kC - 9, kC - 9, 20); }, fill);
  if (!mark.empty()) Fill(p, [&](float x, float y) { return ConvexPolygon(x, y, mark); }, Color{1, 1, 1, 0.95f});
  return p;
}

// A triangle pointing along `dir` (rows go down: up is -y).
std::vector<Vec2> Arrow(Vec2 dir) {
  // A quarter turn of `dir`, which must have unit length. For up, (0, -1), side is (1, 0), giving
  // the tip (64, 30) and base corners (96, 88) and (32, 88).
  const Vec2 side(-dir.y, dir.x);
  const Vec2 c(kC, kC);
  return {c + dir * 34.0f, c - dir * 24.0f + side * 32.0f, c - dir * 24.0f - side * 32.0f};
}

Picture Transparent() {
  Picture p(4, 4);
  p.repeat = false;
  return p;
}

Picture Light() {
  Picture p(kButton, kButton);
  p.repeat = false;
  using namespace paint;
  Fill(p, [](float x, float y) { return Circle(x, y, kC, kC, kC - 2); }, Color{0.08f, 0.08f, 0.08f, 1});
  Fill(p, [](float x, float y) { return Circle(x, y, kC, kC, kC - 12); }, Color{0.5f, 0.5f, 0.5f, 1});
  Fill(p, [](float x, float y) { return Circle(x, y, kC - 10, kC - 12, 18); }, Color{1, 1, 1, 0.6f});
  return p;
}

Picture Band() {
  Picture p(16, 32);
  p.repeat = false;
  for (int y = 0; y < p.height; ++y) {
    // Distance from the middle, 0 to 1; the 16 is half the picture's height and must change with
    // it. Rows 15 and 16 get an alpha near 0.9, rows 0 and 31 about 0.06.
    const float t = std::abs((static_cast<float>(y) + 0.5f) / 16.0f - 1.0f);
    for (int x = 0; x < p.width; ++x) p.Set(x, y, Color{0.0f, 0.0f, 0.0f, 0.9f * (1.0f - t * t)});
  }
  return p;
}

Picture CameraButton() {
  Picture p = Button(Color{0.25f, 0.28f, 0.33f, 0.9f}, {});
  using namespace paint;
  Fill(p, [](float x, float y) { return RoundedBox(x, y, kC, kC + 6, 38, 26, 8); }, Color{1, 1, 1, 0.95f});
  Fill(p, [](float x, float y) { return RoundedBox(x, y, kC - 14, kC - 24, 12, 8, 3); }, Color{1, 1, 1, 0.95f});
  // Repeats the button's fill colour to make a ring in the white body, so the two must change
  // together.
  Fill(p, [](float x, float y) { return Circle(x, y, kC, kC + 6, 17); }, Color{0.25f, 0.28f, 0.33f, 1});
  Fill(p, [](float x, float y) { return Circle(x, y, kC, kC + 6, 10); }, Color{1, 1, 1, 0.95f});
  return p;
}

Picture PauseButton() {
  Picture p = Button(Color{0.25f, 0.28f, 0.33f, 0.9f}, {});
  using namespace paint;
  Fill(p, [](float x, float y) { return RoundedBox(x, y, kC - 16, kC, 8, 30, 3); }, Color{1, 1, 1, 0.95f});
  Fill(p, [](float x, float y) { return RoundedBox(x, y, kC + 16, kC, 8, 30, 3); }, Color{1, 1, 1, 0.95f});
  return p;
}

Picture SteeringWheel() {
  Picture p(256, 256);
  p.repeat = false;
  PaintSteeringWheel(p, 128, 128, 124, Color{0.12f, 0.12f, 0.13f, 0.95f}, Color{0.2f, 0.2f, 0.22f, 1});
  return p;
}

}  // namespace

void PaintSteeringWheel(Picture& p, float cx, float cy, float radius, Color rim, Color hub) {
  using namespace paint;
  // Sizes below are for a radius of 124; a radius of 62 halves them all.
  const float k = radius / 124.0f;
  // The absolute value turns the disc into a band 14 either side of 110, so the rim's outer edge
  // lands on `radius`.
  Fill(p, [&](float x, float y) { return std::abs(Circle(x, y, cx, cy, 110 * k)) - 14 * k; }, rim);
  // Three spokes: left, right and down, and the hub.
  Fill(p, [&](float x, float y) { return RoundedBox(x, y, cx, cy - 4 * k, 104 * k, 11 * k, 5 * k); }, rim);
  Fill(p, [&](float x, float y) { return RoundedBox(x, y, cx, cy + 50 * k, 11 * k, 56 * k, 5 * k); }, rim);
  // Painted after the spokes to cover where they meet.
  Fill(p, [&](float x, float y) { return Circle(x, y, cx, cy, 34 * k); }, hub);
  // The top mark shows where straight ahead is.
  Fill(p, [&](float x, float y) { return RoundedBox(x, y, cx, cy - 110 * k, 8 * k, 14 * k, 3 * k); },
       Color{0.95f, 0.75f, 0.1f, 1});
}

void RegisterGuiPictures() {
  RegisterPicture("GUI/Acelerador", [] { return Button({0.15f, 0.62f, 0.25f, 0.9f}, Arrow({0, -1})); });
  RegisterPicture("GUI/Freno", [] { return Button({0.75f, 0.15f, 0.12f, 0.9f}, Arrow({0, 1})); });
  RegisterPicture("GUI/Izquierda", [] { return Button({0.2f, 0.35f, 0.7f, 0.9f}, Arrow({-1, 0})); });
  RegisterPicture("GUI/Derecha", [] { return Button({0.2f, 0.35f, 0.7f, 0.9f}, Arrow({1, 0})); });
  RegisterPicture("GUI/Transparente", Transparent);
  RegisterPicture("GUI/Semaforo", Light);
  RegisterPicture("GUI/FondoMensaje", Band);
  RegisterPicture("GUI/BotonCambioCamara", CameraButton);
  RegisterPicture("GUI/BotonMenuAjustes", PauseButton);
  RegisterPicture("GUI/Volante", SteeringWheel);
  RegisterPausePictures();
}

}  // namespace rc
