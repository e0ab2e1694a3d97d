/*
 * Makes the GL copies of meshes, textures, render targets and UI pictures. The Ensure functions
 * keep a copy inside the resource it belongs to and remake it when it carries another renderer's
 * id, while pictures live in a cache keyed by address. Making a copy uploads it and adds to the
 * frame's upload counter; destructors call GL only while the shared context flag is still true.
 * The work binds textures and buffers as it goes, so callers need a current context and must not
 * count on those bindings surviving.
 */
#include "engine/render/gl/gl_objects.h"

#include <cstring>

#include "engine/core/log.h"
#include "engine/render/gl/gl_shaders.h"

namespace dw::gl {

// Reserves the whole store without contents. The Attribute calls that follow write into it, so
// their bytes together must not exceed vertexBytes.
void GpuVertexArray::Begin(size_t vertexBytes) {
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), nullptr, GL_STATIC_DRAW);
  offset_ = 0;
}

// Appends one tightly packed float stream (stride 0) and points the slot at it. With 100 vertices,
// positions take bytes 0 to 1199 and the next stream starts at offset 1200.
void GpuVertexArray::Attribute(GLuint slot, int comps, const void* data, size_t bytes) {
  glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset_), static_cast<GLsizeiptr>(bytes), data);
  glEnableVertexAttribArray(slot);
  glVertexAttribPointer(slot, comps, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<const void*>(offset_));
  offset_ += bytes;
}

void GpuVertexArray::Indices(const std::vector<std::uint32_t>& indices) {
  glGenBuffers(1, &ebo);
  // This binding is recorded in the bound vertex array, so the array is unbound afterwards and the
  // index buffer is not.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindVertexArray(0);
  if (uploads_) ++*uploads_;
}

GpuVertexArray::~GpuVertexArray() {
  if (!ContextAlive()) return;
  // GL ignores the name 0, so parts that were never made need no test.
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ebo);
}

// Optional streams go in only when they have exactly one entry per vertex; any other length counts
// as absent.
GpuMesh::GpuMesh(const Maker& o, const Mesh& mesh) : GpuVertexArray(o) {
  const MeshData& d = mesh.data;
  const size_t n = d.positions.size();
  const bool skinned = mesh.Skinned() && mesh.joints.size() == n && mesh.weights.size() == n;
  std::vector<Vec4> joints;
  if (skinned) {
    joints.reserve(n);
    // Attribute passes floats only, so the integer joint indices are converted first.
    for (const glm::uvec4& j : mesh.joints) joints.emplace_back(j);
  }
  const size_t posBytes = n * sizeof(Vec3), nrmBytes = n * sizeof(Vec3), uvBytes = n * sizeof(Vec2);
  const size_t skinBytes = skinned ? n * sizeof(Vec4) : 0;
  const size_t colorBytes = mesh.colors.size() == n ? n * sizeof(Vec4) : 0;
  // Room for normals and uvs is reserved even when they are absent. 100 vertices without skin or
  // colours take 1200 + 1200 + 800 = 3200 bytes.
  Begin(posBytes + nrmBytes + uvBytes + 2 * skinBytes + colorBytes);
  Attribute(kPosition, 3, d.positions.data(), posBytes);
  if (d.normals.size() == n) Attribute(kNormal, 3, d.normals.data(), nrmBytes);
  else glVertexAttrib3f(kNormal, 0, 1, 0);
  if (d.uvs.size() == n) Attribute(kUv, 2, d.uvs.data(), uvBytes);
  if (skinned) {
    Attribute(kJoints, 4, joints.data(), skinBytes);
    Attribute(kWeights, 4, mesh.weights.data(), skinBytes);
  }
  if (colorBytes) Attribute(kColor, 4, mesh.colors.data(), colorBytes);  // else the white set in Programs::Build
  Indices(d.indices);
}

GpuTexture::GpuTexture(const Maker& o, int w, int h, const std::uint8_t* rgba, bool repeat, bool filter)
    : GpuObject(o), mipmaps(filter) {
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Width and height are still 0 here, so a picture of real size takes the branch that allocates
  // storage.
  Update(w, h, rgba);
  if (o.uploads) ++*o.uploads;
}

void GpuTexture::Update(int w, int h, const std::uint8_t* rgba) {
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // A changed size needs a new store, but the texture name stays the same, so code holding the
  // name is not affected.
  if (w != width || h != height) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    width = w;
    height = h;
  } else {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  }
  // The smaller levels do not follow level 0 on their own; without this they would keep the old
  // pixels.
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
}

GpuTexture::~GpuTexture() {
  if (ContextAlive()) glDeleteTextures(1, &name);
}

