// The car data parser on any text: a catalogue or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "content/cars/car_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const rc::CarCatalogueLoad load = rc::ParseCarCatalogue(text, "fuzz.json");
  (void)load;
  return 0;
}
