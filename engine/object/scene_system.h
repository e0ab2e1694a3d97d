#pragma once
// A per-scene service (physics world, navigation, audio, UI) that the frame loop steps.
// Systems are made on first use by Scene::System<T>() and die after every component of the scene.
namespace dw {

class Scene;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  // One physics step, after the components' FixedUpdate; trigger notifications go out here.
  virtual void FixedStep(float /*dt*/) {}
  // Once per frame after the physics steps, before the updates.
  virtual void BeforeUpdate(float /*dt*/) {}
  // Once per frame after the late updates, before rendering.
  virtual void AfterLateUpdate(float /*dt*/) {}
};

}  // namespace dw
