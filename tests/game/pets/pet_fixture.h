#pragma once
// Pets on the characters' test level (room, corridor north, sight wall): the player, a pet made
// from its template, bare enemies, and counting what a step placed in the scene.
#include <string>

#include "../characters/level_fixture.h"

namespace duskwell {
class Bots;
class Pets;
}  // namespace duskwell

namespace pettest {

inline const dw::Vec3 kHere{-4, 0, 4};  // where the player stands in the pet tests

class PetTest : public chartest::LevelTest {
 protected:
  void SetUp() override;

  // The kind's template at the point (as its box summons it), started.
  duskwell::Pets* AddPet(const std::string& kind, dw::Vec3 position);
  // A character tagged "BotEnemy" with hit points, optionally with the hit relay.
  duskwell::Bots* AddEnemy(dw::Vec3 position, bool withRelay = false);
  [[nodiscard]] int CountNamed(const std::string& name) const;
  void StepAt(float fps, float seconds);
};

}  // namespace pettest
