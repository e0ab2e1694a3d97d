#pragma once
// The backpack window ("Poyas/BackPack"): lists every kind held, shows the selected kind's icon
// and description, offers use for usable kinds. Pauses the game while open; closing saves.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Image;
class Text;
class SceneObject;
}  // namespace dw

namespace duskwell {

class ItemBackPack;
class Objects;

class BackPack : public dw::Component {
 public:
  static inline dw::Handle<BackPack> instance;  // the open window, none when closed

  dw::Handle<dw::SceneObject> _Content;     // container of the rows
  dw::Handle<dw::Image> _ImageSelect;       // large icon of the selected kind
  dw::Handle<dw::SceneObject> _ButtonSelect;  // the use button
  dw::Handle<dw::Text> _InfoItem;           // description of the selected kind
  dw::Handle<Objects> _SelectObject;
  dw::Handle<ItemBackPack> _SelectItemBackPack;

  void OnCreate() override;   // window start: pause, reset the selection, fill the list
  void Update() override;     // keeps the pointer free
  void OnDestroy() override;  // ends the pause

  void _ShowBackPack();  // one row per held kind with a count above 0, in inventory order
  void _SelectUse();     // uses one unit of the selected kind, then closes
  void _Close();         // saves, destroys the window, refreshes the belt

  // Clears a kind by name: count to 0 with `_deleteAll`, else minus `_Count`. Raises no event.
  static void _DeleteItem(const std::string& _Name, int _Count, bool _deleteAll);
};

}  // namespace duskwell
