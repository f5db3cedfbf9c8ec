#pragma once
// The settings of every car, read from one data file (content/cars/cars.json).
//
// Each car is the file's "base" values with the car's own values laid over
// them, so a car lists only what makes it different. After the overlay every
// field of CarSettings must be there, with its type and in its range; a field
// the settings do not know is an error too (a misspelt key would otherwise be
// ignored). Units and ranges: vehicle/car_settings.h.
//
// A car whose data is wrong is left out on its own: the other cars stay
// usable, and asking for the one left out is an error that names it.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "vehicle/car_settings.h"

namespace rc {

struct CarEntry {
  std::optional<CarSettings> settings;  // empty when the car is left out
  std::string error;                    // why it is left out: names the file and the field
};

struct CarCatalogue {
  std::vector<CarEntry> player;  // 14 cars, "Coches_Player/Coche_Rally_<n>"
  std::vector<CarEntry> ai;      // 4 cars, "Coches_IA/Coche_IA_<n>"
};

struct CarCatalogueLoad {
  CarCatalogue cars;                // always 14 + 4 entries
  std::vector<std::string> errors;  // every fault found, each naming the file and the field
};

CarCatalogueLoad LoadCarCatalogue(const std::string& path);
CarCatalogueLoad ParseCarCatalogue(const std::string& text, const std::string& source_name);

// The catalogue of the game's own data file, loaded once; its faults are
// logged once.
const CarCatalogue& GameCars();
// Puts another catalogue in its place: for tests of what the game does with
// a broken data file.
void SetGameCars(CarCatalogue cars);

// A car that is asked for and cannot be built.
struct CarUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The game's player car `index` (0-13) or opponent car `index` (0-3); throws
// CarUnavailable naming the car and why.
const CarSettings& GamePlayerCar(int index);
const CarSettings& GameAiCar(int index);
// "" when the game's player car `index` can be built, else the reason,
// naming the car: for the harness to refuse a run before it starts.
std::string PlayerCarProblem(int index);

}  // namespace rc
