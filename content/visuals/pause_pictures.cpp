/*
 * Paints the settings page's buttons, cards, marks and sliders from signed-distance shapes, and
 * registers the functions that draw them. Small helpers make shapes, which are combined with
 * std::max for overlap, std::min for union and a minus sign for the outside, then blended by Fill.
 * A button or card starts from Panel and gets its pictogram on top, while Mark and TickedBox are
 * separate pictures laid over those. The overlays repeat the sizes used underneath, so each pair
 * has to change together.
 */
#include "content/visuals/pause_pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/scenes/pause_layout.h"
#include "content/visuals/gui_pictures.h"
#include "content/visuals/paint.h"

namespace rc {
namespace {

using namespace paint;
using Shape = std::function<float(float, float)>;

// Sizes in pixels. The wide buttons' pictograms scale mostly with kAltoAncho, but the sound
// buttons and cards use fixed pixel positions chosen for 128, so changing those two sizes means
// moving their drawings as well.
constexpr int kAltoAncho = 96;     // a wide button's picture height
constexpr int kLadoCuadrado = 128;
constexpr int kAltoTarjeta = 128;

constexpr Color kBlancoIcono{0.96f, 0.97f, 1.0f, 1.0f};
constexpr Color kVerdeMarca{0.3f, 0.9f, 0.42f, 1.0f};
constexpr Color kContorno{0.02f, 0.02f, 0.03f, 0.85f};

// The border's colour and the two ends of the body's gradient, in the order the initialisers below
// rely on.
struct Palette {
  Color border, top, bottom;
};
constexpr Palette kPizarra{{0.6f, 0.68f, 0.8f, 0.95f}, {0.25f, 0.29f, 0.37f, 0.94f}, {0.12f, 0.14f, 0.19f, 0.94f}};
constexpr Palette kVerde{{0.62f, 0.93f, 0.64f, 1.0f}, {0.2f, 0.62f, 0.3f, 0.97f}, {0.08f, 0.36f, 0.15f, 0.97f}};
constexpr Palette kRojo{{1.0f, 0.64f, 0.57f, 1.0f}, {0.74f, 0.21f, 0.16f, 0.97f}, {0.44f, 0.09f, 0.07f, 0.97f}};

Picture Blank(int w, int h) {
  Picture p(w, h);
  p.repeat = false;
  return p;
}

// The returned function holds copies of the numbers, so it can be kept after this call ends.
Shape Box(float cx, float cy, float hw, float hh, float r) {
  return [=](float x, float y) { return RoundedBox(x, y, cx, cy, hw, hh, r); };
}

// The shape in `bottom`, with `top` over it fading out from row y0 to y1.
void Gradient(Picture& p, const Shape& s, float y0, float y1, Color top, Color bottom) {
  Fill(p, s, bottom);
  // Fill turns a distance d into a cover of 0.5 - d, so this term yields the fade itself: -0.5 at
  // y0 is full cover, 0 midway is half, 0.5 at y1 is none. The max keeps the fade inside the
  // shape. y1 must be greater than y0.
  Fill(p, [&](float x, float y) { return std::max(s(x, y), 0.5f - std::clamp((y1 - y) / (y1 - y0), 0.0f, 1.0f)); },
       top);
}

// Distance to the nearest point of the stroke from a to b, less its half width, which gives round
// ends. The points must differ, or the division is by zero.
float Segment(float x, float y, Vec2 a, Vec2 b, float half) {
  const Vec2 p(x, y), ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) - half;
}

// Inside the angles a0..a1 (radians, rows down, a1 - a0 below half a turn)
// seen from (cx, cy).
float Wedge(float x, float y, float cx, float cy, float a0, float a1) {
  const Vec2 d(x - cx, y - cy);
  // Each term is the distance to a line through the centre, negative on the wedge's side, and the
  // max keeps what lies inside both. From half a turn upwards two half-planes no longer describe
  // the sector.
  return std::max(glm::dot(d, Vec2(std::sin(a0), -std::cos(a0))), glm::dot(d, Vec2(-std::sin(a1), std::cos(a1))));
}

float Ring(float x, float y, float cx, float cy, float r, float half) { return std::abs(Circle(x, y, cx, cy, r)) - half; }

float Ellipse(float x, float y, float cx, float cy, float rx, float ry, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  const float dx = x - cx, dy = y - cy;
  const float u = dx * c + dy * s, v = -dx * s + dy * c;
  // Zero exactly on the rim, but only approximate elsewhere. With radii 13 and 9.5, one pixel
  // beyond the long end reads as about 0.73, so the edge is slightly softer there.
  return (std::hypot(u / rx, v / ry) - 1.0f) * std::min(rx, ry);
}

void Check(Picture& p, float cx, float cy, float size, Color c) {
  const Vec2 a(cx - 0.42f * size, cy + 0.02f * size), b(cx - 0.12f * size, cy + 0.3f * size),
      e(cx + 0.42f * size, cy - 0.3f * size);
  const float half = 0.11f * size;
  // The min joins both strokes into one shape, so their smoothed edges are not blended twice at
  // the elbow.
  Fill(p, [&](float x, float y) { return std::min(Segment(x, y, a, b, half), Segment(x, y, b, e, half)); }, c);
}

// An arrow going most of the way round (cx, cy), its gap at the upper
// right and its head at the gap's lower end: anticlockwise, or clockwise
// mirrored.
void CircularArrow(Picture& p, float cx, float cy, float r, float half, Color c, bool clockwise) {
  // With rows going down, negative angles point up: -100 degrees is just left of straight up and
  // -28 is to the right and slightly up, leaving a gap of 72 degrees.
  const float gap0 = -100.0f * kDegToRad, gap1 = -28.0f * kDegToRad;
  // Reflects x about cx. It undoes itself, so the same function serves for sample points, as in
  // the ring, and for corners, as in the head.
  auto mirror = [&](float x) { return clockwise ? 2.0f * cx - x : x; };
  Fill(p, [&](float x, float y) {
    const float mx = mirror(x);
    return std::max(Ring(mx, y, cx, cy, r, half), -Wedge(mx, y, cx, cy, gap0, gap1));
  }, c);
  // The head at angle gap1, pointing the way the arrow turns.
  const Vec2 radial(std::cos(gap1), std::sin(gap1));
  // At right angles to radial, towards smaller angles, so the head points into the gap.
  const Vec2 along(radial.y, -radial.x);
  // Moved back from the gap's edge by a fifth of the radius so that the head's base overlaps the
  // end of the ring.
  const Vec2 at = Vec2(cx, cy) + radial * r - along * (0.2f * r);
  const float w = 2.3f * half, len = 2.6f * half;
  std::vector<Vec2> head = {at + along * len, at + radial * w, at - radial * w};
  // Mirroring reverses the order of the corners, which ConvexPolygon accepts.
  for (Vec2& v : head) v.x = mirror(v.x);
  Fill(p, [&](float x, float y) { return ConvexPolygon(x, y, head); }, c);
}

// A rounded panel: dark outline, light border, a body darkening downwards
// and a faint gloss on its upper half.
Picture Panel(int w, int h, const Palette& c) {
  Picture p = Blank(w, h);
  const float cx = 0.5f * static_cast<float>(w), cy = 0.5f * static_cast<float>(h);
  const float fh = static_cast<float>(h);
  // The border scales with the height but is at least 2 pixels: 4.32 at height 96 and 5.76 at 128.
  const float r = 0.22f * fh, edge = std::max(2.0f, 0.045f * fh);
  Fill(p, Box(cx, cy, cx - 1, cy - 1, r), kContorno);
  Fill(p, Box(cx, cy, cx - 2, cy - 2, r - 1), c.border);
  // The corner radius shrinks by as much as the half sizes do, from outline to border to body, so
  // the corners share their centres and the bands keep an even width.
  const Shape body = Box(cx, cy, cx - 2 - edge, cy - 2 - edge, r - 1 - edge);
  Gradient(p, body, 0.0f, fh, c.top, c.bottom);
  // The second term cuts the body off at 45% of the height.
  Fill(p, [&](float x, float y) { return std::max(body(x, y), y - 0.45f * fh); }, Color{1, 1, 1, 0.07f});
  return p;
}

// Ticked or on: a green rim over the panel's border and a green badge with
// a tick in the upper right corner.
Picture Mark(int w, int h) {
  Picture p = Blank(w, h);
  const float cx = 0.5f * static_cast<float>(w), cy = 0.5f * static_cast<float>(h);
  const float fh = static_cast<float>(h);
  // The same radius and edge as in Panel; they must stay equal for the rim to lie on the panel's
  // border.
  const float r = 0.22f * fh, edge = std::max(2.0f, 0.045f * fh);
  // The absolute value turns the box into a band around its outline. That outline runs along the
  // middle of Panel's border, and a half width of 1.1 edges makes the green cover the border and
  // spill a little to both sides.
  Fill(p, [&](float x, float y) { return std::abs(RoundedBox(x, y, cx, cy, cx - 2 - 0.5f * edge, cy - 2 - 0.5f * edge, r - 1)) - 1.1f * edge; },
       kVerdeMarca);
  const float br = 0.15f * fh, bx = static_cast<float>(w) - 0.19f * fh, by = 0.19f * fh;
  Fill(p, [&](float x, float y) { return Circle(x, y, bx, by, br + 0.25f * edge + 1.0f); }, kContorno);
  Fill(p, [&](float x, float y) { return Circle(x, y, bx, by, br); }, kVerdeMarca);
  Check(p, bx, by + 0.05f * br, 1.2f * br, kBlancoIcono);
  return p;
}

// --- the wide buttons: a pictogram in the square on their left.

struct IconSquare {
  // Centre and side in pixels of the wide button's picture.
  float cx, cy, side;
};
// The layout's margin and side are multiplied by the button's height, so they count in heights,
// also horizontally.
IconSquare LeftIcon() {
  const float h = static_cast<float>(kAltoAncho);
  return IconSquare{(kMargenIcono + 0.5f * kLadoIcono) * h, 0.5f * h, kLadoIcono * h};
}
int WideWidth() { return static_cast<int>(std::lround(kAspectoBotonAncho * static_cast<float>(kAltoAncho))); }

Picture AssistButton() {
  Picture p = Panel(WideWidth(), kAltoAncho, kPizarra);
  const IconSquare s = LeftIcon();
  const float half = 0.5f * s.side;
  // TickedBox repeats this side, corner radius and 3.5-pixel inset; change them in both places or
  // the tick will not fit over the empty box.
  Fill(p, Box(s.cx, s.cy, half, half, 0.22f * s.side), Color{0.85f, 0.88f, 0.93f, 1});
  Fill(p, Box(s.cx, s.cy, half - 3.5f, half - 3.5f, 0.22f * s.side - 3.5f), Color{0.05f, 0.06f, 0.08f, 0.95f});
  return p;
}

// The assist's box ticked, drawn exactly over the empty one.
Picture TickedBox() {
  const IconSquare s = LeftIcon();
  // The picture is just the square, rounded to whole pixels, with the box filling it from edge to
  // edge.
  const int n = static_cast<int>(std::lround(s.side));
  Picture p = Blank(n, n);
  const float c = 0.5f * static_cast<float>(n);
  Fill(p, Box(c, c, c, c, 0.22f * s.side), Color{0.85f, 0.88f, 0.93f, 1});
  Fill(p, Box(c, c, c - 3.5f, c - 3.5f, 0.22f * s.side - 3.5f), kVerdeMarca);
  Check(p, c, c + 0.03f * s.side, 0.62f * s.side, kBlancoIcono);
  return p;
}

Picture RestoreButton() {
  Picture p = Panel(WideWidth(), kAltoAncho, kPizarra);
  const IconSquare s = LeftIcon();
  CircularArrow(p, s.cx, s.cy, 0.34f * s.side, 0.08f * s.side, kBlancoIcono, false);
  return p;
}

Picture ContinueButton() {
  Picture p = Panel(WideWidth(), kAltoAncho, kVerde);
  const IconSquare s = LeftIcon();
  const float k = s.side;
  const std::vector<Vec2> play = {{s.cx - 0.26f * k, s.cy - 0.34f * k}, {s.cx + 0.36f * k, s.cy},
                                  {s.cx - 0.26f * k, s.cy + 0.34f * k}};
  // Taking 2 off the distance grows the triangle by 2 pixels. Its corners stay pointed, because
  // ConvexPolygon measures to the edges' lines.
  Fill(p, [&](float x, float y) { return ConvexPolygon(x, y, play) - 2.0f; }, kBlancoIcono);
  return p;
}

// Retiring: a white flag.
Picture AbandonButton() {
  Picture p = Panel(WideWidth(), kAltoAncho, kRojo);
  const IconSquare s = LeftIcon();
  const float k = s.side;
  const float pole_x = s.cx - 0.3f * k;
  Fill(p, Box(pole_x, s.cy + 0.02f * k, 0.045f * k, 0.46f * k, 0.03f * k), kBlancoIcono);
  // The flag starts on the pole's centre line so that no gap shows between them, and its outer
  // side hangs lower to suggest cloth.
  const std::vector<Vec2> flag = {{pole_x, s.cy - 0.42f * k}, {s.cx + 0.4f * k, s.cy - 0.34f * k},
                                  {s.cx + 0.4f * k, s.cy + 0.02f * k}, {pole_x, s.cy - 0.04f * k}};
  Fill(p, [&](float x, float y) { return ConvexPolygon(x, y, flag) - 1.0f; }, kBlancoIcono);
  return p;
}

// --- the sound switches.

Picture SpeakerButton() {
  Picture p = Panel(kLadoCuadrado, kLadoCuadrado, kPizarra);
  const float cx = 60.0f, cy = 70.0f;
  Fill(p, Box(cx - 24, cy, 9, 12, 3), kBlancoIcono);
  // The cone begins at x 42 while the box behind it reaches 45, so the two overlap without a seam.
  const std::vector<Vec2> cone = {{cx - 18, cy - 12}, {cx + 2, cy - 30}, {cx + 2, cy + 30}, {cx - 18, cy + 12}};
  Fill(p, [&](float x, float y) { return ConvexPolygon(x, y, cone) - 1.0f; }, kBlancoIcono);
  const float a = 48.0f * kDegToRad;
  // With a half width of 4 these arcs cover radii 11 to 19 and 24 to 32, each cut to 48 degrees
  // above and below the horizontal.
  for (float r : {15.0f, 28.0f}) {
    Fill(p, [&](float x, float y) { return std::max(Ring(x, y, cx + 4, cy, r, 4.0f), Wedge(x, y, cx + 4, cy, -a, a)); },
         kBlancoIcono);
  }
  return p;
}

// Two beamed quavers.
Picture MusicButton() {
  Picture p = Panel(kLadoCuadrado, kLadoCuadrado, kPizarra);
  // Shifts the whole drawing at once; the heads end up at (32, 98) and (74, 90), and the stems and
  // beam are placed from them.
  const float dx = -6.0f, dy = 6.0f;
  const Vec2 heads[2] = {{38 + dx, 92 + dy}, {80 + dx, 84 + dy}};
  for (const Vec2& h : heads) {
    Fill(p, [&](float x, float y) { return Ellipse(x, y, h.x, h.y, 13.0f, 9.5f, -0.4f); }, kBlancoIcono);
    Fill(p, Box(h.x + 10.0f, h.y - 26.0f, 2.8f, 26.0f, 1.0f), kBlancoIcono);
  }
  // The stems are centred 10 right of the heads and 2.8 wide to each side, so 7.2 and 12.8 are the
  // outer sides of the pair. The beam runs from x 39.2 to 86.8, and its upper edge meets the stem
  // tops at y 46 and 38.
  const float l = heads[0].x + 7.2f, r = heads[1].x + 12.8f;
  const float lt = heads[0].y - 52.0f, rt = heads[1].y - 52.0f;
  const std::vector<Vec2> beam = {{l, lt}, {r, rt}, {r, rt + 11.0f}, {l, lt + 11.0f}};
  Fill(p, [&](float x, float y) { return ConvexPolygon(x, y, beam); }, kBlancoIcono);
  return p;
}

// --- the control-mode cards: a small picture of each layout.

int CardWidth() { return static_cast<int>(std::lround(kAspectoTarjeta * static_cast<float>(kAltoTarjeta))); }

// The tips lie 40k from the centre and the bases 12k. The 2 pixels of growth do not scale with k.
void SteerArrows(Picture& p, float cx, float cy, float k) {
  const std::vector<Vec2> left = {{cx - 40 * k, cy}, {cx - 12 * k, cy - 20 * k}, {cx - 12 * k, cy + 20 * k}};
  const std::vector<Vec2> right = {{cx + 40 * k, cy}, {cx + 12 * k, cy - 20 * k}, {cx + 12 * k, cy + 20 * k}};
  for (const auto* t : {&left, &right}) {
    Fill(p, [&](float x, float y) { return ConvexPolygon(x, y, *t) - 2.0f; }, kBlancoIcono);
  }
}

// A pedal: a rounded plate with grooves across it, hanging from its arm.
void Pedal(Picture& p, float cx, float cy, float hw, float hh, Color c) {
  const Color metal{0.72f, 0.76f, 0.82f, 1};
  // The arm's upper end, 14 pixels above the plate and off to the right. The arm is painted before
  // the plate, which hides its lower end.
  const Vec2 pivot(cx + 0.6f * hw, cy - hh - 14);
  Fill(p, [&](float x, float y) { return Segment(x, y, Vec2(cx, cy - 0.5f * hh), pivot, 3.5f); }, kContorno);
  Fill(p, [&](float x, float y) { return Segment(x, y, Vec2(cx, cy - 0.5f * hh), pivot, 2.2f); }, metal);
  Fill(p, [&](float x, float y) { return Circle(x, y, pivot.x, pivot.y, 4.0f); }, metal);
  Fill(p, Box(cx, cy, hw + 2, hh + 2, 7), kContorno);
  Fill(p, Box(cx, cy, hw, hh, 5), c);
  // Three grooves: one across the middle and one at 45% of the half height on either side.
  for (int i = -1; i <= 1; ++i) {
    Fill(p, Box(cx, cy + static_cast<float>(i) * 0.45f * hh, 0.62f * hw, 1.6f, 0.8f), Color{0, 0, 0, 0.35f});
  }
}

// Shared by both pedal cards, so the accelerator has the same green in each.
constexpr Color kVerdePedal{0.32f, 0.84f, 0.42f, 1};
constexpr Color kRojoPedal{0.93f, 0.3f, 0.24f, 1};

// Steering arrows on the left, the pedals on the right.
Picture ManualButtonsCard() {
  Picture p = Panel(CardWidth(), kAltoTarjeta, kPizarra);
  const float w = static_cast<float>(CardWidth());
  SteerArrows(p, 0.32f * w, 66, 1.0f);
  Pedal(p, 0.64f * w, 80, 19, 20, kRojoPedal);
  Pedal(p, 0.83f * w, 78, 11, 26, kVerdePedal);
  return p;
}

// The accelerator goes round by itself.
Picture AutomaticCard() {
  Picture p = Panel(CardWidth(), kAltoTarjeta, kPizarra);
  const float w = static_cast<float>(CardWidth());
  SteerArrows(p, 0.32f * w, 66, 1.0f);
  // Smaller than on the manual card so that it fits inside the arrow. The ring's inner radius is
  // 37.5, and the plate's lowest outlined edge is 31 below the ring's centre.
  Pedal(p, 0.74f * w, 76, 11, 19, kVerdePedal);
  CircularArrow(p, 0.74f * w, 66, 42, 4.5f, kBlancoIcono, true);
  return p;
}

// A phone turned, with the swing marked on both sides.
Picture TiltCard() {
  Picture p = Panel(CardWidth(), kAltoTarjeta, kPizarra);
  const float cx = 0.5f * static_cast<float>(CardWidth()), cy = 66.0f, a = 0.35f;
  auto turned = [&](const Shape& shape) {
    return [=](float x, float y) {
      const float dx = x - cx, dy = y - cy;
      // Turns the sample point back by a, which makes the shape appear turned by a, about 20
      // degrees clockwise. Rotation keeps distances, so the edges stay one pixel smooth.
      return shape(cx + dx * std::cos(a) + dy * std::sin(a), cy - dx * std::sin(a) + dy * std::cos(a));
    };
  };
  Fill(p, turned(Box(cx, cy, 32, 18, 5)), kBlancoIcono);
  Fill(p, turned(Box(cx, cy, 25, 12, 2)), Color{0.1f, 0.12f, 0.16f, 1});
  const float half = 28.0f * kDegToRad;
  // The same arc twice, centred on the right at angle 0 and on the left at 180 degrees.
  for (float side : {0.0f, 180.0f * kDegToRad}) {
    Fill(p, [&](float x, float y) {
      return std::max(Ring(x, y, cx, cy, 54, 3.5f), Wedge(x, y, cx, cy, side - half, side + half));
    }, kBlancoIcono);
  }
  return p;
}

Picture WheelCard() {
  Picture p = Panel(CardWidth(), kAltoTarjeta, kPizarra);
  PaintSteeringWheel(p, 0.5f * static_cast<float>(CardWidth()), 64, 48, Color{0.9f, 0.92f, 0.96f, 1},
                     Color{0.62f, 0.66f, 0.74f, 1});
  return p;
}

// --- the sliders.

Picture SliderTrack() {
  // W div 2 by W div 40: always twenty to one.
  Picture p = Blank(640, 32);
  // Radius and half height are equal, so the ends are half circles; each following layer is 2
  // pixels smaller all round.
  Fill(p, Box(320, 16, 319, 12, 12), kContorno);
  Fill(p, Box(320, 16, 317, 10, 10), Color{0.55f, 0.63f, 0.75f, 0.95f});
  Fill(p, Box(320, 16, 315, 8, 8), Color{0.08f, 0.09f, 0.12f, 0.95f});
  Fill(p, Box(320, 16, 300, 1.5f, 1.5f), Color{0.32f, 0.36f, 0.44f, 1});
  return p;
}

// Held, its rim lights up in the page's "on" green.
Picture SliderThumb(bool held) {
  Picture p = Blank(64, 64);
  Fill(p, [](float x, float y) { return Circle(x, y, 32, 32, 31); }, held ? kVerdeMarca : kContorno);
  // The outer circle stays at 31 in both states and only the face shrinks, so the rim widens from
  // 2.5 to 4.5 pixels while the thumb keeps its size.
  const float face = held ? 26.5f : 28.5f;
  Gradient(p, [face](float x, float y) { return Circle(x, y, 32, 32, face); }, 4, 60, Color{1, 1, 1, 1},
           Color{0.78f, 0.81f, 0.86f, 1});
  for (float dx : {-7.0f, 0.0f, 7.0f}) Fill(p, Box(32 + dx, 32, 1.3f, 9, 1), Color{0.45f, 0.5f, 0.58f, 0.8f});
  return p;
}

}  // namespace

