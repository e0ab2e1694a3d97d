/*
 * Reduces a run's launch options, platform facts and bindings to a name-to-text map, and rebuilds
 * launch options from such a map by feeding it through the ordinary command-line parser. A list of
 * permitted names limits what a recorded map can set. The second half reads the game's save into a
 * list of entries and writes one back. Both save functions use the folder SPlayerPrefs reports at
 * the time of the call, so that folder must be set first.
 */
#include "app/game/run_options.h"

#include <fmt/format.h>

#include <filesystem>
#include <vector>

#include "app/game/run_bindings.h"
#include "engine/core/trace.h"
#include "game/core/save/SPlayerPrefs.h"

namespace duskwell {
namespace {

// These two keys carry platform facts and have no leading dashes: they share the map with the
// options but are never passed to the parser.
constexpr const char* kMouseAsTouch = "mouse-as-touch";
constexpr const char* kSoundMissing = "sound-missing";

// Options with a value; a replay reads nothing else from a file (never --record, --save-dir, ...).
constexpr const char* kValued[] = {"--scene", "--seed", "--device", "--lang", "--ads",
                                   "--width", "--height", "--safe-area", "--max-image-size", "--dpi"};
constexpr const char* kFlags[] = {"--no-ads"};

}  // namespace

// Values are written in the form the parser reads back, for example insets of 0, 44, 0 and 34
// become "0,44,0,34". An unset device is stored as "desktop", so the replay gets an explicit
// choice.
std::map<std::string, std::string> RunShapingOptions(const LaunchOptions& o, const PlatformFacts& facts) {
  std::map<std::string, std::string> m{
      {"--scene", o.scene},
      {"--seed", std::to_string(o.seed)},
      {"--device", o.device.value_or("desktop")},
      {"--ads", o.ads},
      {"--width", std::to_string(o.width)},
      {"--height", std::to_string(o.height)},
      {"--safe-area", fmt::format("{},{},{},{}", o.safeArea[0], o.safeArea[1], o.safeArea[2], o.safeArea[3])},
      {"--max-image-size", std::to_string(o.maxImageSide)},
      {kMouseAsTouch, facts.mouseAsTouch ? "1" : "0"},
      {kSoundMissing, facts.soundMissing ? "1" : "0"},
      {kBindingsOption, RecordedBindingsValue()},
  };
  // These three are stored only when set; if absent, the replay takes the parser's defaults for
  // them. The flag's empty text is just a placeholder, its presence is what counts.
  if (!o.lang.empty()) m["--lang"] = o.lang;
  if (o.noAds) m["--no-ads"] = "";
  if (o.dpi != 0) m["--dpi"] = std::to_string(o.dpi);
  return m;
}

std::optional<LaunchOptions> ApplyRunShapingOptions(const std::map<std::string, std::string>& recorded,
                                                    const LaunchOptions& base, const std::string& file,
                                                    std::string& error) {
  // Rebuilds a command line from the map: {"--no-ads": "", "--seed": "7"} becomes --no-ads --seed
  // 7. Range and format checks are thus the same as for typed options.
  std::vector<std::string> args;
  for (const auto& [name, value] : recorded) {
    if (name == kMouseAsTouch || name == kSoundMissing) {
      if (value != "0" && value != "1") {
        error = file + ": option \"" + name + "\" must be 0 or 1";
        return std::nullopt;
      }
      continue;
    }
    if (name == kBindingsOption) continue;  // applied once the actions exist (ApplyRecordedBindings)
    bool valued = false, flag = false;
    for (const char* v : kValued) valued = valued || name == v;
    for (const char* f : kFlags) flag = flag || name == f;
    if (!valued && !flag) {
      error = file + ": option \"" + name + "\" is not one a recording may set";
      return std::nullopt;
    }
    args.push_back(name);
    if (valued) args.push_back(value);
  }
  std::string why;
  auto parsed = ParseLaunchOptions(args, why);
  if (!parsed) {
    error = file + ": recorded options: " + why;
    return std::nullopt;
  }
  // Only the shaping fields are copied, so the save folder, trace and record settings of this
  // command line survive. Each copied field replaces the one in base even when the recording lacks
  // it: without a recorded --lang, a language given here is cleared.
  LaunchOptions o = base;
  o.scene = parsed->scene;
  o.seed = parsed->seed;
  o.device = parsed->device;
  o.lang = parsed->lang;
  o.ads = parsed->ads;
  o.noAds = parsed->noAds;
  o.width = parsed->width;
  o.height = parsed->height;
  std::copy(std::begin(parsed->safeArea), std::end(parsed->safeArea), std::begin(o.safeArea));
  o.maxImageSide = parsed->maxImageSide;
  o.safeAreaGiven = true;  // the recorded insets, not this machine's
  o.dpi = parsed->dpi;
  // The recording's input drives the run: no bot, no time limit of this command line.
  o.headless = true;
  o.autoplay = o.autoplayDie = o.autoplayPet = false;
  o.frames = -1;
  o.seconds = -1;
  return o;
}

// A missing key reads as false. Values other than 0 and 1 are refused in ApplyRunShapingOptions,
// not here.
PlatformFacts RecordedPlatformFacts(const std::map<std::string, std::string>& recorded) {
  auto on = [&](const char* key) {
    auto it = recorded.find(key);
    return it != recorded.end() && it->second == "1";
  };
  return {.mouseAsTouch = on(kMouseAsTouch), .soundMissing = on(kSoundMissing)};
}

namespace {

dw::SaveStoreConfig GameSave() { return {SPlayerPrefs::SaveDir(), "save.dat", SPlayerPrefs::Password()}; }

// The store's lines about this side trip stay out of the trace: the run did not make them.
struct TraceOff {
  // Initialised before the constructor body runs, so it holds the state from before tracing was
  // switched off, and nested uses restore correctly.
  bool was = dw::Trace::Enabled();
  TraceOff() { dw::Trace::Enable(false); }
  ~TraceOff() { dw::Trace::Enable(was); }
};

}  // namespace

std::vector<dw::SaveEntry> SaveSnapshot() {
  TraceOff quiet;
  const dw::SaveStoreConfig config = GameSave();
  std::error_code ec;
  // Without a main file the snapshot is empty and no store is opened.
  if (!std::filesystem::exists(std::filesystem::path(config.directory) / config.fileName, ec)) return {};
  return dw::SaveStore(config).Entries();
}

bool SeedSave(const std::vector<dw::SaveEntry>& save, std::string& error) {
  const dw::SaveStoreConfig config = GameSave();
  std::error_code ec;
  const auto file = std::filesystem::path(config.directory) / config.fileName;
  // Tested before the empty case below, so an existing save is refused even when the recorded run
  // started without one.
  if (std::filesystem::exists(file, ec)) {
    error = file.string() + " exists; a replay starts from the recorded save in a folder without one";
    return false;
  }
  // Opens no store, so the replay also begins with no save file.
  if (save.empty()) return true;
  // Declared before the store and so destroyed after it, which keeps tracing off through the
  // store's whole life.
  TraceOff quiet;
  dw::SaveStore store(config);
  for (const dw::SaveEntry& e : save) {
    if (!store.Set(e.key, e.value)) {
      error = "could not write the recorded save to " + file.string();
      return false;
    }
  }
  return true;
}

}  // namespace duskwell
