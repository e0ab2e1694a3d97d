#pragma once
// Scene labels: when started, put a table entry into every text widget (dw::TextTarget) on
// the same object. Set once; a later refill of the table does not change them.
#include "engine/object/component.h"

namespace duskwell {

// Reads TranslateTex (interface labels).
class TranslateUI : public dw::Component {
 public:
  int _IDTranslate = 0;  // id into TranslateTex::_TranslateTex, set in the scene
  void Start() override;
};

// Reads Translate (dialogue and story lines).
class TranslateUI2 : public dw::Component {
 public:
  int _IDTranslate = 0;  // id into Translate::_Translate, set in the scene
  void Start() override;
};

}  // namespace duskwell
