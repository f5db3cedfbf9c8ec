#pragma once
// Circuits as data: one JSON file per circuit scene in content/tracks/.
//
// The centre line is a closed loop of control points (x, z, optional height
// y) through which a smooth curve passes; everything else is placed by
// distance along that curve from the start line, in metres, in the driving
// direction. "reverse": true drives the same loop the other way round (the
// distances then count in the new direction).
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace rc {

struct TrackStretch {
  float from = 0, to = 0;    // metres along the lap; to may wrap past the lap end
  std::string surface;       // "Tierra", "Asfalto" or "Nieve"
};

struct TrackLimit {
  float at = 0;              // metres along the lap
  float length = 20;         // along the track
  int side = 1;              // +1 right of the driving direction, -1 left
};

struct TrackData {
  std::string scene;                  // circuit scene name
  std::string ground = "BaseTierra";  // tag of the ground around the track
  float width = 16;                   // track width, metres
  bool reverse = false;
  std::vector<std::array<float, 3>> points;  // x, z, y
  std::vector<TrackStretch> stretches;       // cover the whole lap
  std::vector<float> braking_points;         // metres along the lap, before slow corners
  std::vector<TrackLimit> limits;            // leaving the track here disqualifies
  float grid_offset = 12;                    // metres behind the start line to the first grid row
  float waypoint_spacing = 45;               // metres between AI path nodes
  std::string weather = "seco";              // "seco", "lluvia", "nieve"
};

struct TrackLoad {
  TrackData track;
  std::string error;  // "" when loaded; else names the file and the field
};

inline constexpr std::size_t kMaxTrackFileBytes = 1 << 20;

// Every fault (of the text, a field, the shape: see track_geometry.h) comes
// back as `error`, never as an exception.
TrackLoad ParseTrack(const std::string& text, const std::string& source_name);
TrackLoad LoadTrack(const std::string& path);

}  // namespace rc
