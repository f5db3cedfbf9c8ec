#pragma once
// What the GPU holds for the renderer: each mesh uploaded once (kept while
// its mesh lives), each picture uploaded once by resource path, font atlases
// by size.
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/mesh.h"
#include "platform/font.h"
#include "platform/video/gl.h"

namespace rc {

// The vertex attributes of a MeshVertex buffer, for the bound vertex array.
void MeshVertexLayout();

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei index_count = 0;
};

struct GpuFont {
  std::unique_ptr<FontAtlas> atlas;
  GLuint texture = 0;
};

class GpuCache {
 public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  const GpuMesh& MeshFor(const std::shared_ptr<const Mesh>& mesh);
  // The texture of a picture's resource path; white for "" or an unknown path.
  GLuint TextureFor(const std::string& path);
  GLuint white() const { return white_; }
  // Null when the font cannot be read.
  const GpuFont* FontFor(int pixel_size);
  // Frees the meshes no model holds any more.
  void ForgetDeadMeshes();
  std::size_t mesh_count() const { return meshes_.size(); }

 private:
  struct MeshEntry {
    std::weak_ptr<const Mesh> mesh;
    GpuMesh gpu;
  };
  static void Free(GpuMesh& m);
  std::unordered_map<const Mesh*, MeshEntry> meshes_;
  std::map<std::string, GLuint, std::less<>> textures_;
  std::map<int, GpuFont> fonts_;
  GLuint white_ = 0;
};

}  // namespace rc
