#pragma once
// Small painting helpers for generated pictures: smooth-edged shapes from
// signed distances (pixels; negative inside) and noise.
#include <functional>

#include "platform/picture.h"

namespace rc::paint {

// Blends `c` over the picture where the shape covers, its edge smoothed
// over one pixel. `distance(x, y)` is measured at pixel centres.
void Fill(Picture& p, const std::function<float(float, float)>& distance, Color c);

float RoundedBox(float x, float y, float cx, float cy, float half_w, float half_h, float radius);
float Circle(float x, float y, float cx, float cy, float r);
// Convex polygon given clockwise or counter-clockwise.
float ConvexPolygon(float x, float y, const std::vector<Vec2>& points);

// Value noise in [0, 1], repeating every `period` cells; deterministic.
float Noise(float x, float y, int period, unsigned seed);
// Four octaves of it.
float Fractal(float x, float y, int period, unsigned seed);

Color Mix(Color a, Color b, float t);

}  // namespace rc::paint
