#pragma once
// Tools and keys: using one takes it into the hand, where locks and breakable blocks look for it.
// A tool is not used up.
#include "game/items/Objects.h"

namespace duskwell {

class Tool : public Objects {
 public:
  void _Action() override { _AddToBackPack(); }
  int _ActionInBackpack() override {
    _SetTool();
    return _GetCountInBackPack();
  }
};

class axe : public Tool {};
class hammer : public Tool {};
class key_black : public Tool {};
class key_blue : public Tool {};
class key_green : public Tool {};
class key_orange : public Tool {};
class key_yellow : public Tool {};

}  // namespace duskwell
