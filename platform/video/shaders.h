#pragma once
// The renderer's shader sources, without their version line (see gl.h).
namespace rc::shaders {

extern const char* const kModelVertex;
extern const char* const kModelFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

}  // namespace rc::shaders
