#pragma once
// A component for runtime tests: counts frames and taps, asks for a scene change after N frames.
#include <string>

#include "engine/object/scene_manager.h"
#include "engine/reflect/registry.h"

namespace dwtest {

inline int g_probeDestroyed = 0;

class LoopProbe : public dw::Component {
 public:
  std::string next;
  int after = -1;
  int frames = 0;
  int taps = 0;
  void Update() override {
    if (++frames == after && !next.empty()) dw::SceneManager::LoadScene(next);
  }
  void OnTap() override { ++taps; }
  void OnDestroy() override { ++g_probeDestroyed; }

  static void Register() {
    dw::ComponentRegistry::Get().Register<LoopProbe>("LoopProbe").Field("next", &LoopProbe::next).Field(
        "after", &LoopProbe::after);
  }
};

}  // namespace dwtest
