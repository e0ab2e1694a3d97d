#pragma once
// The rating window, offered to a returning player in the main menu until they rate.
// Saved under "CanvasRate": 0 (or absent) not rated, 45 sent to the store with 4 or 5 stars,
// 123 confirmed with fewer stars or none. Any value but 0 stops the window for good.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/graphic.h"

namespace duskwell {

class CanvasRate : public dw::Component {
 public:
  static constexpr const char* kSaveKey = "CanvasRate";
  static constexpr int kRatedHigh = 45;
  static constexpr int kRatedLow = 123;
  static constexpr int kStarCount = 5;
  static constexpr float kDimAlpha = 0.1f;

  // Star k (1..5) is element k - 1; further elements are not used.
  std::vector<dw::Handle<dw::Image>> _Stars;
  // Later was pressed in this process: not offered again until the game restarts.
  static inline bool _DontShow = false;

  void OnCreate() override;

  void _Rate(int stars);
  void _ButtonRate();
  void _ButtonLater();
  void _Close();

  [[nodiscard]] int IndexRate() const { return _IndexRate; }

 private:
  void SetStarAlpha(int index, float alpha);
  int _IndexRate = 0;
};

}  // namespace duskwell
