#pragma once
// The settings of every car, read from one data file (content/cars/cars.json).
//
// Each car is the file's "base" values with the car's own values laid over
// them, so a car lists only what makes it different. After the overlay every
// field of CarSettings must be there, with its type and in its range; a field
// the settings do not know is an error too (a misspelt key would otherwise be
// ignored). Units and ranges: vehicle/car_settings.h.
#include <string>
#include <vector>

#include "vehicle/car_settings.h"

namespace rc {

struct CarCatalogue {
  std::vector<CarSettings> player;  // 14 cars, "Coches_Player/Coche_Rally_<n>"
  std::vector<CarSettings> ai;      // 4 cars, "Coches_IA/Coche_IA_<n>"
};

struct CarCatalogueLoad {
  CarCatalogue cars;
  std::string error;  // "" when loaded; else names the file and the field
};

CarCatalogueLoad LoadCarCatalogue(const std::string& path);
CarCatalogueLoad ParseCarCatalogue(const std::string& text, const std::string& source_name);

// The catalogue of the game's own data file, loaded once.
const CarCatalogue& GameCars();

}  // namespace rc
