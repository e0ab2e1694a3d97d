#pragma once
// A shop item: shows a model of the kind it sells with its price above, and sells _Count units
// for _Price coins per tap. A one-copy item sells only while the player has none, with a gift window.
#include <memory>
#include <string>

#include "engine/object/handle.h"
#include "game/items/world/WorldObject.h"

namespace dw {
struct Sprite;
}  // namespace dw

namespace duskwell {

class TradeObjects : public DeferredTapObject {
 public:
  static constexpr float kDisplayDelay = 2.0f;
  static constexpr float kPriceHeight = 1.0f;
  static constexpr float kPriceScale = 0.45f;  // labels of neighbouring goods must not run together

  int _Price = 0;
  std::string _nameObject;
  bool _oneCopy = false;

  void OnCreate() override;
  void _OnTap() override;
  void Act() override;  // buy

 private:
  dw::Sequence ShowGoods();
  void OpenGift();
  dw::Handle<dw::SceneObject> _message;
};

class flower_purpleA : public TradeObjects {};

}  // namespace duskwell
