#pragma once
// The autoplay bot: plays the hotel mode from the lobby to the win (or, told to die, to the game
// over) through the game's own input only: keys, mouse motion and clicks at screen points fed
// into dw::Input. It reads game state to decide where to go; it never changes it.
#include <functional>
#include <memory>
#include <string>

namespace dw {
class FrameLoop;
}  // namespace dw

namespace duskwell {

struct AutoplayOptions {
  int mode = 1;           // difficulty to pick: 0 ghost, 1 normal, 2 hard
  bool pet = false;       // take a pet to school in the lobby first
  bool die = false;       // walk into the murderer until every life is gone
  double giveUpSeconds = 900;  // game seconds after which the bot stops and reports no result
};

class AutoplayBot;

// What a finished run reports.
struct AutoplayResult {
  std::string result;  // "Win", "GameOver", or "" while unfinished
  int level = 0;
  int money = 0;
  int task = 0;        // the murderer faced
  int stars = 0;       // its best stars after the run
  float seconds = 0;   // game seconds since start-up
  int lifeWindows = 0; // life-loss windows closed on the way
  std::string pet;     // "<kind>:<skill>" after the pet outing, "" when not asked
  std::string used;    // the key, tool or boards that opened the way, "" for none
};

// "autoplay: result=Win level=3 money=40 stars=2:2 seconds=81.4 used=hammer"
std::string FormatAutoplaySummary(const AutoplayResult& r);

// Installs the bot as the loop's before-frame step; `alsoEachFrame` (the app's own before-frame
// work) runs first every frame. The bot prints the summary line to stdout and asks the loop to
// quit once "Main" follows the result. Keep the returned bot alive for the run.
std::shared_ptr<AutoplayBot> InstallAutoplay(dw::FrameLoop& loop, const AutoplayOptions& options,
                                             std::function<void(dw::FrameLoop&)> alsoEachFrame = {});

// Whether the run got to its result and back to "Main" (false after giving up); its report.
bool AutoplayFinished(const AutoplayBot& bot);
const AutoplayResult& AutoplayReport(const AutoplayBot& bot);

}  // namespace duskwell
