#pragma once
// The consent screen (scene "Policy"): asks once whether advertising may be personalised. A
// saved answer passes straight on to the main menu.
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "engine/ui/text.h"

namespace duskwell {

class Policy : public dw::Component {
 public:
  // -1 not asked yet, 0 agreed to tailored ads, 1 refused; saved under the key "_Policy".
  static inline int _Policy = -1;
  static inline bool initialization = false;  // not read
  static constexpr const char* kSaveKey = "_Policy";

  dw::Handle<dw::Text> _Title;
  dw::Handle<dw::Text> _Desc;
  dw::Handle<dw::Text> _Link;
  dw::Handle<dw::SceneObject> _PanelAndroid;
  dw::Handle<dw::SceneObject> _PanelWebGL;  // kept for the web build; never shown here

  // Runs in Start rather than OnCreate so the scene's start-up step has filled the string tables
  // that the loading screen reads.
  void Start() override;

  void _ClickYes();
  void _ClickNo();
  void _LinkToWeb();

 private:
  void Answer(int value);
};

}  // namespace duskwell
