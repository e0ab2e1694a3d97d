#pragma once
// The inventory list StaticS::_BackPack: one shared entry per kind, in the order kinds first
// entered; entries are never removed, so a held entry stays valid for the whole run.
#include <memory>
#include <string>

#include "game/core/records.h"

namespace duskwell {

// The list, created empty when no start-up step made one yet.
BackPackList& Inventory();
// The entry named `name`, or nullptr.
std::shared_ptr<BackPacks> FindEntry(const std::string& name);
// Adds `count` to the entry of `name`, appending {name, count} when there is none.
std::shared_ptr<BackPacks> AddToInventory(const std::string& name, int count);

}  // namespace duskwell
