/*
 * Builds triangle meshes from simple shapes by appending to the vertex and index lists. Boxes are
 * made of quads, and cylinders of quads and triangles, so corner order and normals are settled in
 * AddQuad and AddTriangle. Each face gets its own vertices, which keeps its edges sharp. The
 * bounds change only in ComputeBounds.
 */
#include "platform/mesh.h"

#include <cmath>

namespace rc {

void Mesh::ComputeBounds() {
  if (vertices.empty()) {
    bounds_min = bounds_max = Vec3(0.0f);
    return;
  }
  // Starting from a real vertex rather than zero keeps the origin out of the bounds of a mesh that
  // lies away from it.
  bounds_min = bounds_max = vertices.front().position;
  for (const MeshVertex& v : vertices) {
    bounds_min = glm::min(bounds_min, v.position);
    bounds_max = glm::max(bounds_max, v.position);
  }
}

void Mesh::AddQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& colour, Vec2 uv0,
                   Vec2 uv1) {
  // Left-handed axes: clockwise seen from the front gives (b - a) x (c - a) toward the viewer.
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  // Taken before the vertices go in, so it is the index of corner a.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({a, n, {uv0.x, uv0.y}, colour});
  vertices.push_back({b, n, {uv0.x, uv1.y}, colour});
  vertices.push_back({c, n, {uv1.x, uv1.y}, colour});
  vertices.push_back({d, n, {uv1.x, uv0.y}, colour});
  // The quad is split along a-c. The normal comes from a, b and c alone, so d should lie in their
  // plane.
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& colour) {
  // The corners must not lie on one line: the cross product would be zero and have no direction to
  // normalise.
  const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({a, n, {0, 0}, colour});
  vertices.push_back({b, n, {0, 1}, colour});
  vertices.push_back({c, n, {1, 1}, colour});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

void Mesh::AddBox(const Vec3& centre, const Vec3& size, const Vec4& colour) {
  const Vec3 h = size * 0.5f;
  // Maps signs to a corner: with centre (0, 1, 0) and size (2, 2, 2), p(-1, 1, -1) is (-1, 2, -1).
  auto p = [&](float x, float y, float z) { return centre + Vec3(x * h.x, y * h.y, z * h.z); };
  AddQuad(p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), colour);      // top
  AddQuad(p(-1, -1, 1), p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), colour);  // bottom
  AddQuad(p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), p(-1, -1, -1), colour);  // left
  AddQuad(p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), colour);      // right
  AddQuad(p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), p(-1, -1, 1), colour);      // front (+z)
  AddQuad(p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), colour);  // back
}

void Mesh::AddCylinderX(const Vec3& centre, float radius, float width, int sides, const Vec4& tread,
                        const Vec4& cap) {
  const float hw = width * 0.5f;
  auto ring = [&](int i) {
    // Index `sides` comes back to a full turn, so the last facet closes onto the first.
    const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(sides);
    return Vec3(0.0f, std::cos(a) * radius, std::sin(a) * radius);
  };
  for (int i = 0; i < sides; ++i) {
    const Vec3 r0 = ring(i), r1 = ring(i + 1);
    const Vec3 l0 = centre + Vec3(-hw, 0, 0) + r0, l1 = centre + Vec3(-hw, 0, 0) + r1;
    const Vec3 q0 = centre + Vec3(hw, 0, 0) + r0, q1 = centre + Vec3(hw, 0, 0) + r1;
    AddQuad(l0, l1, q1, q0, tread);
    AddTriangle(centre + Vec3(hw, 0, 0), q0, q1, cap);
    // The rim points are swapped compared with the other cap, so that this one faces -x.
    AddTriangle(centre + Vec3(-hw, 0, 0), l1, l0, cap);
  }
}

void Mesh::Append(const Mesh& other) {
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  // Indices shift past the vertices already here: with 4 present, index 2 becomes 6. `other` must
  // be a different mesh, as these lists grow during the copy.
  for (std::uint32_t i : other.indices) indices.push_back(base + i);
}

}  // namespace rc
