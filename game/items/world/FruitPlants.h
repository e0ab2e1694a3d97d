#pragma once
// Plants that decide when the level starts which of their fruit (apple or raspberries pick-ups)
// hang on them: half the time none, otherwise each fruit with one chance in two.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}  // namespace dw

namespace duskwell {

// Applies the draw to `fruit` (inactive ones may be switched on).
void GrowFruit(std::vector<dw::Handle<dw::SceneObject>>& fruit);

class apple_tree : public dw::Component {
 public:
  std::vector<dw::Handle<dw::SceneObject>> _apples;
  void OnCreate() override { GrowFruit(_apples); }
};

class raspberry_bush : public dw::Component {
 public:
  std::vector<dw::Handle<dw::SceneObject>> _raspberrys;
  void OnCreate() override { GrowFruit(_raspberrys); }
};

}  // namespace duskwell
