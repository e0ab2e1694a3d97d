#pragma once
// Pet boxes: each use dismisses the present pet and summons the box's pet at the player. The box
// is never used up. The pets library plugs its dismissal in through PetBox::dismissPet.
#include <functional>
#include <string>

#include "game/items/Objects.h"

namespace duskwell {

class PetBox : public Objects {
 public:
  // Dismisses the pet that is out, if any (set by the pets library when it registers).
  static inline std::function<void()> dismissPet;

  void _Action() override { _AddToBackPack(); }
  int _ActionInBackpack() override;
  std::string _GetInfoAboutItem() override;

  [[nodiscard]] virtual std::string PetTemplate() const = 0;
  [[nodiscard]] virtual int DescriptionId() const = 0;
};

class arcticFox1Store : public PetBox {
 public:
  [[nodiscard]] std::string PetTemplate() const override { return "Engine/Pets/ArcticFox1"; }
  [[nodiscard]] int DescriptionId() const override { return 70; }
};
class cat1Store : public PetBox {
 public:
  [[nodiscard]] std::string PetTemplate() const override { return "Engine/Pets/Cat1"; }
  [[nodiscard]] int DescriptionId() const override { return 64; }
};
class dog1Store : public PetBox {
 public:
  [[nodiscard]] std::string PetTemplate() const override { return "Engine/Pets/Dog1"; }
  [[nodiscard]] int DescriptionId() const override { return 55; }
};

}  // namespace duskwell
