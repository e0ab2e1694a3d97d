#pragma once
// Private to the GL renderer: GPU copies of meshes, textures, render targets and UI pictures.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/draw_list_2d.h"
#include "engine/render/gpu_resource.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"

namespace dw::gl {

// What every GPU object needs from its renderer: who made it and whether the GL context that
// holds its names still exists (resources may outlive the renderer).
struct Maker {
  std::uint64_t id = 0;
  std::shared_ptr<bool> alive;
  int* uploads = nullptr;  // counter of the current frame
};

class GpuObject : public GpuResource {
 public:
  explicit GpuObject(const Maker& o) : owner_(o.id), alive_(o.alive) {}
  std::uint64_t Owner() const override { return owner_; }

 protected:
  [[nodiscard]] bool ContextAlive() const {
    auto a = alive_.lock();
    return a && *a;
  }

 private:
  std::uint64_t owner_;
  std::weak_ptr<bool> alive_;
};

// A vertex array with one vertex buffer (attributes packed one after another) and an index buffer.
class GpuVertexArray : public GpuObject {
 public:
  explicit GpuVertexArray(const Maker& o) : GpuObject(o), uploads_(o.uploads) {}
  ~GpuVertexArray() override;
  GpuVertexArray(const GpuVertexArray&) = delete;
  GpuVertexArray& operator=(const GpuVertexArray&) = delete;
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ebo = 0;

 protected:
  // Makes and binds the array with a vertex buffer of `vertexBytes`; Attribute fills it in order
  // and Indices ends it.
  void Begin(size_t vertexBytes);
  void Attribute(GLuint slot, int comps, const void* data, size_t bytes);
  void Indices(const std::vector<std::uint32_t>& indices);

 private:
  size_t offset_ = 0;
  int* uploads_ = nullptr;
};

class GpuMesh final : public GpuVertexArray {
 public:
  GpuMesh(const Maker& o, const Mesh& mesh);
};

class GpuTexture final : public GpuObject {
 public:
  GpuTexture(const Maker& o, int width, int height, const std::uint8_t* rgba, bool repeat, bool filter);
  ~GpuTexture() override;
  // Replaces the pixels (same or new size).
  void Update(int width, int height, const std::uint8_t* rgba);
  GLuint name = 0;
  int width = 0;
  int height = 0;
  bool mipmaps = false;
};

class GpuTarget final : public GpuObject {
 public:
  GpuTarget(const Maker& o, int width, int height);
  ~GpuTarget() override;
  bool ReadRgba(std::vector<std::uint8_t>& out) const override;
  [[nodiscard]] bool Complete() const { return complete_; }
  GLuint fbo = 0;
  GLuint color = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;

 private:
  bool complete_ = false;
};

// Returns the resource's GPU copy made by this owner, making (or remaking) it when needed.
GpuMesh& EnsureMesh(const Maker& o, const Mesh& mesh);
GpuTexture& EnsureTexture(const Maker& o, const Texture& texture);
GpuTarget& EnsureTarget(const Maker& o, const RenderTexture& target);

// UI and sprite pictures, uploaded again when their version changes; forgotten once the
// picture is gone.
class ImageCache {
 public:
  explicit ImageCache(const Maker& o) : owner_(o) {}
  GLuint Get(const std::shared_ptr<const Image2D>& image);
  // Drops entries whose picture no longer exists.
  void Collect();

 private:
  struct Entry {
    std::weak_ptr<const Image2D> image;
    std::uint64_t version = 0;
    std::unique_ptr<GpuTexture> texture;
  };
  Maker owner_;
  std::unordered_map<const Image2D*, Entry> entries_;
};

// Rows bottom to top (GL order) -> top to bottom, in place.
void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace dw::gl
