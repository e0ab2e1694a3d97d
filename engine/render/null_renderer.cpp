#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace dw {
namespace {

// Draws nothing, but still runs the after-render hooks of every camera so that game logic
// waiting for a capture (it reads a black picture) goes on in headless runs.
class NullRenderer final : public Renderer {
 public:
  void RenderFrame(Scene& scene, const DrawList2D&, int, int) override {
    stats_ = {};
    for (Camera* camera : CamerasInRenderOrder(scene)) {
      ++stats_.cameras;
      Camera::RunAfterRenderHooks(*camera);
    }
  }
  bool SavePng(const std::string&) override { return false; }
  RenderStats Stats() const override { return stats_; }

 private:
  RenderStats stats_;
};

}  // namespace

std::unique_ptr<Renderer> CreateNullRenderer() { return std::make_unique<NullRenderer>(); }

}  // namespace dw
