#pragma once
// The ribbons of the scene's trails (platform/trail.h), kept by the renderer.
#include <deque>
#include <unordered_map>
#include <vector>

#include "platform/math.h"
#include "platform/mesh.h"

namespace rc {

class Runtime;
class Trail;

class TrailField {
 public:
  static constexpr std::size_t kMaxRibbons = 400;

  void Step(Runtime& runtime);
  // Quads of every ribbon, fading with age; false when there are none.
  bool Build(std::vector<MeshVertex>& out) const;

 private:
  struct Point {
    Vec3 left, right;  // the ribbon's two edges
    float age;
  };
  struct Ribbon {
    std::deque<Point> points;
    float life;
    Color color;
    bool open;  // still growing
  };
  struct Source {
    std::vector<std::size_t> ribbons;  // per offset, an index into ribbons_
    Vec3 last{0.0f};
    bool live = false;
  };
  std::vector<Ribbon> ribbons_;
  std::unordered_map<const Trail*, Source> sources_;
};

}  // namespace rc
