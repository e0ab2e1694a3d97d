// The player controller's entry points, reduced to what the characters need: it registers
// itself as the live player and _SetSpawn puts it on the test's spawn point.
#include "engine/object/scene_object.h"
#include "game/core/StaticS.h"
#include "game/player/FPSController.h"
#include "level_fixture.h"

namespace duskwell {

void FPSController::Start() { StaticS::_FPSController = this; }
void FPSController::Update() {}
void FPSController::OnDestroy() {
  if (StaticS::_FPSController.Get() == this) StaticS::_FPSController.Reset();
}
void FPSController::_SetSpawn() {
  ++chartest::gSpawnCalls;
  GetTransform().SetPosition(chartest::gPlayerSpawn);
}
void FPSController::_SetPosition(const dw::Vec3& position) { GetTransform().SetPosition(position); }
void FPSController::_ResetControllMove() {}
void FPSController::SetAnimation(const std::string& name) { AnimT2 = name; }
void FPSController::LookStep() {}
void FPSController::MoveStep() {}
void FPSController::InteractionProbe() {}
dw::Vec2 FPSController::ReadMoveInput() { return {0, 0}; }

}  // namespace duskwell
