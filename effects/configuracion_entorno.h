#pragma once
// Dresses a circuit scene at its first frame: centres the mountain and tree
// backdrops on the terrain, and picks by scene name the picture that the
// tree line and the extended ground base show. Both materials are shared
// across scenes, so a scene that picks nothing keeps the last choice.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/handle.h"
#include "platform/math.h"
#include "platform/model.h"
#include "platform/script.h"

namespace rc {

class ConfiguracionEntorno : public Script {
 public:
  // From the terrain object's position to the centre of its site, metres.
  static constexpr float kMitadTerrain = 500.0f;

  struct Texturas {
    std::optional<int> linea_arboles;  // empty: left as it is
    int base_extendida = 0;
  };
  // The pictures of a scene: the circuits cycle through three tree lines in
  // the order of the championship, and the last four (snow) take ground base 1.
  static Texturas TexturasDeEscena(std::string_view escena);

  ObjectRef fondo_montanas;  // editor
  ObjectRef fondo_arboles;   // editor
  ObjectRef base_extendida;  // editor; not moved
  Vec3 centro_terrain{0.0f};
  ObjectRef terrain;  // the object named "Terrain", at the first frame
  std::shared_ptr<Material> material_linea_arboles;           // editor
  std::array<std::string, 3> array_texturas_arboleda;         // editor: picture paths
  std::shared_ptr<Material> material_base_extendida;          // editor
  std::array<std::string, 2> array_texturas_base_extendida;   // editor: picture paths
  std::string escena;  // the active scene, at the first frame

  void OnFirstFrame() override;
};

}  // namespace rc
