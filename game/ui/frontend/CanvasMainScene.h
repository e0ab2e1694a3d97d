#pragma once
// The main menu window: Play, Shop, Languages, the video channel and the consent question.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace duskwell {

class CanvasMainScene : public dw::Component {
 public:
  static constexpr const char* kShopTemplate = "Skins/UI/PanelSkins";
  static constexpr const char* kLanguagesTemplate = "UI/CanvasLanguages";

  void Update() override;

  void _Play();
  void _Shop();
  void _LanguagesVoid();
  void _Youtube();
  void _Policy();

  // The windows opened from the menu; none when closed (or never opened).
  [[nodiscard]] dw::SceneObject* ShopWindow() const { return _shop.Get(); }
  [[nodiscard]] dw::SceneObject* LanguagesWindow() const { return _languages.Get(); }

 private:
  dw::Handle<dw::SceneObject> _shop;
  dw::Handle<dw::SceneObject> _languages;
};

}  // namespace duskwell
