#pragma once
// What the showroom tells of each player car: the figures of its test drive
// on loose gravel ("Tierra"), measured with tools/tune_cars.sh. A car whose
// tuning changes needs its row measured again (a test compares them).
#include <array>
#include <string>

namespace rc {

struct FichaCoche {
  float velocidad_kmh;  // speed after 15 s at full throttle from rest
  float cero_cien_s;    // seconds from 0 to 100 km/h
  float agarre_g;       // steady lateral acceleration on a circle, in g
  float frenada_m;      // metres from 100 km/h to a stop
};

const std::array<FichaCoche, 14>& FichasCoches();

// The four captions of a car's bars, in the bars' order (top speed,
// acceleration, grip, braking): "+- 110 K/h", "8.6 seg", "0.87 g", "36 mts".
std::array<std::string, 4> TextosFicha(const FichaCoche& f);

}  // namespace rc
