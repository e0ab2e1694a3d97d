#pragma once
// The lobby's murderer selection: the list fills itself with one entry per murderer plus filler
// cells; an entry shows its icon, its lock until the player's level reaches it, and its best stars.
// On a touch screen the list lies over the thumb controls, so it drops the filler row and can be
// folded away into a small tab (and opened again) to let the player walk the lobby.
#include <vector>

#include "engine/core/math.h"

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Image;
class SceneObject;
class Text;
}  // namespace dw

namespace duskwell {

class SelectMurderController : public dw::Component {
 public:
  static constexpr const char* kItemTemplate = "_Duskwell/SelectMurder/ItemMurder";
  static constexpr const char* kFillerTemplate = "_Duskwell/SelectMurder/ItemMurderNull";
  static constexpr int kFillerCount = 8;

  dw::Handle<dw::SceneObject> content;  // the entries' container
  dw::Handle<dw::Text> _textTitle;
  int _columns = 8;                      // cells per row, laid out from the top-left of content
  dw::Vec2 _spacing{16, 16};             // between cells [canvas units]
  dw::Handle<dw::SceneObject> _panel;       // the list's panel, hidden while folded
  dw::Handle<dw::SceneObject> _foldButton;  // on the panel: folds it (touch only)
  dw::Handle<dw::SceneObject> _openTab;     // shown while folded: opens the list again

  [[nodiscard]] bool Folded() const;
  void _Fold();
  void _Unfold();

  void OnCreate() override;
  // The backpack window draws inside the HUD canvas, below this list: the list steps aside. The
  // list is the lobby's whole screen: the pointer stays free under it, also after a window that
  // locks it on closing.
  void Update() override;
  void OnDestroy() override;

 private:
  // Places the cells and returns the height they take [canvas units].
  float LayOut(dw::SceneObject& box) const;
  void ShowFolded(bool folded);
};

class SelectMurderItem : public dw::Component {
 public:
  int _NumberTask = 0;
  dw::Handle<dw::Image> _icoMurder;
  dw::Handle<dw::SceneObject> _lockImage;
  std::vector<dw::Handle<dw::SceneObject>> _Stars;  // one, two and three stars

  // Runs at Start, so the list can set _NumberTask right after placing the entry.
  void Start() override;
  void _Click();      // choose this murderer; the lock overlay, not this, guards locked entries
  void _ClickLock();  // tap on the lock overlay

 private:
  bool changing_ = false;
};

}  // namespace duskwell
