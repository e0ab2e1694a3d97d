#pragma once
// The level interface's counters: each shows one global value and refreshes on its event.
// Money also flies coin pictures into itself when the balance grows.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
class Text;
}  // namespace dw

namespace duskwell {

// Marks the root of the level interface (the hint button attaches under it).
class CanvasMain : public dw::Component {};

class Money : public dw::Component {
 public:
  dw::Handle<dw::Text> _text;
  std::vector<dw::Handle<dw::SceneObject>> _coins;  // children of the counter

  static constexpr float kStartSpeed = 300;    // canvas units per second
  static constexpr float kAcceleration = 5000; // canvas units per second, per second
  static constexpr float kArriveDistance = 5;

  void OnCreate() override;
  void changeMoney();
  // The coin flight; its first step runs inside the call.
  dw::Sequence MoveCoinsToCurrentPosition();

  [[nodiscard]] bool Flying() const { return isMovingCoins; }
  [[nodiscard]] int OldCount() const { return _oldCountMoney; }

 private:
  float moveSpeed = kStartSpeed;
  bool isMovingCoins = false;
  int _oldCountMoney = 0;
};

class Lifes : public dw::Component {
 public:
  dw::Handle<dw::Text> _text;
  void OnCreate() override;
  void changeLifes();
};

// Food and water are clamped at 0 here and nowhere else.
class Food : public dw::Component {
 public:
  dw::Handle<dw::Text> _text;
  void OnCreate() override;
  void changeFood();
};

class Water : public dw::Component {
 public:
  dw::Handle<dw::Text> _text;
  void OnCreate() override;
  void changeWater();
};

}  // namespace duskwell
