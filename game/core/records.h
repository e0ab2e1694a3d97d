#pragma once
// The persisted records of the game save. Plain data, shared by the list that holds them:
// views (the belt, the backpack window) keep the shared pointer, never a copy.
#include <memory>
#include <string>
#include <vector>

namespace duskwell {

struct SkinClasses {
  std::string _PrefabMaterialPath;  // "Skins/Players/<n>"
  bool stateUnlock = false;         // bought
};

struct BackPacks {
  std::string _NameItem;  // item kind name
  int _Count = 0;         // may reach 0; the entry stays in the list
};

struct Tasks {
  int _IDtask = 0;  // 0..7
  int _IDtranslate = 0;
  bool _Completed = false;
  int _Stars = 0;
  int _Count = 0;     // progress during play, not saved
  int _CountMax = 0;  // not saved
};

struct PetClass {
  std::string _Class;  // "ArcticFox1", "Cat1" or "Dog1"
  int _Skill = 0;
  int _Age = 0;
  int _Wash = 0;
  int _Eat = 0;
  int _Happy = 0;
};

using SkinList = std::vector<std::shared_ptr<SkinClasses>>;
using BackPackList = std::vector<std::shared_ptr<BackPacks>>;
using TaskList = std::vector<std::shared_ptr<Tasks>>;
using PetList = std::vector<std::shared_ptr<PetClass>>;

}  // namespace duskwell
