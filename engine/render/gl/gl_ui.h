#pragma once
// Private to the GL renderer: batched, unlit, textured quads — the UI draw list in screen
// pixels and world sprites in 3D.
#include <epoxy/gl.h>

#include <vector>

#include "engine/render/draw_list_2d.h"
#include "engine/render/gl/gl_objects.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/renderer.h"

namespace dw::gl {

struct SpriteDraw {
  std::shared_ptr<const Image2D> image;  // nullptr: solid
  Mat4 matrix;                           // centre of the quad in the world
  Vec2 size;                             // metres
  Color tint;
  float distance = 0;                    // from the camera, for back-to-front order
};

class QuadBatcher {
 public:
  bool Init();
  void Release();
  // Draws the list over the bound framebuffer of `width` x `height` pixels.
  void DrawUi(const DrawList2D& list, int width, int height, const FlatProgram& program, ImageCache& images,
              GLuint white, RenderStats& stats);
  // Draws sprites back to front with depth test and no depth writes.
  void DrawSprites(std::vector<SpriteDraw>& sprites, const Mat4& viewProj, const FlatProgram& program,
                   ImageCache& images, GLuint white, RenderStats& stats);

 private:
  struct Vertex {
    float x, y, z, u, v, r, g, b, a;
  };
  void Flush(GLuint texture, RenderStats& stats);
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace dw::gl
