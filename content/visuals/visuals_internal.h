#pragma once
// Shared among the files of content/visuals.
#include <memory>

#include "content/tracks/track_path.h"
#include "platform/mesh.h"
#include "platform/model.h"
#include "platform/object.h"

namespace rc {

inline constexpr const char* kPictureWall = "Circuito/MuroPintado";
inline constexpr const char* kPictureStartLine = "Circuito/LineaSalida";

void RegisterSurfacePictures();
void RegisterGuiPictures();
void RegisterCarVisuals(Runtime& runtime);
void RegisterTrackObjectVisuals(Runtime& runtime);
void RegisterBackdropPictures();

// The mountains, tree line and extended ground base of a circuit, on the
// holders its scene built.
void Backdrops(Runtime& rt, const TrackPath& path);

// Puts a model on the object; returns it for more settings.
Model& AddModel(Object& o, std::shared_ptr<const Mesh> mesh, Material material = {});

inline Vec4 Rgba(float r, float g, float b, float a = 1.0f) { return Vec4(r, g, b, a); }

}  // namespace rc
