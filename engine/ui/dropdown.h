#pragma once
// A drop-down list: a click opens a list of the options under it (on its own canvas on top of
// everything, with a full-screen blocker that closes it); picking an item sets the value.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_call.h"

namespace dw {

class Dropdown : public Selectable {
 public:
  std::vector<std::string> options;
  int value = 0;
  Handle<Text> captionText;            // shows the chosen option
  std::vector<UiCall> onValueChanged;  // called with the index unless a call has its own arg
  float itemHeight = 40;               // canvas units
  int itemFontSize = 20;
  Color listColor{0.95f, 0.95f, 0.95f, 1};
  Color itemTextColor{0.1f, 0.1f, 0.1f, 1};
  Color selectedItemColor{0.8f, 0.85f, 1, 1};  // the row of the current value

  void AddListener(std::function<void(int)> fn, const Lifetime* owner = nullptr) { listeners_.Add(std::move(fn), owner); }
  // Clamped to the options; notifies when it changes.
  void SetValue(int index);
  void SetValueWithoutNotify(int index);
  void RefreshShownValue();

  void Show();
  void Hide();
  [[nodiscard]] bool IsExpanded() const { return static_cast<bool>(list_); }
  // The opened list's root object (tests tap its items), or none.
  [[nodiscard]] SceneObject* ListObject() const { return list_.Get(); }
  // Called by the list's items.
  void Pick(int index);

  void OnCreate() override { RefreshShownValue(); }
  void OnPointerClick(const PointerEvent&) override;
  void OnDisable() override { Hide(); }
  void OnDestroy() override { Hide(); }

 private:
  Handle<SceneObject> list_;
  UiListeners<int> listeners_;
};

}  // namespace dw
