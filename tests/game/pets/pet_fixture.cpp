/*
 * Builds the scenes for the pet tests on top of the character level. The pet and enemy helpers run
 * the scene's starts before they return, so a pet comes back with its record attached and a test
 * can change it at once.
 */
#include "pet_fixture.h"

#include "engine/object/scene_object.h"
#include "engine/resources/instantiate.h"
#include "game/characters/Bots.h"
#include "game/characters/Damage.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/pets/Pets.h"
#include "support/frame_stepper.h"

namespace pettest {

void PetTest::SetUp() {
  LevelTest::SetUp();
  // A new list for each test, so no record carries over from the one before.
  duskwell::StaticS::_Pets = std::make_shared<duskwell::PetList>();
}

duskwell::Pets* PetTest::AddPet(const std::string& kind, dw::Vec3 position) {
  const dw::Quat none(1, 0, 0, 0);
  dw::SceneObject* o = dw::Instantiate(duskwell::PrefabS::Load("Engine/Pets/" + kind), scene_,
                                       dw::Placement{nullptr, false, &position, &none});
  EXPECT_NE(o, nullptr) << kind;
  if (!o) return nullptr;
  scene_.RunStarts();
  return o->GetComponent<duskwell::Pets>();
}

duskwell::Bots* PetTest::AddEnemy(dw::Vec3 position, bool withRelay) {
  dw::SceneObject* o = scene_.CreateObject("Enemy");
  o->SetTag("BotEnemy");
  o->GetTransform().SetPosition(position);
  auto* bot = o->AddComponent<duskwell::Bots>();
  bot->_valueLifes = 10;
  if (withRelay) o->AddComponent<duskwell::Damage>()->_TargetObject = o;
  scene_.RunStarts();
  return bot;
}

int PetTest::CountNamed(const std::string& name) const {
  int n = 0;
  // Objects marked for destruction can still be in the list, so they are skipped.
  for (const auto& o : scene_.Objects())
    if (o->Name() == name && !o->Destroying()) ++n;
  return n;
}

void PetTest::StepAt(float fps, float seconds) { dwtest::StepSeconds(scene_, seconds, 1.0f / fps); }

}  // namespace pettest
