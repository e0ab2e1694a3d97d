#pragma once
// The hotel's murderer: its look for the chosen number, and its tuning to the player's level and
// the difficulty a few seconds after the level starts.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
class SkinnedMeshRenderer;
}  // namespace dw

namespace duskwell {

class BlueMonster;

class DuskwellBotSkin : public dw::Component {
 public:
  static constexpr int kSlots = 3;  // the model's material slots, all dressed alike
  dw::Handle<dw::SkinnedMeshRenderer> _SkinnedMeshRenderer;
  dw::Handle<dw::SceneObject> _HutMurder6;   // hat of murderer 6
  dw::Handle<dw::SceneObject> _HoodMurder7;  // hood of murderer 7

  void OnCreate() override;
  [[nodiscard]] const std::string& PrefabPlayer() const { return _PrefabPlayer; }

 private:
  std::string _PrefabPlayer = "Skins/Players/0";
};

class DuskwellUpgradeBot : public dw::Component {
 public:
  static constexpr float kDelay = 5.0f;  // after the murderer's own set-up [s]
  dw::Handle<BlueMonster> _BlueMonster;

  void OnCreate() override;

 private:
  dw::Sequence Upgrade();
};

}  // namespace duskwell
