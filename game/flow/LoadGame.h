#pragma once
// Level start-up and the needs clock (one per playable scene), and the small level components:
// the level label, the level-range filter and the door zone.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
class Text;
}  // namespace dw

namespace duskwell {

class LoadGame : public dw::Component {
 public:
  // The five standing templates, in the order they are placed.
  static constexpr const char* kStandingTemplates[] = {
      "Engine/LoadWorld/EventSystem", "Engine/LoadWorld/CanvasControll", "Engine/LoadWorld/CanvasMain",
      "Engine/LoadWorld/MyPlayer", "UI/CanvasFxBlackWhite"};
  static constexpr float kNeedsPeriod = 60.0f;  // seconds of game clock per point of food and water
  static constexpr int kNeedsWarning = 30;      // at or below: the need window opens

  float _TimerFoodWater = 0;  // game-clock time of the last decrease
  dw::Handle<dw::SceneObject> _CanvasWaterWant;
  dw::Handle<dw::SceneObject> _CanvasFoodWant;

  void OnCreate() override;
  void Update() override;
  void OnDestroy() override;

  static void ResetStatics();
};

// "Level: <n>" a moment after the level starts.
class Level : public dw::Component {
 public:
  dw::Handle<dw::Text> _textValue;
  void Start() override;

 private:
  dw::Sequence ShowLevel();
};

// Keeps its object only for a range of player levels; -1 switches a bound off.
class LevelDestroy : public dw::Component {
 public:
  int _LevelStart = -1;
  int _LevelFinish = -1;
  int _LevelAfter = -1;
  int _LevelTo = -1;
  void Start() override;
  // Whether the object is kept at player level `level`.
  [[nodiscard]] bool Shows(int level) const;

 private:
  bool _Show = false;
};

// A door zone: the first entry of the player loads `_SceneName` behind the loading screen.
class EnterRoom : public dw::Component {
 public:
  std::string _SceneName;
  void OnTriggerEnter(dw::Collider& other) override;
  [[nodiscard]] int State() const { return _State; }

 private:
  int _State = 0;
};

}  // namespace duskwell
