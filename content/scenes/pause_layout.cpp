#include "content/scenes/pause_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rc {
namespace {

// Everything is sized in one unit, the height of a wide button; the unit is
// as large as the tightest region lets it be.
enum Pieza { kAyuda, kRestaurar, kMotor, kMusica, kModo0, kModo1, kModo3, kAbandonar, kContinuar, kPiezas };

constexpr float kHueco = 0.3f;            // between neighbours
constexpr float kAltoTarjeta = 1.3f;      // a card's height
constexpr float kAltoPie = 0.45f;         // the caption strip under a card
constexpr float kAnchoTarjeta = kAspectoTarjeta * kAltoTarjeta;

struct Item {
  Pieza pieza;
  float w, h;
  float before = kHueco;  // space to the left of it (none for a row's first)
};
struct Row {
  std::vector<Item> items;
  float before = kHueco;  // space above it (none for a group's first)
};
using Group = std::vector<Row>;

enum class Anchor { Bottom, Top, Middle };  // where a group sits in its region
struct Region {
  PixelRect r;
  Anchor anchor;
};

Item Wide(Pieza p, float before = kHueco) { return Item{p, kAspectoBotonAncho, 1.0f, before}; }
Item Square(Pieza p, float before = kHueco) { return Item{p, 1.0f, 1.0f, before}; }
Item Card(Pieza p) { return Item{p, kAnchoTarjeta, kAltoTarjeta + kAltoPie}; }

float RowWidth(const Row& row) {
  float w = 0.0f;
  for (std::size_t i = 0; i < row.items.size(); ++i) w += row.items[i].w + (i > 0 ? row.items[i].before : 0.0f);
  return w;
}
float RowHeight(const Row& row) {
  float h = 0.0f;
  for (const Item& it : row.items) h = std::max(h, it.h);
  return h;
}
Vec2 GroupSize(const Group& g) {
  Vec2 s(0.0f);
  for (std::size_t i = 0; i < g.size(); ++i) {
    s.x = std::max(s.x, RowWidth(g[i]));
    s.y += RowHeight(g[i]) + (i > 0 ? g[i].before : 0.0f);
  }
  return s;
}

struct Arrangement {
  std::vector<std::pair<Group, Region>> parts;
};

// The largest unit the arrangement fits at; negative when it cannot.
float Fit(const Arrangement& a, float preferred) {
  float unit = preferred;
  for (const auto& [g, region] : a.parts) {
    const Vec2 s = GroupSize(g);
    unit = std::min({unit, region.r.width / s.x, region.r.height / s.y});
  }
  return unit;
}

void Place(const Group& g, const Region& region, float unit, std::array<PixelRect, kPiezas>& out) {
  const Vec2 s = GroupSize(g) * unit;
  const float x0 = region.r.x + 0.5f * (region.r.width - s.x);
  float top = region.anchor == Anchor::Top      ? region.r.y + region.r.height
              : region.anchor == Anchor::Bottom ? region.r.y + s.y
                                                : region.r.y + 0.5f * (region.r.height + s.y);
  for (std::size_t i = 0; i < g.size(); ++i) {
    const Row& row = g[i];
    if (i > 0) top -= row.before * unit;
    const float row_h = RowHeight(row) * unit;
    float x = x0 + 0.5f * (s.x - RowWidth(row) * unit);
    for (std::size_t j = 0; j < row.items.size(); ++j) {
      const Item& it = row.items[j];
      if (j > 0) x += it.before * unit;
      const float h = it.h * unit;
      out[it.pieza] = PixelRect{x, top - 0.5f * (row_h + h), it.w * unit, h};
      x += it.w * unit;
    }
    top -= row_h;
  }
}

}  // namespace

