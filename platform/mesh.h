#pragma once
// Meshes: triangles in an object's local space, with normals, texture
// coordinates and a colour per vertex. Built once by the content, shared by
// every model that shows them; a renderer uploads each mesh once.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math.h"

namespace rc {

struct MeshVertex {
  Vec3 position{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};
  Vec2 uv{0.0f};
  Vec4 colour{1.0f};  // multiplies the material's colour
};

struct Mesh {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> indices;  // triangles, clockwise seen from the front
  Vec3 bounds_min{0.0f}, bounds_max{0.0f};

  // Call after the last change: culling reads the bounds.
  void ComputeBounds();

  // Building helpers, all in local space.
  // A quad a-b-c-d (clockwise seen from the front) with a flat normal.
  void AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& colour,
               Vec2 uv0 = {0, 0}, Vec2 uv1 = {1, 1});
  void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& colour);
  // An axis-aligned box by centre and full size.
  void AddBox(const Vec3& centre, const Vec3& size, const Vec4& colour);
  // A cylinder along x (a wheel), `sides` facets.
  void AddCylinderX(const Vec3& centre, float radius, float width, int sides, const Vec4& tread, const Vec4& cap);
  // Appends another mesh's triangles.
  void Append(const Mesh& other);
};

}  // namespace rc