GpuTarget::GpuTarget(const Maker& o, int w, int h) : GpuObject(o), width(w), height(h) {
  GLint previous = 0;
  // A target can be made in the middle of a frame, so the framebuffer bound on entry is put back
  // at the end.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
  glGenTextures(1, &color);
  glBindTexture(GL_TEXTURE_2D, color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
  complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete_) LogError("render texture {}x{}: framebuffer incomplete", w, h);
  // A new store has undefined contents; the clear makes it black for anything that samples it
  // before a camera draws into it.
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  if (o.uploads) ++*o.uploads;
}

GpuTarget::~GpuTarget() {
  if (!ContextAlive()) return;
  glDeleteFramebuffers(1, &fbo);
  glDeleteRenderbuffers(1, &depth);
  glDeleteTextures(1, &color);
}

// On false, out is left as it was. On success it holds width * height * 4 bytes, top row first.
bool GpuTarget::ReadRgba(std::vector<std::uint8_t>& out) const {
  if (!complete_ || !ContextAlive()) return false;
  GLint previous = 0;
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
  out.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(previous));
  FlipRows(out, width, height);
  return true;
}

namespace {

template <class G, class R, class Make>
G& Ensure(const Maker& o, const R& resource, Make make) {
  // The cast gives null for an empty slot as well as for a copy of another type; both lead to a
  // new copy.
  auto* existing = dynamic_cast<G*>(resource.gpu.resource.get());
  if (existing && existing->Owner() == o.id) return *existing;
  auto made = make();
  G& ref = *made;
  // The slot takes over ownership, so the returned reference lasts only until the copy is replaced
  // or the resource goes.
  resource.gpu.resource = std::move(made);
  return ref;
}

}  // namespace

GpuMesh& EnsureMesh(const Maker& o, const Mesh& mesh) {
  return Ensure<GpuMesh>(o, mesh, [&] { return std::make_shared<GpuMesh>(o, mesh); });
}

GpuTexture& EnsureTexture(const Maker& o, const Texture& t) {
  return Ensure<GpuTexture>(o, t, [&] {
    static const std::uint8_t kMagenta[4] = {255, 0, 255, 255};
    const std::vector<std::uint8_t>& rgba = t.Pixels();  // first upload decodes; size is known after
    const int w = t.Width(), h = t.Height();
    // A picture without a size, or whose bytes do not match it, becomes a single magenta texel
    // that stands out on screen.
    const bool valid = w > 0 && h > 0 && rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
    return valid ? std::make_shared<GpuTexture>(o, w, h, rgba.data(), t.repeat, t.filter)
                 : std::make_shared<GpuTexture>(o, 1, 1, kMagenta, false, false);
  });
}

GpuTarget& EnsureTarget(const Maker& o, const RenderTexture& target) {
  return Ensure<GpuTarget>(o, target, [&] { return std::make_shared<GpuTarget>(o, target.Width(), target.Height()); });
}

GLuint ImageCache::Get(const std::shared_ptr<const Image2D>& image) {
  // Negative sizes are raised to 0 before the cast, which would otherwise turn them into huge
  // counts.
  const size_t bytes = static_cast<size_t>(std::max(image->width, 0)) * static_cast<size_t>(std::max(image->height, 0)) * 4;
  if (image->width <= 0 || image->height <= 0 || image->rgba.size() < bytes) return 0;
  Entry& e = entries_[image.get()];
  // A new picture can get the address of a dead one, so the key alone is not enough: the weak
  // pointer must lead to this very picture, or the entry starts over.
  if (e.image.expired() || e.image.lock() != image) {
    e = Entry{};
    e.image = image;
  }
  if (!e.texture) {
    e.texture = std::make_unique<GpuTexture>(owner_, image->width, image->height, image->rgba.data(), false, false);
    e.version = image->version;
  } else if (e.version != image->version) {
    e.texture->Update(image->width, image->height, image->rgba.data());
    e.version = image->version;
    // Update does not count itself, unlike the constructor.
    if (owner_.uploads) ++*owner_.uploads;
  }
  return e.texture->name;
}

void ImageCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();)
    it = it->second.image.expired() ? entries_.erase(it) : std::next(it);
}

void FlipRows(std::vector<std::uint8_t>& rgba, int width, int height) {
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> tmp(row);
  // Swaps rows from both ends inwards. With height 5, rows 0 and 4 then 1 and 3 change places, and
  // row 2 stays.
  for (int y = 0; y < height / 2; ++y) {
    std::uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    std::uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
}

}  // namespace dw::gl