PausePageLayout LayOutPausePage(int screen_width, int screen_height) {
  const float W = static_cast<float>(screen_width), H = static_cast<float>(screen_height);
  PausePageLayout l;
  // The menu's sliders: two labels (font W div 60, a line and a quarter and
  // 2 + 2 padding, 4 + 4 margin) and two sliders (W div 40, 4 + 4 margin)
  // from 0.35 H down, with 0.01 H between the pairs.
  const float label = static_cast<float>(screen_width / 60) * 1.25f + 4.0f + 8.0f;
  const float slider = static_cast<float>(screen_width / 40) + 8.0f;
  const float block = 2.0f * (label + slider) + 0.01f * H;
  l.sliders = PixelRect{0.25f * W, H - 0.35f * H - block, 0.5f * W, block};
  // The frame counter, W div 5 by W div 35, centred, its top at 0.95 H down.
  const float counter_h = static_cast<float>(screen_width / 35);
  l.contador = PixelRect{0.5f * W - 0.5f * static_cast<float>(screen_width / 5), 0.05f * H - counter_h,
                         static_cast<float>(screen_width / 5), counter_h};

  const float m = 0.025f * std::min(W, H);
  const float block_top = l.sliders.y + l.sliders.height;
  const Region above{PixelRect{m, block_top + m, W - 2.0f * m, H - m - (block_top + m)}, Anchor::Bottom};
  const float below_floor = l.contador.y + l.contador.height + m;
  const Region below{PixelRect{m, below_floor, W - 2.0f * m, l.sliders.y - m - below_floor}, Anchor::Top};
  const Region left{PixelRect{m, m, 0.25f * W - 2.0f * m, H - 2.0f * m}, Anchor::Middle};
  const Region right{PixelRect{0.75f * W + m, m, 0.25f * W - 2.0f * m, H - 2.0f * m}, Anchor::Middle};

  const Row sounds{{Square(kMotor), Square(kMusica)}};
  const Row wides{{Wide(kAyuda), Wide(kRestaurar)}};
  const Row cards{{Card(kModo0), Card(kModo1), Card(kModo3)}};
  const Row exits{{Wide(kAbandonar), Wide(kContinuar, 1.0f)}, 0.4f};
  const Group top_one_row{Row{{Square(kMotor), Square(kMusica), Wide(kAyuda, 0.6f), Wide(kRestaurar)}}};
  const Group top_two_rows{wides, sounds};
  const Group top_column{Row{{Wide(kAyuda)}}, Row{{Wide(kRestaurar)}}, sounds};
  const Group bottom{cards, exits};
  const Group bottom_column{cards, Row{{Wide(kAbandonar)}}, Row{{Wide(kContinuar)}}};
  // In order of preference: all in one row above the sliders, two rows
  // above (narrow screens), or beside them (screens too low for either).
  const Arrangement choices[] = {
      {{{top_one_row, above}, {bottom, below}}},
      {{{top_two_rows, above}, {bottom, below}}},
      {{{top_column, left}, {bottom_column, right}}},
  };
  const float preferred = 0.1f * std::sqrt(W * H);
  const Arrangement* best = &choices[0];
  float unit = Fit(choices[0], preferred);
  for (const Arrangement& a : choices) {
    const float u = Fit(a, preferred);
    if (u > 1.05f * unit) {
      best = &a;
      unit = u;
    }
  }
  unit = std::max(unit, 1.0f);

  std::array<PixelRect, kPiezas> at{};
  for (const auto& [g, region] : best->parts) Place(g, region, unit, at);
  l.ayuda = at[kAyuda];
  l.restaurar = at[kRestaurar];
  l.sonido_motor = at[kMotor];
  l.sonido_musica = at[kMusica];
  l.abandonar = at[kAbandonar];
  l.continuar = at[kContinuar];
  const float side = kLadoIcono * l.ayuda.height;
  l.casilla_ayuda = PixelRect{l.ayuda.x + kMargenIcono * l.ayuda.height, l.ayuda.y + kMargenIcono * l.ayuda.height,
                              side, side};
  // A card's item holds the card and, under it, its caption strip.
  const float pie = kAltoPie * unit;
  auto card = [&](Pieza p) {
    const PixelRect r = at[p];
    return PixelRect{r.x, r.y + pie, r.width, r.height - pie};
  };
  l.modos = {card(kModo0), card(kModo1), card(kModo3), card(kModo3)};
  l.pie_botones = PixelRect{at[kModo0].x, at[kModo0].y, at[kModo1].x + at[kModo1].width - at[kModo0].x, pie};
  l.pie_volante = PixelRect{at[kModo3].x, at[kModo3].y, at[kModo3].width, pie};
  l.texto = std::max(1, static_cast<int>(std::lround(0.3f * unit)));
  return l;
}

Vec2 CaptionCentre(const PixelRect& b) {
  const float left = b.x + (kMargenIcono + kLadoIcono + 0.12f) * b.height;
  const float right = b.x + b.width - 0.15f * b.height;
  return Vec2(0.5f * (left + right), b.y + 0.5f * b.height);
}

}  // namespace rc
