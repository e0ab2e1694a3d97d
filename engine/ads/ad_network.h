#pragma once
// The advertising SDK the game talks to: a local network that serves the game's own house ads.
// Process-wide: consent, screen metrics, the serving behaviour (settable for tests and players),
// and the queue of callbacks. Nothing is called back from inside a request: every event waits
// in the queue until the frame loop calls Deliver.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dw::ads {

enum class Serving {
  Fill,        // every load succeeds
  NoFill,      // every load fails with "No fill"
  FailShow,    // loads succeed, every show fails
  CloseEarly,  // full-screen ads close themselves before the end (no reward)
};

struct Behaviour {
  bool enabled = true;            // false: advertising off, every load fails
  Serving serving = Serving::Fill;
  float loadLatency = 0.5f;       // [s] from a load request to its answer
  float interstitialSeconds = 3;  // [s] countdown before an interstitial can be closed
  float rewardedSeconds = 5;      // [s] a rewarded video must run to earn the reward
  float autoCloseAfter = -1;      // [s] after the countdown a full-screen ad closes itself (-1: never)
};

// No targeting data: the network serves the same house ads to everyone.
struct AdRequest {
  std::vector<std::string> keywords;
};

// Parses "fill", "nofill", "failshow", "closeearly"; false for anything else.
bool ParseServing(const std::string& text, Serving& out);
const char* ServingName(Serving s);

class AdNetwork {
 public:
  static Behaviour& Settings();
  static void SetConsent(bool personalised);
  [[nodiscard]] static bool Consent();
  // The screen in pixels, its safe area width and its density (dots per inch; 160 = 1 dp per pixel).
  static void SetScreen(int widthPx, int heightPx, float dpi = 160, int safeWidthPx = -1);
  [[nodiscard]] static int ScreenWidth();
  [[nodiscard]] static int ScreenHeight();
  [[nodiscard]] static float SafeAreaWidth();
  [[nodiscard]] static float Dpi();
  [[nodiscard]] static float PixelsToDp(float px);
  [[nodiscard]] static AdRequest DefaultRequest() { return {}; }

  // Queues `fn` to run `delay` seconds of frame time from now, unless `alive` has expired by then.
  static void Post(std::weak_ptr<void> alive, float delay, std::function<void()> fn);
  // Runs every queued callback that is due; called once per frame by the frame loop.
  static void Deliver(float dt);
  [[nodiscard]] static size_t Pending();
  // Back to defaults, queue dropped (tests).
  static void Reset();
};

}  // namespace dw::ads
