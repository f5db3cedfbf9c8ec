#pragma once
// The minimap of a circuit scene: a top-down camera over the site, shown
// by `MiniMap` at the top centre of the screen, and, where a window shows
// it, one marker per car that follows it. Cameras of the race leave the
// markers' layer out.
#include "content/tracks/track_path.h"
#include "platform/object.h"
#include "platform/runtime.h"

namespace rc {

// What only the minimap shows: the markers, and a coarse copy of the ground
// and the track surfaces (the race views draw finer ones of their own).
inline constexpr int kMinimapLayer = 11;
inline constexpr const char* kMarcadorMiniMap = "MarcadorMiniMap_";  // + the car's tag
inline constexpr float kAlturaMarcadores = 100.0f;

// Camera and markers become children of `minimap` ("MinimapRallycross"),
// which the race screen hides while paused.
void BuildMinimap(Runtime& rt, Object& minimap, const TrackPath& path);

}  // namespace rc
