#pragma once
// What the eye sees of an object: a mesh drawn with a material at the
// object's world transform (scale included). Scripts set a model's fields;
// a renderer draws every shown model seen by a camera. Headless runs draw
// nothing and the content makes no models there.
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/mesh.h"
#include "platform/script.h"

namespace rc {

struct Material {
  Color color{1, 1, 1, 1};  // times the texture and the vertex colours
  std::string texture;      // resource path of a picture; "" for none
  Vec2 texture_scale{1.0f}; // texture repeats per unit of the mesh's coordinates
  bool lit = true;          // false: the colour as it is, no light or shade
  bool transparent = false; // blended over what is behind, drawn after the opaque
  bool double_sided = false;
};

class Model : public Script {
 public:
  std::shared_ptr<const Mesh> mesh;
  Material material;
  // A material shared with other models, scenes included (see
  // Runtime::SharedMaterial): when set, drawn with it instead of `material`.
  std::shared_ptr<const Material> shared_material;

  bool shown() const { return live() && mesh != nullptr; }
  const Material& look() const { return shared_material != nullptr ? *shared_material : material; }
};

}  // namespace rc
