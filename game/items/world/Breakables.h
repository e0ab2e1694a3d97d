#pragma once
// Blocks that the right tool breaks blow by blow. Each blow shows its damage; a block with
// staged parts loses the first below 70 lives and the second below 30.
#include <vector>

#include "engine/object/handle.h"
#include "game/items/Objects.h"

namespace duskwell {

class BreakableBlock : public Objects {
 public:
  // A bare power of 1 with the tool in hand is a blow of 25.
  static constexpr float kToolBlow = 25.0f;
  static constexpr int kFirstStageBelow = 70, kSecondStageBelow = 30;

  int _Lifes = 0;
  int _damage = 0;

  void OnCreate() override { _Lifes = StartLives(); }
  void _Action() override;
  // One blow of `damage` (the tool was checked).
  void TakeBlow(int damage);

  [[nodiscard]] virtual const char* ToolNeeded() const = 0;
  [[nodiscard]] virtual int StartLives() const = 0;
  [[nodiscard]] virtual int RefusalText() const = 0;
  [[nodiscard]] virtual bool RefusalOnce() const { return false; }
  [[nodiscard]] virtual std::vector<dw::Handle<dw::SceneObject>>* Stages() { return nullptr; }

 private:
  dw::Handle<dw::SceneObject> _message;
};

class box : public BreakableBlock {
 public:
  [[nodiscard]] const char* ToolNeeded() const override { return "axe"; }
  [[nodiscard]] int StartLives() const override { return 50; }
  [[nodiscard]] int RefusalText() const override { return 32; }
};

class bricks_block : public BreakableBlock {
 public:
  std::vector<dw::Handle<dw::SceneObject>> bricks;
  [[nodiscard]] const char* ToolNeeded() const override { return "hammer"; }
  [[nodiscard]] int StartLives() const override { return 100; }
  [[nodiscard]] int RefusalText() const override { return 33; }
  std::vector<dw::Handle<dw::SceneObject>>* Stages() override { return &bricks; }
};

class woods_block : public BreakableBlock {
 public:
  std::vector<dw::Handle<dw::SceneObject>> woods;
  [[nodiscard]] const char* ToolNeeded() const override { return "axe"; }
  [[nodiscard]] int StartLives() const override { return 100; }
  [[nodiscard]] int RefusalText() const override { return 32; }
  [[nodiscard]] bool RefusalOnce() const override { return true; }
  std::vector<dw::Handle<dw::SceneObject>>* Stages() override { return &woods; }
};

}  // namespace duskwell
