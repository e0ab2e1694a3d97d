#pragma once
// One picture of a camera on request. The camera draws into a target of the capture's own;
// after a request, the next time an accepted camera has drawn the target is copied into a new
// picture (rows top to bottom, opaque). Works with the window's renderer and the offscreen one;
// with the null renderer the picture is black. The hook goes with the capture.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/draw_list_2d.h"

namespace dw {

class Camera;
class RenderTexture;

class CameraCapture {
 public:
  // Which drawn cameras count; by default only the attached one.
  using Accepts = std::function<bool(const Camera&)>;

  CameraCapture() = default;
  CameraCapture(const CameraCapture&) = delete;
  CameraCapture& operator=(const CameraCapture&) = delete;
  ~CameraCapture() { Detach(); }

  // Makes the target (size clamped as RenderTexture does), points the camera at it and
  // registers the after-render hook. Attaching again replaces the previous target and hook.
  void Attach(Camera& camera, int width, int height, const std::string& name, Accepts accepts = {});
  // Removes the hook; the camera keeps drawing into the target until it goes.
  void Detach();

  void Request();
  [[nodiscard]] bool Requested() const;
  // The captured picture, once; nullptr while none is waiting.
  [[nodiscard]] std::shared_ptr<Image2D> Take();
  [[nodiscard]] bool Hooked() const { return hook_ >= 0; }
  [[nodiscard]] std::shared_ptr<const RenderTexture> Target() const;
  // Whether any capture waits for its camera: a headless run draws a frame only then.
  [[nodiscard]] static bool AnyRequested();

 private:
  struct State;
  std::shared_ptr<State> state_;
  int hook_ = -1;
};

}  // namespace dw
