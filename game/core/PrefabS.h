#pragma once
// The scene's template pool: each template is loaded once per scene and handed out again.
// One-shot sounds and effects are placed through _LoadAsync so a first use never stalls a frame.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/resources/template.h"

namespace duskwell {

class PrefabS : public dw::Component {
 public:
  struct poolObjects {
    std::string name;             // the resource path exactly as requested
    dw::TemplatePtr _template;    // none when nothing usable exists at that path
  };

  static inline dw::Handle<PrefabS> instance;
  std::vector<poolObjects> _poolObjects;

  void _Initialization();
  void OnDestroy() override;

  // The template at `path` (none when missing); cached, missing paths included.
  dw::TemplatePtr _Load(const std::string& path);
  // Places one copy at the position, now when cached, otherwise once a background load ends.
  void _LoadAsync(const std::string& path, const dw::Vec3& position, const dw::Quat& rotation);

  // Static shorthands on the scene's pool (none when no pool lives).
  static dw::TemplatePtr Load(const std::string& path);
  static void LoadAsync(const std::string& path, const dw::Vec3& position, const dw::Quat& rotation = dw::Quat(1, 0, 0, 0));

 private:
  const poolObjects* Find(const std::string& path) const;
  dw::Sequence LoadAsyncSequence(std::string path, dw::Vec3 position, dw::Quat rotation);
};

}  // namespace duskwell
