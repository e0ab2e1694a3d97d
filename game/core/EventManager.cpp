/*
 * Keeps one listener list per event name and calls it synchronously when the event is triggered.
 * The static functions go through instance and do nothing while no bus is set, so _Initialization
 * must run before the first subscription. Lists may change during a raise: removals are only
 * marked, and the outermost Invoke sweeps them out.
 */
#include "game/core/EventManager.h"

#include <algorithm>

#include "engine/core/trace.h"

namespace duskwell {

void TypedEvent::RemoveListener(const dw::Component* owner, const std::string& key) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const EventListener& l) {
    return !l.removed && l.owner.Get() == owner && l.key == key;
  });
  if (it == listeners_.end()) return;
  // Erasing here would shift later entries under a running Invoke: removing entry 0 while it is
  // being called would move entry 1 into its place, and the loop would skip it.
  if (raising_ > 0) {
    it->removed = true;
    dirty_ = true;
  } else {
    listeners_.erase(it);
  }
}

size_t TypedEvent::ListenerCount() const {
  return static_cast<size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const EventListener& l) { return !l.removed; }));
}

void TypedEvent::DropDeadEntries() {
  std::erase_if(listeners_, [](const EventListener& l) { return l.removed || l.Gone(); });
  dirty_ = false;
}

void TypedEvent::Invoke(const EventData& data) {
  // Listeners added while this runs wait for the next raise.
  const size_t n = listeners_.size();
  ++raising_;
  for (size_t i = 0; i < n; ++i) {
    const EventListener& l = listeners_[i];
    if (l.removed) continue;
    // A component listener whose component was destroyed is skipped (and dropped later).
    if (l.Gone()) {
      dirty_ = true;
      continue;
    }
    // The copy also keeps the callable alive while it runs.
    auto call = l.call;  // the list may grow inside the call, moving its entries
    call(data);
  }
  // Only the outermost raise sweeps; a nested one would pull entries from under the loops still
  // walking the list.
  if (--raising_ == 0 && dirty_) DropDeadEntries();
}

void EventManager::_Initialization() {
  instance = this;
  events_.clear();
}

void EventManager::OnDestroy() {
  // A bus that has already been replaced must not clear its successor's handle.
  if (instance.Get() == this) instance.Reset();
}

void EventManager::StartListening(const std::string& eventName, EventListener listener) {
  EventManager* bus = instance.Get();
  if (!bus) return;
  // Recorded now because an empty handle later could mean either a destroyed component or a free
  // function that never had one.
  listener.bound = listener.owner.Get() != nullptr;
  bus->events_[eventName].AddListener(std::move(listener));
}

void EventManager::StartListening(const std::string& eventName, dw::Component* owner, std::string key,
                                  std::function<void(const EventData&)> call) {
  StartListening(eventName, EventListener{dw::Handle<dw::Component>(owner), std::move(key), std::move(call)});
}

void EventManager::StopListening(const std::string& eventName, const dw::Component* owner, const std::string& key) {
  EventManager* bus = instance.Get();
  if (!bus) return;
  auto it = bus->events_.find(eventName);
  if (it != bus->events_.end()) it->second.RemoveListener(owner, key);
}

void EventManager::TriggerEvent(const std::string& eventName, const EventData& data) {
  if (dw::Trace::Enabled()) {
    const std::string* item = std::any_cast<std::string>(&data);
    dw::Trace::Line("event", item ? eventName + " " + *item : eventName);
  }
  EventManager* bus = instance.Get();
  if (!bus) return;
  auto it = bus->events_.find(eventName);
  if (it == bus->events_.end()) return;
  // A listener may subscribe to a new event and rehash the map; elements of an unordered_map keep
  // their address, so this list stays valid.
  it->second.Invoke(data);
}

}  // namespace duskwell
