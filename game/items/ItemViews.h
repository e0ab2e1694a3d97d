#pragma once
// Views of one inventory kind: a belt element and a backpack window row.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Image;
class Text;
class SceneObject;
}  // namespace dw

namespace duskwell {

class BackPack;
class Objects;

// One belt element ("Poyas/ItemPoyas").
class ItemPoyas : public dw::Component {
 public:
  dw::Handle<dw::Image> _Image;
  dw::Handle<dw::Text> _Text;
};

// One row of the backpack window ("Poyas/ItemBackPack").
class ItemBackPack : public dw::Component {
 public:
  dw::Handle<dw::Text> _Count;
  dw::Handle<dw::Image> _Ico;
  dw::Handle<Objects> _Object;      // the kind's item; kept inactive under the row for its operations
  dw::Handle<BackPack> _BackPack;   // owning window
  std::string _Desc;

  // Selects this row in its window (bound to the row's button).
  void _Click();
};

// Places the children of `content` left to right, `columns` to a row, top row first, each
// `cell` canvas units from the previous; children without a RectTransform are skipped.
void LayOutCells(dw::SceneObject& content, float cellWidth, float cellHeight, int columns);

}  // namespace duskwell
