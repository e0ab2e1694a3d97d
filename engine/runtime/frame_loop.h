#pragma once
// The frame loop. One frame, in order:
//   1. input: Input::BeginFrame, the platform's events, scripted input, UI pointer, world taps
//   2. starts of components not yet started (the start-up component first)
//   3. physics steps of Time::fixedDeltaTime (0.02 s) to catch up with game time: the
//      components' FixedUpdate, then the systems' FixedStep (trigger notifications)
//   4. systems' BeforeUpdate, then Update of every live component
//   5. the ad network's callbacks that are due, then sequences whose wait is over
//   6. LateUpdate, then systems' AfterLateUpdate
//   7. rendering
//   8. deferred destruction (end of frame)
//   9. a requested scene load: the old scene is discarded whole, the new one built
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/object/scene.h"

namespace dw {

// What a platform adds to the loop: events, pointer handling, rendering. Headless runs use none.
class FrameHooks {
 public:
  virtual ~FrameHooks() = default;
  // Feeds this frame's events into Input; returns false when the user asked to quit.
  virtual bool PumpEvents() { return true; }
  // After input is fed, before starts: UI pointer handling, world taps.
  virtual void ProcessInput(Scene&) {}
  virtual void Render(Scene&) {}
  // Wall-clock seconds of the last frame (windowed runs); headless runs use a fixed step.
  virtual float FrameSeconds(float fixedFrame) { return fixedFrame; }
};

// The step of a headless frame; a recording notes every frame that took another.
inline constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;

struct LoopOptions {
  std::string startScene = "Policy";
  long long maxFrames = -1;       // stop after this many frames (-1: no limit)
  double maxSeconds = -1;         // stop after this much game time (-1: no limit)
  float headlessFrame = kHeadlessFrameSeconds;
};

class FrameLoop {
 public:
  explicit FrameLoop(LoopOptions options);
  ~FrameLoop();

  void SetHooks(FrameHooks* hooks) { hooks_ = hooks; }
  // Called at the start of every frame, after events (scripted input and the autoplay bot).
  void SetBeforeFrame(std::function<void(FrameLoop&)> f) { beforeFrame_ = std::move(f); }

  // Loads a scene at once, discarding the current one; false (logged) when it cannot be built.
  bool LoadScene(const std::string& name);
  // Runs one frame of `dt` game seconds. Returns false when the run should end.
  bool RunFrame(float dt);
  // Runs until a limit is reached or the user quits; returns the process exit code.
  int Run();
  void RequestQuit() { quit_ = true; }

  [[nodiscard]] Scene* ActiveScene() const { return scene_.get(); }

 private:
  LoopOptions options_;
  FrameHooks* hooks_ = nullptr;
  std::unique_ptr<Scene> scene_;
  std::function<void(FrameLoop&)> beforeFrame_;
  double fixedAccumulator_ = 0;
  bool quit_ = false;
};

}  // namespace dw
