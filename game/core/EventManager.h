#pragma once
// The scene's string-keyed event bus. Listeners run synchronously inside TriggerEvent, in the
// order they subscribed; a listener whose component is gone is never called.
#include <any>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace duskwell {

// Payload: empty, or a std::string item name for "updateBackPack".
using EventData = std::any;

struct EventListener {
  dw::Handle<dw::Component> owner;  // the listener's component; none for free functions
  std::string key;                  // identifies the method, for StopListening
  std::function<void(const EventData&)> call;
  bool bound = false;               // true when it belongs to a component (set by StartListening)
  bool removed = false;             // stopped while a raise ran; dropped when the outermost raise ends

  // A component's listener outlives its component only as a dead entry: never called.
  [[nodiscard]] bool Gone() const { return bound && !owner; }
};

class TypedEvent {
 public:
  void AddListener(EventListener listener) { listeners_.push_back(std::move(listener)); }
  // Removes one addition of the listener (same owner and key).
  void RemoveListener(const dw::Component* owner, const std::string& key);
  void Invoke(const EventData& data);
  [[nodiscard]] size_t ListenerCount() const;

 private:
  // Entries are only dropped when no raise of this event runs: a listener may raise it again or
  // stop listening from inside its call, and the raises under way walk the list by index.
  void DropDeadEntries();
  std::vector<EventListener> listeners_;
  int raising_ = 0;
  bool dirty_ = false;
};

class EventManager : public dw::Component {
 public:
  static inline dw::Handle<EventManager> instance;

  void _Initialization();
  void OnDestroy() override;

  static void StartListening(const std::string& eventName, EventListener listener);
  // Shorthand: subscribe `owner` with a callable; `key` names the method for StopListening.
  static void StartListening(const std::string& eventName, dw::Component* owner, std::string key,
                             std::function<void(const EventData&)> call);
  static void StopListening(const std::string& eventName, const dw::Component* owner, const std::string& key);
  static void TriggerEvent(const std::string& eventName, const EventData& data = {});

  [[nodiscard]] bool HasEvent(const std::string& eventName) const { return events_.count(eventName) > 0; }

 private:
  std::unordered_map<std::string, TypedEvent> events_;
};

}  // namespace duskwell
