#pragma once
// The belt: up to eight held kinds with icons and counts, following the inventory through
// "updateBackPack". Opens the backpack window (B key released, or its on-screen button).
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/core/records.h"

namespace dw {
class SceneObject;
}

namespace duskwell {

class ItemPoyas;

class Poyas : public dw::Component {
 public:
  static constexpr size_t kSlots = 8;

  struct ItemsPoyasClass {
    std::string _NameItem;
    dw::Handle<dw::SceneObject> _Element;
    dw::Handle<ItemPoyas> _ElementItemPoyas;
  };

  static inline dw::Handle<Poyas> instance;  // the live belt

  dw::Handle<dw::SceneObject> _Content;  // elements go here, left to right

  void Start() override;      // subscribes and fills the belt once
  void Update() override;     // B released: open the window
  void OnDestroy() override;

  // Opens the backpack window unless one is open.
  void _ShowBackPack();
  // Refresh; `payload` is the kind just added, or "".
  void _UpdatePoyas(const std::string& payload);

  [[nodiscard]] const std::vector<ItemsPoyasClass>& Shown() const { return _ItemsPoyas; }
  [[nodiscard]] dw::SceneObject* OpenWindow() const { return _BackPack.Get(); }

 private:
  void _DeleteElement(size_t index);
  void _AddElemnt(const BackPacks& entry);
  [[nodiscard]] bool IsShown(const std::string& name) const;
  void LayOut();

  std::vector<ItemsPoyasClass> _ItemsPoyas;
  dw::Handle<dw::SceneObject> _BackPack;
};

}  // namespace duskwell
