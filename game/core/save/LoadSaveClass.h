#pragma once
// Writes the whole game state to the save store and reads it back once per process.
#include <functional>
#include <map>
#include <string>

namespace duskwell {

class LoadSaveClass {
 public:
  // TranslateTex lines shown when progress cannot be written, or could not be read at start.
  static constexpr int kSaveFailedText = 88;
  static constexpr int kProgressUnreadableText = 89;

  static constexpr const char* kFirstSkin = "Skins/Players/0";

  // State kept by higher folders (the player's skin), saved and loaded with the rest; set at
  // registration by name, so registering twice replaces.
  struct Part {
    std::function<void()> save;  // runs inside the save batch
    std::function<void()> load;
  };
  static std::map<std::string, Part>& Parts() {
    static std::map<std::string, Part> parts;
    return parts;
  }

  // Every value and the four lists, as one file write. Logs "#=> Save data", traces "save".
  // A failed write logs an error, traces "save failed <reason>", shows a short message and keeps
  // the state in memory for the next save point.
  static void _SaveData();
  // Fills StaticS and every registered part from the store; the four lists are expected new and
  // empty (a null one is created). Pieces that do not decode are logged and left out; values
  // outside what the game can use are brought into range; the first skin is always owned. When
  // the files existed but could not be read, says so (log, trace "save unreadable", message).
  // Logs "#=> Load data".
  static void _LoadData();
};

}  // namespace duskwell
