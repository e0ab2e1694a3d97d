#pragma once
// A small level for character tests: a 16 x 16 m room, a 3 m wide corridor leading north from
// it, a free-standing wall in the middle of the room that blocks sight, and a walled-in closet
// in the room's north-east corner. The navmesh is built from the scenery colliders only.
//
//   z=40 +--+            corridor x[-1.5,1.5], z[16,40]
//        |  |
//   z=16 +--+  +--+--+   closet x[4,7], z[11,15] (closed on all sides)
//        |      |cl|
//   z=8  |  ====    |    sight wall x[-3,3] at z=8
//   z=0  +----------+    room x[-8,8]
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/scene.h"

namespace dw {
class AudioListener;
}
namespace duskwell {
class BlueMonster;
class FPSController;
}  // namespace duskwell

namespace chartest {

inline const dw::Vec3 gPlayerSpawn{0, 0, 38};  // the spawn marker: where FPSController::_SetSpawn puts the player

inline const dw::Vec3 kClosetInside{5.5f, 0, 13};

class LevelTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Scenery: static boxes on the Default layer.
  void AddBox(const std::string& name, dw::Vec3 center, dw::Vec3 size);
  void AddPatrolPoint(dw::Vec3 position);
  // The real player controller on a body tagged and layered as in the game, with a capsule and a
  // listener; started (which puts it on the spawn marker), then standing at `position`.
  duskwell::FPSController* AddPlayer(dw::Vec3 position);
  // The murderer template placed at `position`, facing `yaw` degrees from +Z towards +X.
  duskwell::BlueMonster* AddMurderer(dw::Vec3 position, float yaw = 0);

  void Step(float seconds);
  void StepFrame();
  // Steps until `done` holds or `limit` seconds pass; true when it held.
  template <class F>
  bool StepUntil(F done, float limit) {
    for (float t = 0; t < limit; t += kDt) {
      if (done()) return true;
      StepFrame();
    }
    return done();
  }
  void MovePlayer(dw::Vec3 position);

  static constexpr float kDt = 1.0f / 60.0f;
  dw::Scene scene_{"CharacterLevel"};
  dw::SceneObject* playerObject_ = nullptr;
  dw::AudioListener* listener_ = nullptr;
  std::vector<std::string> lifeMinusLog_;  // one entry per "CanvasLifeMinus"
};

}  // namespace chartest
