#pragma once
// Writes the whole game state to the save store and reads it back once per process.
#include <functional>
#include <map>
#include <string>

namespace duskwell {

class LoadSaveClass {
 public:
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
  static void _SaveData();
  // Fills StaticS and every registered part from the store; the four lists are expected new and empty (a null
  // one is created). Pieces that do not decode are logged and left out; the first skin is
  // always owned. Logs "#=> Load data".
  static void _LoadData();
};

}  // namespace duskwell
