/*
 * Keeps the process-wide ad settings and screen metrics, and runs delayed callbacks on a clock of
 * its own. Post stamps a callback with its due time, and Deliver advances the clock by the frame's
 * time and runs what has come due. Without calls to Deliver time stands still and nothing queued
 * runs.
 */
#include "engine/ads/ad_network.h"

#include <algorithm>

namespace dw::ads {
namespace {

struct Queued {
  double due;
  // Breaks ties: callbacks due at the same time run in the order they were posted.
  long long order;
  std::weak_ptr<void> alive;
  std::function<void()> fn;
};

struct NetworkState {
  Behaviour behaviour;
  bool consent = false;
  int width = 1280, height = 720, safeWidth = 1280;
  float dpi = 160;
  double clock = 0;
  long long posted = 0;
  std::vector<Queued> queue;
};

NetworkState& State() {
  static NetworkState s;
  return s;
}

}  // namespace

bool ParseServing(const std::string& text, Serving& out) {
  // Matching is exact and case-sensitive, and out is left untouched on failure. A new Serving
  // value must be added to this list as well as to ServingName.
  for (Serving s : {Serving::Fill, Serving::NoFill, Serving::FailShow, Serving::CloseEarly})
    if (text == ServingName(s)) {
      out = s;
      return true;
    }
  return false;
}

const char* ServingName(Serving s) {
  switch (s) {
    case Serving::Fill: return "fill";
    case Serving::NoFill: return "nofill";
    case Serving::FailShow: return "failshow";
    case Serving::CloseEarly: return "closeearly";
  }
  return "fill";
}

Behaviour& AdNetwork::Settings() { return State().behaviour; }
void AdNetwork::SetConsent(bool personalised) { State().consent = personalised; }
bool AdNetwork::Consent() { return State().consent; }

void AdNetwork::SetScreen(int widthPx, int heightPx, float dpi, int safeWidthPx) {
  NetworkState& s = State();
  s.width = widthPx;
  s.height = heightPx;
  // Keeps the density above zero, since PixelsToDp divides by it.
  s.dpi = dpi > 0 ? dpi : 160;
  s.safeWidth = safeWidthPx >= 0 ? safeWidthPx : widthPx;
}
int AdNetwork::ScreenWidth() { return State().width; }
int AdNetwork::ScreenHeight() { return State().height; }
float AdNetwork::SafeAreaWidth() { return static_cast<float>(State().safeWidth); }
float AdNetwork::Dpi() { return State().dpi; }
// For example, 640 pixels at 320 dpi are 320 dp.
float AdNetwork::PixelsToDp(float px) { return px * 160.0f / State().dpi; }

void AdNetwork::Post(std::weak_ptr<void> alive, float delay, std::function<void()> fn) {
  NetworkState& s = State();
  // A negative delay counts as zero. Posted at clock 10 with delay 0.5, a callback runs in the
  // first Deliver that brings the clock to 10.5 or beyond.
  s.queue.push_back({s.clock + std::max(0.0f, delay), s.posted++, std::move(alive), std::move(fn)});
}

void AdNetwork::Deliver(float dt) {
  NetworkState& s = State();
  s.clock += dt;
  // Callbacks may post more; those wait for a later frame even when due now, so one frame never
  // runs a whole chain of events.
  std::vector<Queued> due;
  auto split = std::stable_partition(s.queue.begin(), s.queue.end(), [&](const Queued& q) { return q.due > s.clock; });
  // Due entries leave the queue before any of them runs, because a callback that posts would
  // otherwise grow the vector being walked.
  due.assign(std::make_move_iterator(split), std::make_move_iterator(s.queue.end()));
  s.queue.erase(split, s.queue.end());
  std::sort(due.begin(), due.end(), [](const Queued& a, const Queued& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  // Expiry is checked just before each call, so a callback that destroys an ad also stops that
  // ad's later ones in this batch.
  for (Queued& q : due)
    if (!q.alive.expired()) q.fn();
}

size_t AdNetwork::Pending() { return State().queue.size(); }

// Assigns over the same object, so references from Settings stay valid and read the defaults.
void AdNetwork::Reset() { State() = NetworkState{}; }

}  // namespace dw::ads
