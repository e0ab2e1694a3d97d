#pragma once
// Runs a scene's frame steps by hand, in the loop's order, without the runtime.
#include "engine/core/time.h"
#include "engine/object/scene.h"

namespace dwtest {

inline void StepFrame(dw::Scene& scene, float dt = 1.0f / 60.0f) {
  // Physics steps: one per fixed-step boundary that game time crosses in this frame.
  const auto boundary = [](double t) { return static_cast<long long>((t + 1e-6) / dw::Time::fixedDeltaTime); };
  const long long before = boundary(dw::Time::time);
  dw::Time::deltaTime = dt;
  dw::Time::time += dt;
  ++dw::Time::frameCount;
  scene.RunStarts();
  for (long long i = before; i < boundary(dw::Time::time); ++i) scene.RunFixedUpdates();
  scene.RunStarts();
  scene.RunUpdates();
  scene.RunSequences(dw::Time::time, dw::Time::frameCount);
  scene.RunLateUpdates();
  scene.FlushDestroyed();
}

inline void StepSeconds(dw::Scene& scene, float seconds, float dt = 1.0f / 60.0f) {
  for (float t = 0; t < seconds - 1e-6f; t += dt) StepFrame(scene, dt);
}

}  // namespace dwtest
