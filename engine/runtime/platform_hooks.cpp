/*
 * Opens the window and GL renderer, or for a headless run a null renderer, and gives the frame
 * loop its events, pointer input, drawing and frame time. Create settles the mode once; after that
 * a null window_ means headless to the methods that test it. A GL renderer needs its context
 * current when it is created, used and destroyed, hence the MakeCurrent calls. A headless run gets
 * an offscreen context only when a picture needs one, through StartOffscreen, called from Render
 * or WriteScreenshot. ui_ carries the UI's draw list from BuildDrawList to RenderFrame.
 */
#include "engine/runtime/platform_hooks.h"

#include <algorithm>
#include <thread>

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/actions.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/camera_capture.h"
#include "engine/render/window.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/world_text.h"

namespace dw {

PlatformHooks::PlatformHooks(const PlatformOptions& options) : options_(options) {}

std::unique_ptr<PlatformHooks> PlatformHooks::Create(const PlatformOptions& options) {
  std::unique_ptr<PlatformHooks> hooks(new PlatformHooks(options));
  if (options.headless) {
    hooks->renderer_ = CreateNullRenderer();
    return hooks;
  }
  WindowOptions w;
  w.width = options.width;
  w.height = options.height;
  w.fullscreen = options.fullscreen;
  w.vsync = options.vsync;
  w.api = options.api;
  std::string error;
  hooks->window_ = Window::Create(w, &error);
  if (!hooks->window_) {
    LogError("cannot open the game window: {}", error);
    return nullptr;
  }
  hooks->window_->MakeCurrent();
  hooks->window_->onPause = DeliverApplicationPause;
  hooks->renderer_ = CreateGlRenderer();
  if (!hooks->renderer_) {
    LogError("cannot start the OpenGL renderer");
    return nullptr;
  }
  hooks->ReadPlatformScreen();
  return hooks;
}

void PlatformHooks::ReadPlatformScreen() {
  if (!window_ || (!options_.safeAreaFromPlatform && !options_.dpiFromPlatform)) return;
  screenReadW_ = window_->Width();
  screenReadH_ = window_->Height();
  const PlatformScreen s = window_->Screen();
  if (options_.safeAreaFromPlatform) UiSystem::SetSafeArea({s.left, s.top, s.right, s.bottom});
  if (options_.dpiFromPlatform) UiSystem::SetScreenDpi(s.dpi);
}

PlatformHooks::~PlatformHooks() {
  // The GL renderer must die while its context is current.
  if (window_) window_->MakeCurrent();
  // At most one of the two contexts exists, since offscreen_ is only made when there is no window.
  if (offscreen_) offscreen_->MakeCurrent();
  renderer_.reset();
  offscreen_.reset();
  window_.reset();
}

int PlatformHooks::ScreenWidth() const { return window_ ? window_->Width() : options_.width; }
int PlatformHooks::ScreenHeight() const { return window_ ? window_->Height() : options_.height; }

void PlatformHooks::DeliverApplicationPause(bool paused) {
  if (Scene* scene = Scene::Active()) scene->BroadcastApplicationPause(paused);
}

bool PlatformHooks::PumpEvents() {
  if (!window_) return true;
  const bool running = window_->PumpEvents();
  const bool alt = Input::GetKey("left alt") || Input::GetKey("right alt");
  const bool altEnter = alt && (Input::GetKeyDown("return") || Input::GetKeyDown("keypad enter"));
  // Both triggers share one test, so pressing them in the same frame toggles once. Defined is
  // asked first, so Alt+Enter works without the action.
  if (altEnter || (Actions::Defined(kFullscreenAction) && Actions::Pressed(kFullscreenAction))) {
    window_->ToggleFullscreen();
    if (onFullscreenChanged) onFullscreenChanged(window_->Fullscreen());
  }
  return running;
}

// Returns 0 for no limit; negative rates count as none. Target 60 with cap 30 gives 1/30 s, target
// 0 with cap 144 gives 1/144 s, target 30 with cap 60 stays at 1/30 s.
double PlatformHooks::FrameBudgetSeconds(int targetFrameRate, int cap) {
  int rate = targetFrameRate > 0 ? targetFrameRate : 0;
  if (cap > 0 && (rate == 0 || cap < rate)) rate = cap;
  return rate > 0 ? 1.0 / rate : 0.0;
}

namespace {
// Checks the object and its parents, so a collider on a child of the player counts as the player's
// body.
bool IsPlayerBody(const SceneObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (t->Object().Tag() == "Player") return true;
  return false;
}
}  // namespace

void PlatformHooks::DeliverWorldTaps(Scene& scene, int screenW, int screenH) {
  UiSystem* ui = scene.FindSystem<UiSystem>();
  // A pointer the UI took drops the taps of the whole frame; the IsPointerOverUi test below drops
  // single presses.
  if (ui && ui->PointerTakenThisFrame()) return;
  // One tap per pointer that went down this frame: a finger, or the left mouse button.
  std::vector<Vec2> presses;
  for (const Touch& t : Input::Touches())
    if (t.phase == TouchPhase::Began) presses.push_back(t.position);
  // The mouse is asked only when no touch began, so one click cannot give two presses.
  if (presses.empty() && !Input::MouseAsTouch() && Input::GetMouseButtonDown(0)) presses.push_back(Input::MousePosition());
  if (presses.empty()) return;
  Camera* camera = Camera::Main();
  // A ray from another scene's camera would mean nothing among this scene's colliders.
  if (!camera || &camera->GetScene() != &scene) return;
  for (const Vec2& p : presses) {
    if (ui && ui->IsPointerOverUi(p)) continue;
    const Ray ray = camera->ScreenPointToRay(p, screenW, screenH);
    // The nearest hit that is not the player's own body: a camera behind the shoulder looks
    // through it, and a tap must reach what the player sees beyond.
    SceneObject* nearest = nullptr;
    float best = Physics::kInfinity;
    for (const RaycastHit& hit : Physics::RaycastAll(scene, ray.origin, ray.direction, Physics::kInfinity))
      if (hit.object && hit.distance < best && !IsPlayerBody(*hit.object)) {
        best = hit.distance;
        nearest = hit.object;
      }
    if (!nearest) continue;
    // An OnTap may destroy the object or change its components, so the handle and the size are
    // tested anew before each call.
    Handle<SceneObject> target(nearest);
    for (size_t i = 0; target && i < target->Components().size(); ++i) {
      Component* c = target->Components()[i].get();
      if (c->IsActiveAndEnabled()) c->OnTap();
    }
  }
}

// The UI goes before the world taps because DeliverWorldTaps asks whether the UI took the pointer
// this frame.
void PlatformHooks::ProcessInput(Scene& scene) {
  const int w = ScreenWidth(), h = ScreenHeight();
  if (window_ && (w != screenReadW_ || h != screenReadH_)) ReadPlatformScreen();
  if (w != ads::AdNetwork::ScreenWidth() || h != ads::AdNetwork::ScreenHeight())
    ads::AdNetwork::SetScreen(w, h, ads::AdNetwork::Dpi());
  scene.System<UiSystem>().ProcessPointer(w, h);
  scene.System<UiSystem>().ProcessFocus();
  DeliverWorldTaps(scene, w, h);
}

void PlatformHooks::Render(Scene& scene) {
  // 3D labels that face the camera turn towards the main camera of this frame.
  if (Camera* camera = Camera::Main()) Text3D::SetCameraPosition(camera->GetTransform().Position());
  if (!window_) {
    // Headless: a frame is drawn only for a waiting capture (offscreen when pictures are
    // wanted, else the null renderer hands black ones) and for the final screenshot.
    if (!CameraCapture::AnyRequested()) return;
    // One try only: without the flag a failing context would be retried and logged at each
    // capture.
    if (!options_.screenshot.empty() && !offscreen_ && !offscreenTried_) {
      offscreenTried_ = true;
      StartOffscreen();  // on failure the null renderer stays
    }
    if (offscreen_) offscreen_->MakeCurrent();
    renderer_->RenderFrame(scene, ui_, options_.width, options_.height);
    return;
  }
  window_->MakeCurrent();
  const int w = window_->Width(), h = window_->Height();
  scene.System<UiSystem>().BuildDrawList(w, h, ui_);
  renderer_->RenderFrame(scene, ui_, w, h);
  window_->Present();
}

float PlatformHooks::FrameSeconds(float fixedFrame) {
  if (!window_) return fixedFrame;
  const auto now = std::chrono::steady_clock::now();
  // The first call has no earlier frame to measure from, so it sets the mark and returns the fixed
  // step.
  if (!started_) {
    started_ = true;
    last_ = now;
    return fixedFrame;
  }
  // Pace to the target frame rate or the player's cap, whichever is lower.
  if (const double seconds = FrameBudgetSeconds(Time::targetFrameRate, options_.frameRateCap); seconds > 0) {
    const auto budget = std::chrono::duration<double>(seconds);
    const auto spent = now - last_;
    // The budget counts from the previous mark, so the frame's own work is part of it: at 60 fps,
    // 10 ms of work leaves about 6.7 ms to sleep.
    if (spent < budget) std::this_thread::sleep_for(budget - spent);
  }
  const auto after = std::chrono::steady_clock::now();
  const float dt = std::chrono::duration<float>(after - last_).count();
  // The mark moves past the whole stall while the result is clamped, so a 2 s stall gives one step
  // of 0.1 s and the rest is dropped.
  last_ = after;
  return std::clamp(dt, 0.0005f, 0.1f);  // a stall (a window drag) does not warp the game
}

// Replaces the null renderer. Afterwards a non-null offscreen_ means a GL renderer is in place,
// which is all the callers test.
bool PlatformHooks::StartOffscreen() {
  std::string error;
  offscreen_ = OffscreenContext::Create(options_.width, options_.height, &error, options_.api);
  if (!offscreen_) {
    LogError("--screenshot {}: no offscreen GL context: {}", options_.screenshot, error);
    return false;
  }
  offscreen_->MakeCurrent();
  renderer_ = CreateGlRenderer();
  if (!renderer_) {
    LogError("--screenshot {}: cannot start the OpenGL renderer offscreen", options_.screenshot);
    offscreen_.reset();
    // The assignment above already released the null renderer, and Render uses renderer_ without a
    // null check.
    renderer_ = CreateNullRenderer();
    return false;
  }
  return true;
}

bool PlatformHooks::WriteScreenshot(Scene* scene) {
  if (options_.screenshot.empty()) return true;
  if (!scene) {
    LogError("--screenshot {}: no scene to draw", options_.screenshot);
    return false;
  }
  if (window_) {
    // Draw the final state once more and read it before presenting.
    window_->MakeCurrent();
    const int w = window_->Width(), h = window_->Height();
    scene->System<UiSystem>().BuildDrawList(w, h, ui_);
    renderer_->RenderFrame(*scene, ui_, w, h);
    return renderer_->SavePng(options_.screenshot);
  }
  // Render may have made the context for a capture already. Otherwise this tries, even if Render's
  // one attempt failed.
  if (!offscreen_ && !StartOffscreen()) return false;
  offscreen_->MakeCurrent();
  scene->System<UiSystem>().BuildDrawList(options_.width, options_.height, ui_);
  renderer_->RenderFrame(*scene, ui_, options_.width, options_.height);
  return renderer_->SavePng(options_.screenshot);
}

}  // namespace dw
