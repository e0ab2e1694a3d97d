#pragma once
// A persistent call bound in data: what a button press or a value change runs.
//   "onClick": [{"target": "#window", "component": "CanvasSetup", "operation": "_Close"},
//               {"target": "#hud", "component": "Hud", "operation": "_Show", "arg": 2}]
// The call goes through ComponentRegistry::Call. Without "arg", value events (dropdown index,
// toggle state, slider value) pass their value; buttons pass none.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/reflect/field_codec.h"

namespace dw {

struct UiCall {
  Handle<SceneObject> target;
  std::string component;  // registered type name
  std::string operation;
  nlohmann::json arg;     // null: pass the event's value
};

template <>
struct FieldCodec<UiCall> {
  static const char* Label() { return "ui call"; }
  // Checks that the component type is registered and has the operation.
  static std::string Read(const nlohmann::json& j, UiCall& out, FieldContext& ctx);
};

// Runs each call; a destroyed target or a missing component is logged and skipped.
void InvokeCalls(const std::vector<UiCall>& calls, const nlohmann::json& value = nullptr);

// Listeners added from code; a listener whose owner is destroyed is skipped.
template <class... Args>
class UiListeners {
 public:
  void Add(std::function<void(Args...)> fn, const Lifetime* owner = nullptr) {
    entries_.push_back({std::move(fn), owner ? owner->Token() : std::weak_ptr<char>(), owner != nullptr});
  }
  void Clear() { entries_.clear(); }
  void Invoke(Args... args) const {
    const auto copy = entries_;  // a listener may add or clear listeners
    for (const Entry& e : copy)
      if (!e.owned || !e.owner.expired()) e.fn(args...);
  }
  [[nodiscard]] size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    std::function<void(Args...)> fn;
    std::weak_ptr<char> owner;
    bool owned = false;
  };
  std::vector<Entry> entries_;
};

}  // namespace dw
