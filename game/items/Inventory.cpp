/*
 * Finds and adds item counts by kind in the shared list StaticS::_BackPack, using a linear search
 * by name.
 */
#include "game/items/Inventory.h"

#include "game/core/StaticS.h"

namespace duskwell {

BackPackList& Inventory() {
  if (!StaticS::_BackPack) StaticS::_BackPack = std::make_shared<BackPackList>();
  return *StaticS::_BackPack;
}

std::shared_ptr<BackPacks> FindEntry(const std::string& name) {
  for (const auto& entry : Inventory())
    if (entry && entry->_NameItem == name) return entry;
  return nullptr;
}

std::shared_ptr<BackPacks> AddToInventory(const std::string& name, int count) {
  // A kind spent down to 0 is found too and counts on, keeping its old place in the list.
  if (auto entry = FindEntry(name)) {
    entry->_Count += count;
    return entry;
  }
  auto entry = std::make_shared<BackPacks>();
  entry->_NameItem = name;
  entry->_Count = count;
  Inventory().push_back(entry);
  return entry;
}

}  // namespace duskwell
