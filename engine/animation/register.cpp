/*
 * Teaches the resource system to load animator controllers and animated models by file ending, and
 * exposes the Animator to the component registry under text names. Both loaders work alike: a
 * failed load is logged and gives a null pointer, a successful one is stamped with its resource
 * path.
 */
#include "engine/animation/register.h"

#include "engine/animation/animated_model.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/core/log.h"
#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"

namespace dw {

void RegisterAnimationComponents() {
  Resources::RegisterLoader<AnimatorController>(
      {".animator.json"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<const AnimatorController> {
        std::string error;
        auto c = AnimatorController::LoadFile(file, &error);
        if (!c) {
          LogError("{}", error);
          return nullptr;
        }
        // Set here because the loader knows the resource path while LoadFile gets just the file,
        // and because the result is handed out as pointer to const.
        c->name = path;
        return c;
      });
  Resources::RegisterLoader<AnimatedModel>(
      {".glb", ".gltf"}, [](const std::string& file, const std::string& path) -> std::shared_ptr<const AnimatedModel> {
        std::string error;
        auto m = AnimatedModel::LoadGltf(file, &error);
        if (!m) {
          LogError("{}", error);
          return nullptr;
        }
        m->name = path;
        return m;
      });
  ComponentRegistry::Get()
      .Register<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("model", &Animator::model)
      .Field("speed", &Animator::speed)
      .Field("applyRootMotion", &Animator::applyRootMotion);
}

}  // namespace dw
