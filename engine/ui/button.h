#pragma once
// A button: a release over it after a press on it runs onClick (data) and then the code listeners.
#include <functional>
#include <vector>

#include "engine/ui/selectable.h"
#include "engine/ui/ui_call.h"

namespace dw {

class Button : public Selectable {
 public:
  std::vector<UiCall> onClick;

  // A listener whose `owner` is destroyed is skipped.
  void AddListener(std::function<void()> fn, const Lifetime* owner = nullptr) { listeners_.Add(std::move(fn), owner); }
  void RemoveAllListeners() { listeners_.Clear(); }
  // What a click does; nothing while not interactable.
  void Click();
  void OnPointerClick(const PointerEvent&) override { Click(); }

 private:
  UiListeners<> listeners_;
};

}  // namespace dw
