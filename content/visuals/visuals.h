#pragma once
// What the eye sees, made by our own code: pictures of the surfaces, walls
// and HUD, the models of the cars and of the circuits. Only windowed runs
// make them; headless runs pay nothing for them.
#include "content/tracks/track_data.h"
#include "content/tracks/track_path.h"
#include "platform/runtime.h"

namespace rc {

// The pictures, and the models the object templates (cars, walls, signs)
// carry. Call after the templates are registered.
void RegisterVisuals(Runtime& runtime);

// The models of a circuit scene: ground, track surfaces by stretch, run-off,
// start line, walls and backdrops (its sky, fog and light are the scene's
// own scripts').
void DressCircuit(Runtime& rt, const TrackData& track, const TrackPath& path);

// Resource paths of the surface pictures by surface tag ("Tierra" ...).
std::string SurfacePicture(const std::string& tag);

}  // namespace rc
