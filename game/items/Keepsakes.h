#pragma once
// Keepsakes: plain pick-ups whose use only spends a unit. One class per kind, named as the kind.
#include "game/items/Objects.h"

namespace duskwell {

class Keepsake : public Objects {
 public:
  void _Action() override { _AddToBackPack(); }
};

class bookred : public Keepsake {};
class bread : public Keepsake {};
class cube : public Keepsake {};
class football : public Keepsake {};
class guitar : public Keepsake {};
class lampRoundTable : public Keepsake {};
class mushroom : public Keepsake {};
class oldphone : public Keepsake {};
class pan : public Keepsake {};
class radio : public Keepsake {};
class toaster : public Keepsake {};
class toybear : public Keepsake {};
class tv : public Keepsake {};
class wheel : public Keepsake {};
class wood : public Keepsake {};  // boards; the board barrier spends them

}  // namespace duskwell
