#pragma once
// A lock that goes away when the player holds its key. The key stays in the hand and the backpack.
#include "engine/object/handle.h"
#include "game/items/Objects.h"

namespace duskwell {

class LockByKey : public Objects {
 public:
  std::string _name;  // the key (or tool) kind that opens it

  void OnCreate() override { _Name = "LockByKey"; }  // item searches skip locks by this name
  void _Action() override;

 private:
  dw::Handle<dw::SceneObject> _message;
};

}  // namespace duskwell
