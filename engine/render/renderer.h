#pragma once
// Draws a scene and the UI. One renderer per process; the GL one needs its context current
// (a Window or an OffscreenContext) for every call, including its destruction.
//
// A frame: every active, enabled Camera in order of `depth` (each clears as set, draws meshes,
// then world sprites), then the UI draw list over the whole screen.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/draw_list_2d.h"

namespace dw {

class Scene;

struct RenderStats {
  int cameras = 0;          // cameras rendered
  int drawCalls = 0;        // every glDraw* call, UI included
  long long triangles = 0;
  int objectsDrawn = 0;     // mesh renderers drawn (summed over cameras)
  int objectsCulled = 0;    // mesh renderers outside a camera's view or mask
  int batchesDrawn = 0;     // merged cells of static pieces drawn (their pieces count in objectsDrawn)
  int spritesDrawn = 0;
  int uiQuads = 0;
  int uiBatches = 0;
  int uploads = 0;          // meshes, textures and pictures sent to the GPU this frame
  int instancedDraws = 0;   // draw calls that drew several copies of one mesh and material
  int instances = 0;        // sub-meshes drawn by those calls
  int stateChanges = 0;     // mesh draws' program, vertex array, texture and material switches
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  // `width` x `height`: pixels of the output (the window's drawable, or the offscreen target).
  // The GL renderer draws into the framebuffer bound when this is called.
  virtual void RenderFrame(Scene& scene, const DrawList2D& ui, int width, int height) = 0;
  // Writes the last frame as PNG. Call before the window presents the frame. False (logged)
  // when nothing was rendered or the file cannot be written.
  virtual bool SavePng(const std::string& path) = 0;
  // Copies the last frame, rows top to bottom, alpha 255. False when nothing was rendered.
  virtual bool ReadFrame(Image2D& /*out*/) { return false; }
  // Counters of the last frame.
  [[nodiscard]] virtual RenderStats Stats() const { return {}; }
  // Opaque copies of one mesh and material drawn with one instanced call (on by default); off
  // draws each on its own, to compare the two.
  virtual void SetInstancing(bool /*on*/) {}
};

// Headless runs: draws nothing, SavePng returns false.
std::unique_ptr<Renderer> CreateNullRenderer();
// OpenGL 3.3 core or OpenGL ES 3.0, whichever context is current; nullptr (logged) when no
// usable context is current or the shaders do not build.
std::unique_ptr<Renderer> CreateGlRenderer();

}  // namespace dw