// Registers functions rather than finished pictures; the lambdas fix the arguments of those that
// take some.
void RegisterPausePictures() {
  RegisterPicture(pausa::kAyuda, AssistButton);
  RegisterPicture(pausa::kCasilla, TickedBox);
  RegisterPicture(pausa::kRestaurar, RestoreButton);
  RegisterPicture(pausa::kContinuar, ContinueButton);
  RegisterPicture(pausa::kAbandonar, AbandonButton);
  RegisterPicture(pausa::kSonidoMotor, SpeakerButton);
  RegisterPicture(pausa::kSonidoMusica, MusicButton);
  // One mark for each panel size, since the rim only lines up with a panel of the same width and
  // height.
  RegisterPicture(pausa::kMarcaCuadrada, [] { return Mark(kLadoCuadrado, kLadoCuadrado); });
  RegisterPicture(pausa::kMarcaTarjeta, [] { return Mark(CardWidth(), kAltoTarjeta); });
  // The index is the control mode's value, so the cards must follow the order of kModos.
  RegisterPicture(pausa::kModos[0], ManualButtonsCard);
  RegisterPicture(pausa::kModos[1], AutomaticCard);
  RegisterPicture(pausa::kModos[2], TiltCard);
  RegisterPicture(pausa::kModos[3], WheelCard);
  RegisterPicture(pausa::kPista, SliderTrack);
  RegisterPicture(pausa::kTirador, [] { return SliderThumb(false); });
  RegisterPicture(pausa::kTiradorPulsado, [] { return SliderThumb(true); });
}

}  // namespace rc
