#pragma once
// A shop area of a level: the player walking in opens the skin shop for what it sells.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace duskwell {

class SkinsShop;

class ShopTrigger : public dw::Component {
 public:
  std::string _path = "Skins/Players/";
  bool _SetupBody = false, _SetupLegs = false, _SetupFull = false;
  dw::Handle<SkinsShop> _store;

  void OnTriggerEnter(dw::Collider& other) override;
};

}  // namespace duskwell
