#pragma once
// The scene's template pool: templates come from the resource cache; the pool remembers only the
// paths that had nothing usable, so a missing template is reported once per scene, not per use.
// One-shot sounds and effects are placed through _LoadAsync so a first use never stalls a frame.
#include <string>
#include <unordered_set>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/resources/template.h"

namespace duskwell {

class PrefabS : public dw::Component {
 public:
  static inline dw::Handle<PrefabS> instance;

  void _Initialization();
  void OnDestroy() override;

  // The template at `path` (none when missing).
  dw::TemplatePtr _Load(const std::string& path);
  // Places one copy at the position, now when cached, otherwise once a background load ends.
  void _LoadAsync(const std::string& path, const dw::Vec3& position, const dw::Quat& rotation);

  // Static shorthands on the scene's pool (none when no pool lives).
  static dw::TemplatePtr Load(const std::string& path);
  static void LoadAsync(const std::string& path, const dw::Vec3& position, const dw::Quat& rotation = dw::Quat(1, 0, 0, 0));

 private:
  dw::Sequence LoadAsyncSequence(std::string path, dw::Vec3 position, dw::Quat rotation);
  void Place(const dw::TemplatePtr& t, const dw::Vec3& position, const dw::Quat& rotation);

  std::unordered_set<std::string> missing_;  // paths already reported missing in this scene
};

}  // namespace duskwell
