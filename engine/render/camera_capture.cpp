/*
 * Gives a camera a target of its own and copies that target into an image when one was requested.
 * Attach registers a hook that shares State with the capture; Request arms it, the next accepted
 * draw fills the picture and disarms it, and Take hands the picture over.
 */
#include "engine/render/camera_capture.h"

#include <utility>

#include "engine/object/handle.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace dw {

// Shared with the hook, so a hook run during teardown never reads a freed capture.
namespace {
int pendingCaptures = 0;
}  // namespace

struct CameraCapture::State {
  std::shared_ptr<RenderTexture> target;
  Handle<Camera> camera;
  Accepts accepts;
  bool requested = false;
  std::shared_ptr<Image2D> picture;

  // Only a change of the flag moves the global count, so repeated requests count once and the
  // destructor can clear an idle state harmlessly.
  void SetRequested(bool on) {
    if (on != requested) pendingCaptures += on ? 1 : -1;
    requested = on;
  }
  ~State() { SetRequested(false); }
};

bool CameraCapture::AnyRequested() { return pendingCaptures > 0; }

void CameraCapture::Attach(Camera& camera, int width, int height, const std::string& name, Accepts accepts) {
  Detach();
  state_ = std::make_shared<State>();
  state_->target = RenderTexture::Create(width, height, name);
  state_->camera = Handle<Camera>(&camera);
  state_->accepts = std::move(accepts);
  camera.targetTexture = state_->target;
  hook_ = Camera::AddAfterRenderHook([state = state_](Camera& drawn) {
    if (!state->requested) return;
    const bool accepted = state->accepts ? state->accepts(drawn) : state->camera.Get() == &drawn;
    // Only a camera drawing into this target has pictured what was asked for.
    if (!accepted || drawn.targetTexture != state->target) return;
    state->picture = state->target->ReadPixels(true);
    state->SetRequested(false);
  });
}

void CameraCapture::Detach() {
  if (hook_ >= 0) Camera::RemoveAfterRenderHook(hook_);
  hook_ = -1;
  // Drops a waiting request but keeps the state, so a finished picture can still be taken after
  // detaching.
  if (state_) state_->SetRequested(false);
}

void CameraCapture::Request() {
  if (state_ && hook_ >= 0) state_->SetRequested(true);
}

bool CameraCapture::Requested() const { return state_ && state_->requested; }

std::shared_ptr<Image2D> CameraCapture::Take() {
  if (!state_) return nullptr;
  return std::exchange(state_->picture, nullptr);
}

std::shared_ptr<const RenderTexture> CameraCapture::Target() const { return state_ ? state_->target : nullptr; }

}  // namespace dw
