#pragma once
// The player's own settings outside the game save: display (fullscreen, window size, vsync,
// frame-rate cap) and the control bindings of dw::Actions, in one JSON file a person can read
// and edit ("$XDG_CONFIG_HOME/Duskwell/settings.json" by default).
//
// A damaged file never stops the game: each field that does not read is logged as
// "<file>: <field>: <what>" and keeps its default; a file that does not parse at all gives the
// defaults throughout. A file with any damage is kept aside ("<file>.damaged-N") by the next
// save, never overwritten.
#include <string>
#include <vector>

namespace dw {

struct DisplaySettings {
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  bool vsync = true;
  int frameRateCap = 0;  // 0 = none
  static constexpr int kMinSide = 64, kMaxSide = 8192, kMaxFrameRate = 1000;
  bool operator==(const DisplaySettings&) const = default;
};

class UserSettings {
 public:
  [[nodiscard]] static std::string DefaultPath();

  explicit UserSettings(std::string path) : path_(std::move(path)) {}

  // Reads the file into `display` and the bindings into dw::Actions (actions must be defined
  // first). A missing file is not an error. False when anything was damaged; Problems() lists it.
  bool Load();
  // Writes display() and every action's bindings (temporary file, synced, renamed over).
  bool Save(std::string* error = nullptr);

  [[nodiscard]] const std::string& Path() const { return path_; }
  [[nodiscard]] const std::vector<std::string>& Problems() const { return problems_; }
  DisplaySettings display;

 private:
  void Problem(const std::string& field, const std::string& what);
  std::string path_;
  std::vector<std::string> problems_;
  bool keepAside_ = false;  // the file on disk did not parse: the next save keeps it
};

}  // namespace dw
