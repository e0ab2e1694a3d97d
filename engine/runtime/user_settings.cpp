/*
 * Moves the player's settings between one JSON file and the running game: display values live in
 * this object, bindings in the global Actions table. Load takes the file field by field and
 * collects what it rejects in problems_. Any rejection sets keepAside_, which makes the next Save
 * move the old file out of the way before it writes. Actions must be defined before Load, since
 * bindings for an unknown action are rejected.
 */
#include "engine/runtime/user_settings.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/input/actions.h"
#include "engine/platform/durable_file.h"
#include "engine/platform/user_dirs.h"

namespace dw {
namespace {

// 1 << 20 is 1048576 bytes; the "larger than 1 MiB" message in Load states the same limit, so
// change both together.
constexpr std::size_t kMaxFileSize = 1 << 20;
using Json = nlohmann::json;

}  // namespace

std::string UserSettings::DefaultPath() {
  return (std::filesystem::path(DefaultConfigDirectory()) / "settings.json").string();
}

// An empty `field` means the whole file is at fault, and the line then reads "<path>: <what>".
void UserSettings::Problem(const std::string& field, const std::string& what) {
  std::string line = path_ + ": " + (field.empty() ? "" : field + ": ") + what;
  LogError("settings: {} (default used)", line);
  problems_.push_back(std::move(line));
}

bool UserSettings::Load() {
  problems_.clear();
  // Reset first, so that a field left out or rejected below has its default even when Load runs a
  // second time.
  display = {};
  const FileRead read = ReadFileBytes(path_, kMaxFileSize);
  if (read.status == FileReadStatus::Missing) return true;
  if (read.status != FileReadStatus::Ok) {
    Problem("", read.status == FileReadStatus::TooLarge ? "larger than 1 MiB" : "cannot read: " + read.error);
    keepAside_ = read.status == FileReadStatus::TooLarge;
    return false;
  }
  // The last argument turns parse exceptions off: bad text gives a discarded value, tested next.
  Json root = Json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    Problem("", root.is_discarded() ? "not valid JSON" : "expected an object");
    keepAside_ = true;
    return false;
  }
  for (const auto& [key, value] : root.items())
    if (key != "display" && key != "bindings") Problem(key, "unknown field");

  if (const auto it = root.find("display"); it != root.end()) {
    if (!it->is_object()) {
      Problem("display", "expected an object");
    } else {
      auto flag = [&](const char* name, bool& out) {
        const auto f = it->find(name);
        if (f == it->end()) return;
        if (f->is_boolean()) out = f->get<bool>();
        else Problem(std::string("display.") + name, "expected true or false");
      };
      auto number = [&](const char* name, int& out, int lo, int hi) {
        const auto f = it->find(name);
        if (f == it->end()) return;
        // Compared as long long before narrowing to int, so 5000000000 is reported instead of
        // wrapping into range. A value written as 1280.0 is not an integer to the parser and is
        // reported too.
        if (f->is_number_integer() && f->get<long long>() >= lo && f->get<long long>() <= hi)
          out = f->get<int>();
        else
          Problem(std::string("display.") + name, "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
      };
      flag("fullscreen", display.fullscreen);
      flag("vsync", display.vsync);
      number("width", display.width, DisplaySettings::kMinSide, DisplaySettings::kMaxSide);
      number("height", display.height, DisplaySettings::kMinSide, DisplaySettings::kMaxSide);
      number("frameRateCap", display.frameRateCap, 0, DisplaySettings::kMaxFrameRate);
      // A misspelt name such as "vsink" would otherwise be ignored silently, and the next save
      // would drop it.
      for (const auto& [key, value] : it->items())
        if (key != "fullscreen" && key != "vsync" && key != "width" && key != "height" && key != "frameRateCap")
          Problem("display." + key, "unknown field");
    }
  }

  if (const auto it = root.find("bindings"); it != root.end()) {
    if (!it->is_object()) {
      Problem("bindings", "expected an object");
    } else {
      for (const auto& [action, list] : it->items()) {
        const std::string field = "bindings." + action;
        if (!Actions::Defined(action)) {
          Problem(field, "unknown action");
          continue;
        }
        if (!list.is_array()) {
          Problem(field, "expected a list of bindings");
          continue;
        }
        std::vector<std::string> bindings;
        bool good = true;
        // Stops at the first bad entry, and then the whole list is dropped: an action never gets
        // half of its bindings. An empty list passes and is handed on as no bindings.
        for (size_t i = 0; i < list.size() && good; ++i) {
          if (!list[i].is_string() || !Actions::ValidBinding(list[i].get<std::string>())) {
            Problem(field + "[" + std::to_string(i) + "]", "not a binding (\"key:w\", \"mouse:left\", \"pad:a\", \"stick:left\")");
            good = false;
          } else {
            bindings.push_back(list[i].get<std::string>());
          }
        }
        if (good) (void)Actions::SetBindings(action, std::move(bindings));
      }
    }
  }
  // What the player wrote by hand and we could not read is not overwritten.
  keepAside_ = !problems_.empty();
  return problems_.empty();
}

// Each step can fail and ends the save through `fail`, which logs, fills `error` if given and
// returns false.
bool UserSettings::Save(std::string* error) {
  auto fail = [&](const std::string& what) {
    LogError("settings: {}: {}", path_, what);
    if (error) *error = what;
    return false;
  };
  std::string why;
  const std::filesystem::path path(path_);
  if (!EnsureDirectory(path.parent_path().string(), why)) return fail(why);
  // If the file has been deleted since Load there is nothing to keep. If it cannot be kept, the
  // save is given up rather than written over it.
  if (keepAside_ && KindOf(path_) != PathKind::Missing) {
    const std::string kept = KeepAside(path_, why);
    if (kept.empty()) return fail("cannot keep the damaged file aside: " + why);
    LogWarning("settings: the damaged {} is kept as {}", path_, kept);
  }
  // Cleared before the write, so a retry after a failed write does not put a file aside again.
  keepAside_ = false;
  Json root;
  root["display"] = {{"fullscreen", display.fullscreen},
                     {"width", display.width},
                     {"height", display.height},
                     {"vsync", display.vsync},
                     {"frameRateCap", display.frameRateCap}};
  Json bindings = Json::object();
  // Covers every action Actions names, including those the loaded file did not mention.
  for (const std::string& action : Actions::Names()) bindings[action] = Actions::Bindings(action);
  root["bindings"] = std::move(bindings);
  const std::string text = root.dump(2) + "\n";
  // Written beside the target and renamed over it, so a write that fails midway leaves only a
  // partial ".new" file and path_ never holds half a document.
  const std::string temporary = path_ + ".new";
  if (!WriteFileSynced(temporary, {reinterpret_cast<const unsigned char*>(text.data()), text.size()}, why)) return fail(why);
  if (!RenameFile(temporary, path_, why)) return fail(why);
  // After the rename, so that the new directory entry itself reaches the disk; a failure here does
  // not fail the save.
  SyncDirectory(path.parent_path().string());
  return true;
}

}  // namespace dw
