#pragma once
// A small night-time corridor built in code: floor, walls, a red cube, a few props, a warm point
// light, faint moonlight, fog and a camera. Shared by the render demo and the benchmark.
#include "engine/object/scene.h"

namespace dw {
class Camera;
}

namespace renderdemo {

struct DemoScene {
  dw::Camera* camera = nullptr;
  dw::SceneObject* redCube = nullptr;
  dw::SceneObject* lamp = nullptr;
};

// Fills `scene` (settings included); `props` extra boxes down the corridor for load tests.
DemoScene BuildDemoScene(dw::Scene& scene, int props = 12);

}  // namespace renderdemo
