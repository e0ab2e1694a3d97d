/*
 * Draws textured quads through one streaming vertex buffer and the flat program. DrawUi and
 * DrawSprites set the GL state, append two triangles per quad to vertices_, and hand them to
 * Flush, which uploads, draws and empties the list. UI quads are gathered into batches as long as
 * texture and clip stay the same, while each sprite is a draw of its own. Init must have run
 * before either, with the GL context current.
 */
#include "engine/render/gl/gl_ui.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace dw::gl {

// The vertex array records the buffer and layout, so draws only bind it. Offsets follow Vertex:
// position at byte 0, uv at 12, colour at 20, stride 36; a change to Vertex must be repeated here.
bool QuadBatcher::Init() {
  glGenVertexArrays(1, &vao_);
  glBindVertexArray(vao_);
  glGenBuffers(1, &vbo_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(kPosition);
  glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
  glEnableVertexAttribArray(kUv);
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  // The flat program reads its colour from slot 3 (the joints slot of mesh programs).
  glEnableVertexAttribArray(kJoints);
  glVertexAttribPointer(kJoints, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  return vao_ != 0 && vbo_ != 0;
}

void QuadBatcher::Release() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  vao_ = vbo_ = 0;
}

// Expects the caller to have bound the program, vao_ and vbo_. Leaves vertices_ empty, which
// DrawUi takes as the start of a new batch.
void QuadBatcher::Flush(GLuint texture, RenderStats& stats) {
  if (vertices_.empty()) return;
  glBindTexture(GL_TEXTURE_2D, texture);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++stats.drawCalls;
  stats.triangles += static_cast<long long>(vertices_.size() / 3);
  vertices_.clear();
}

void QuadBatcher::DrawUi(const DrawList2D& list, int width, int height, const FlatProgram& program, ImageCache& images,
                         GLuint white, RenderStats& stats) {
  if (list.quads.empty()) return;
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
  // where GL_SRC_ALPHA would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program.id);
  // Bottom and top are swapped to put y = 0 at the top edge, as in the draw list.
  const Mat4 ortho = glm::ortho(0.0f, static_cast<float>(width), static_cast<float>(height), 0.0f, -1.0f, 1.0f);
  glUniformMatrix4fv(program.transform, 1, GL_FALSE, glm::value_ptr(ortho));
  glUniform4f(program.tint, 1, 1, 1, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  // A vertex array does not record the GL_ARRAY_BUFFER binding, which glBufferData in Flush needs.
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);

  GLuint batchTexture = 0;
  bool batchClip = false;
  float clip[4] = {0, 0, 0, 0};
  bool scissorOn = false;
  const auto applyClip = [&](bool on, const float* c) {
    if (on) {
      const int x0 = static_cast<int>(std::floor(c[0])), x1 = static_cast<int>(std::ceil(c[2]));
      const int y0 = static_cast<int>(std::floor(c[1])), y1 = static_cast<int>(std::ceil(c[3]));
      if (!scissorOn) glEnable(GL_SCISSOR_TEST);
      // Scissor boxes count from the bottom. In a 600 pixel high target, a clip from y 10.5 to
      // 50.2 rounds outwards to 10 and 51, giving y = 549 and height 41.
      glScissor(x0, height - y1, std::max(x1 - x0, 0), std::max(y1 - y0, 0));
    } else if (scissorOn) {
      glDisable(GL_SCISSOR_TEST);
    }
    scissorOn = on;
  };
  for (const Quad2D& q : list.quads) {
    const GLuint texture = q.image ? images.Get(q.image) : white;
    if (!texture) continue;  // a picture with no pixels yet
    const bool sameClip = q.clip == batchClip &&
                          (!q.clip || (q.cx0 == clip[0] && q.cy0 == clip[1] && q.cx1 == clip[2] && q.cy1 == clip[3]));
    // Only neighbours in the list are merged, so overlapping quads keep their order. The pending
    // batch has to be drawn before applyClip changes the scissor for the next one.
    if (!vertices_.empty() && (texture != batchTexture || !sameClip)) {
      Flush(batchTexture, stats);
      ++stats.uiBatches;
    }
    if (vertices_.empty()) {
      batchTexture = texture;
      batchClip = q.clip;
      clip[0] = q.cx0, clip[1] = q.cy0, clip[2] = q.cx1, clip[3] = q.cy1;
      applyClip(q.clip, clip);
    }
    const Color& c = q.color;
    const Vertex v00{q.x0, q.y0, 0, q.u0, q.v0, c.r, c.g, c.b, c.a}, v10{q.x1, q.y0, 0, q.u1, q.v0, c.r, c.g, c.b, c.a};
    const Vertex v11{q.x1, q.y1, 0, q.u1, q.v1, c.r, c.g, c.b, c.a}, v01{q.x0, q.y1, 0, q.u0, q.v1, c.r, c.g, c.b, c.a};
    vertices_.insert(vertices_.end(), {v00, v10, v11, v00, v11, v01});
    ++stats.uiQuads;
  }
  if (!vertices_.empty()) {
    Flush(batchTexture, stats);
    ++stats.uiBatches;
  }
  if (scissorOn) glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
}

void QuadBatcher::DrawSprites(std::vector<SpriteDraw>& sprites, const Mat4& viewProj, const FlatProgram& program,
                              ImageCache& images, GLuint white, RenderStats& stats) {
  if (sprites.empty()) return;
  // Blending needs the farthest first; the stable sort keeps the given order at equal distances.
  // The caller's vector is reordered.
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteDraw& a, const SpriteDraw& b) { return a.distance > b.distance; });
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // text reads mirrored from behind rather than vanishing
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program.id);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  for (const SpriteDraw& s : sprites) {
    const GLuint texture = s.image ? images.Get(s.image) : white;
    if (!texture) continue;
    const Mat4 m = viewProj * s.matrix;
    // Transform and tint are uniforms, so they can change only between draws: hence one Flush per
    // sprite.
    glUniformMatrix4fv(program.transform, 1, GL_FALSE, glm::value_ptr(m));
    glUniform4f(program.tint, s.tint.r, s.tint.g, s.tint.b, s.tint.a);
    const float hx = s.size.x * 0.5f, hy = s.size.y * 0.5f;
    // Picture rows run top to bottom: v = 0 at +Y.
    const Vertex tl{-hx, hy, 0, 0, 0, 1, 1, 1, 1}, tr{hx, hy, 0, 1, 0, 1, 1, 1, 1};
    const Vertex br{hx, -hy, 0, 1, 1, 1, 1, 1, 1}, bl{-hx, -hy, 0, 0, 1, 1, 1, 1, 1};
    vertices_.insert(vertices_.end(), {tl, tr, br, tl, br, bl});
    Flush(texture, stats);
    ++stats.spritesDrawn;
  }
  // With the mask off, even glClear would leave the depth buffer as it is.
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace dw::gl
