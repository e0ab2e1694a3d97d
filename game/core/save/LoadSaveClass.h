#pragma once
// Writes the whole game state to the save store and reads it back once per process.
namespace duskwell {

class LoadSaveClass {
 public:
  // Every value and the four lists, as one file write. Logs "#=> Save data", traces "save".
  static void _SaveData();
  // Fills StaticS and MySkin from the store; the four lists are expected new and empty (a null
  // one is created). Pieces that do not decode are logged and left out; the first skin is
  // always owned. Logs "#=> Load data".
  static void _LoadData();
};

}  // namespace duskwell
