#pragma once
// A terrain's level-of-detail settings, on the scene's ground object: what a
// renderer that thins out a height map and its detail objects (grass,
// stones) with distance would read. Ours draws the ground as plain meshes
// and reads none of them; they are kept so scenes can set them.
#include "platform/script.h"

namespace rc {

class TerrainSettings : public Script {
 public:
  float pixel_error = 5.0f;           // screen pixels a simplified height map may be off by
  float detail_distance = 80.0f;      // metres out to which detail objects are drawn
  float detail_density = 1.0f;        // 0..1 of the detail objects drawn
  float base_map_distance = 1000.0f;  // metres past which a low-detail base picture stands in
};

}  // namespace rc
