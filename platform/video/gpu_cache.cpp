/*
 * Creates GL meshes, textures and font atlases on first request and returns the stored ones after
 * that. Meshes are keyed by address with a weak pointer as proof of identity, pictures by path and
 * fonts by pixel size. Failures are stored too, so a missing picture or font is looked for once.
 * All of it needs a current GL context, the destructor included.
 */
#include "platform/video/gpu_cache.h"

#include <cstddef>

#include "platform/picture.h"

namespace rc {
namespace {

GLuint Upload(int w, int h, const void* pixels, GLenum format, bool repeat, bool mipmaps) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // Rows are tightly packed: a row of 5 one-byte pixels is 5 bytes, where GL's default alignment
  // of 4 would step 8.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format, GL_UNSIGNED_BYTE, pixels);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  if (mipmaps) {
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  } else {
    // GL's default minifying filter wants mipmaps, and without them the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  }
  return t;
}

}  // namespace

GpuCache::GpuCache() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, white, GL_RGBA, true, false);
}

GpuCache::~GpuCache() {
  for (auto& [key, e] : meshes_) Free(e.gpu);
  for (auto& [path, t] : textures_) {
    // Paths without a picture share the white texture, which is deleted once, below.
    if (t != white_) glDeleteTextures(1, &t);
  }
  for (auto& [size, f] : fonts_) glDeleteTextures(1, &f.texture);
  glDeleteTextures(1, &white_);
}

void GpuCache::Free(GpuMesh& m) {
  glDeleteBuffers(1, &m.vbo);
  glDeleteBuffers(1, &m.ibo);
  glDeleteVertexArrays(1, &m.vao);
  // Zeroed handles make a second Free harmless, as GL ignores the name 0.
  m = GpuMesh{};
}

void MeshVertexLayout() {
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  auto attr = [&](GLuint index, GLint n, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, n, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offset));
  };
  attr(0, 3, offsetof(MeshVertex, position));
  attr(1, 3, offsetof(MeshVertex, normal));
  attr(2, 2, offsetof(MeshVertex, uv));
  attr(3, 4, offsetof(MeshVertex, colour));
}

const GpuMesh& GpuCache::MeshFor(const std::shared_ptr<const Mesh>& mesh) {
  auto it = meshes_.find(mesh.get());
  // A freed mesh's address may come back for a new one: the weak pointer tells.
  if (it != meshes_.end() && it->second.mesh.lock() == mesh) return it->second.gpu;
  if (it != meshes_.end()) Free(it->second.gpu);
  GpuMesh g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vbo);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(MeshVertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glGenBuffers(1, &g.ibo);
  // The vertex array records the index buffer binding, so this must come while it is bound;
  // unbinding it below keeps later binds out of it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  MeshVertexLayout();
  glBindVertexArray(0);
  g.index_count = static_cast<GLsizei>(mesh->indices.size());
  // Reuses the slot of a dead mesh at the same address. The returned reference survives rehashing,
  // but not the entry's removal.
  MeshEntry& e = meshes_[mesh.get()];
  e.mesh = mesh;
  e.gpu = g;
  return e.gpu;
}

GLuint GpuCache::TextureFor(const std::string& path) {
  if (path.empty()) return white_;
  auto it = textures_.find(path);
  if (it != textures_.end()) return it->second;
  const Picture* p = FindPicture(path);
  const GLuint t = (p == nullptr || p->empty())
                       ? white_
                       : Upload(p->width, p->height, p->rgba.data(), GL_RGBA, p->repeat, p->repeat && p->mipmaps);
  textures_[path] = t;
  return t;
}

const GpuFont* GpuCache::FontFor(int pixel_size) {
  auto it = fonts_.find(pixel_size);
  if (it != fonts_.end()) return it->second.atlas ? &it->second : nullptr;
  // The entry is made before the atlas, so a size that failed stays with a null atlas and later
  // calls return null without trying again.
  GpuFont& f = fonts_[pixel_size];
  f.atlas = FontAtlas::Make(pixel_size);
  if (!f.atlas) return nullptr;
  f.texture = Upload(f.atlas->atlas_size(), f.atlas->atlas_size(), f.atlas->coverage().data(), GL_RED, false, false);
  return &f;
}

void GpuCache::ForgetDeadMeshes() {
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.mesh.expired()) {
      Free(it->second.gpu);
      it = meshes_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace rc
