#pragma once
// A promotional banner for the maker's other games, for any screen: a tap
// opens its web page once every finger is up.
#include <string>

#include "platform/screen_image.h"
#include "platform/script.h"

namespace rc {

class PromocionalJuegos : public Script {
 public:
  bool boton_promocional_pulsado = false;
  ScriptRef<ScreenImage> boton_promocional;
  std::string link_android;  // settings of the build
  std::string link_ios;      // kept for other builds; not opened here
  Vec2 input_position{0.0f};

  void OnFrame() override;
};

}  // namespace rc
