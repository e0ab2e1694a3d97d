/*
 * Drives the game frame by frame and owns the current scene. Run loads the start scene if there is
 * none, then calls RunFrame until a quit or a limit. RunFrame advances the Time globals before
 * game code runs, steps the scene, and carries out a requested scene change last. When times_ is
 * set, CPU clock readings split the frame into simulation, rendering and loading.
 */
#include "engine/runtime/frame_loop.h"

#include "engine/runtime/frame_times.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/ads/ad_network.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/navigation/navigation_system.h"
#include "engine/object/scene_manager.h"
#include "engine/resources/scene_file.h"

namespace dw {

FrameLoop::FrameLoop(LoopOptions options) : options_(std::move(options)) {}

FrameLoop::~FrameLoop() {
  Scene::SetActive(nullptr);
  scene_.reset();
}

bool FrameLoop::LoadScene(const std::string& name) {
  // The old scene goes first: its components' OnDestroy clear the static instances.
  if (scene_) {
    Scene::SetActive(nullptr);
    scene_.reset();
  }
  std::unique_ptr<Scene> next = LoadSceneFile(name);
  // The old scene is already gone here, so a failed load leaves the loop without a scene.
  if (!next) return false;
  scene_ = std::move(next);
  Scene::SetActive(scene_.get());
  SceneManager::SetActiveSceneName(name);
  Trace::Line("scene", name);
  // A level's navmesh is made (or its bake read) now, not on first use mid-play: a build after the
  // level changed its colliders (doors shut at night) would both stall a frame and miss the bake.
  if (scene_->Settings().contains("navmesh")) scene_->System<NavigationSystem>().BuildFromScene();
  return true;
}

bool FrameLoop::RunFrame(float dt) {
  Time::deltaTime = dt;
  Time::time += dt;
  Time::unscaledTime = Time::time;
  Time::realtimeSinceStartup += dt;
  ++Time::frameCount;
  const double cpuStart = times_ ? FrameTimes::ThreadCpuMs() : 0;

  Input::BeginFrame();
  if (hooks_ && !hooks_->PumpEvents()) quit_ = true;
  if (beforeFrame_) beforeFrame_(*this);
  // Tested after beforeFrame_, which receives the loop and may load another scene; a reference
  // taken earlier could dangle.
  if (!scene_) return !quit_;
  Scene& scene = *scene_;
  if (hooks_) hooks_->ProcessInput(scene);

  scene.RunStarts();
  fixedAccumulator_ += dt;
  int steps = 0;
  // Frames of 1/60 s with steps of 0.02 s run 0, 1, 1, 1, 1, 1 steps over six frames. The
  // tolerance lets a sum that rounding left just short still count.
  while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-6 && steps < 8) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    ++steps;
    Time::inFixedStep = true;
    scene.RunFixedUpdates();
    Time::inFixedStep = false;
  }
  if (steps == 8) fixedAccumulator_ = 0;  // a long stall: drop the backlog instead of spiralling

  scene.RunStarts();  // objects made in physics callbacks
  scene.RunUpdates();
  ads::AdNetwork::Deliver(dt);
  scene.RunSequences(Time::time, Time::frameCount);
  scene.RunLateUpdates();
  const double cpuRender = times_ ? FrameTimes::ThreadCpuMs() : 0;
  if (hooks_) hooks_->Render(scene);
  const double cpuRendered = times_ ? FrameTimes::ThreadCpuMs() : 0;
  scene.FlushDestroyed();
  const double cpuEnd = times_ ? FrameTimes::ThreadCpuMs() : 0;
  // Copied now because the load below destroys the scene.
  const std::string sceneName = times_ ? scene.Name() : std::string();

  double load = 0;
  if (!SceneManager::Requested().empty()) {
    const std::string next = SceneManager::Requested();
    // Cleared before loading, so a request made while the new scene is built survives until the
    // next frame.
    SceneManager::ClearRequest();
    if (!LoadScene(next)) LogError("scene change to '{}' failed; staying without a scene", next);
    // Kept above zero because FrameTimes::Add recognises a load by loadMs > 0.
    if (times_) load = std::max(FrameTimes::ThreadCpuMs() - cpuEnd, 1e-3);
  }
  if (times_) {
    const double render = cpuRendered - cpuRender;
    times_->Add(sceneName, static_cast<float>(cpuEnd - cpuStart - render), static_cast<float>(render), static_cast<float>(load));
  }
  return !quit_;
}

int FrameLoop::Run() {
  if (!scene_ && !LoadScene(options_.startScene)) return 1;
  long long frames = 0;
  const double startTime = Time::time;
  while (!quit_) {
    const float dt = hooks_ ? hooks_->FrameSeconds(options_.headlessFrame) : options_.headlessFrame;
    if (!RunFrame(dt)) break;
    ++frames;
    // Tested after the frame, so a limit of 0 still runs one.
    if (options_.maxFrames >= 0 && frames >= options_.maxFrames) break;
    if (options_.maxSeconds >= 0 && Time::time - startTime >= options_.maxSeconds - 1e-6) break;
  }
  return 0;
}

}  // namespace dw
