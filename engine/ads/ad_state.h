#pragma once
// Inside the local network: the shared state of one ad, which queued events and its screen
// hold weakly, so that nothing of a destroyed ad is ever called.
#include <memory>
#include <string>

#include "engine/ads/ad_formats.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}

namespace dw::ads::detail {

enum class Phase { Idle, Loading, Loaded, Showing, Used, Failed };

struct AdState {
  Format format = Format::Banner;
  std::string unit;
  AdEvents* events = nullptr;  // the owning Ad's handlers
  Phase phase = Phase::Idle;
  int loadTicket = 0;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  Handle<SceneObject> screen;
};

// Queues one handler of `state` for the next delivery (or after `delay`). The handler is copied
// out before it runs: it may destroy the ad that holds it.
template <class... A, class... B>
void Raise(const std::shared_ptr<AdState>& state, std::function<void(A...)> AdEvents::*handler, float delay, B... args) {
  std::weak_ptr<AdState> weak = state;
  AdNetwork::Post(weak, delay, [weak, handler, args...] {
    std::shared_ptr<AdState> s = weak.lock();
    if (!s || !s->events) return;
    std::function<void(A...)> h = s->events->*handler;
    s.reset();
    if (h) h(args...);
  });
}

}  // namespace dw::ads::detail
