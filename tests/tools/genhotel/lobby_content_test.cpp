// The murderer-selection lobby: its markers are complete and stand where the scene needs them.
#include <gtest/gtest.h>

#include "box_world.h"
#include "hotel_test_support.h"

namespace {

using dw::Vec3;
using hoteltest::V;

TEST(LobbyContent, MarkersPlaceTheGuestDoormanBoardAndExitInsideTheWalkableHall) {
  hoteltest::RegisterEngine();
  std::string error;
  dw::TemplatePtr lobby = hoteltest::ParseTemplate("Levels/Lobby/Building", error);
  ASSERT_NE(lobby, nullptr) << error;
  const nlohmann::json m = hoteltest::ReadJson("Levels/Lobby/Markers");
  ASSERT_TRUE(m.is_object());
  for (const char* key : {"spawn", "doormanSpot", "selectionBoard", "exitZone", "navmesh"}) ASSERT_TRUE(m.contains(key)) << key;

  std::vector<hoteltest::WorldBox> boxes;
  hoteltest::Collect(*lobby, boxes);
  hoteltest::WalkGrid grid(boxes, {-2, -2}, {16, 12});
  const int spawn = grid.NodeUnder(V(m["spawn"]["position"]) + Vec3(0, 0.02f, 0));
  ASSERT_GE(spawn, 0) << "spawn off the floor";
  const auto reach = grid.Reach(spawn);
  const auto reachable = [&](Vec3 p) {
    const int n = grid.NodeUnder(p + Vec3(0, 0.02f, 0));
    return n >= 0 && reach[static_cast<size_t>(n)];
  };
  EXPECT_TRUE(reachable(V(m["doormanSpot"]["position"])));
  const Vec3 exit = V(m["exitZone"]["center"]);
  EXPECT_TRUE(reachable({exit.x, 0, exit.z}));
  EXPECT_GT(glm::distance(V(m["spawn"]["position"]), Vec3(exit.x, 0, exit.z)), 1.2f) << "the guest must not start in the exit";

  // The board hangs on a wall: a little behind its face there is solid wall, in front free air.
  const Vec3 board = V(m["selectionBoard"]["position"]);
  const float yaw = glm::radians(m["selectionBoard"]["yaw"].get<float>());
  const Vec3 forward{std::sin(yaw), 0, std::cos(yaw)};  // the board is read looking along its +Z
  bool wallBehind = false, blockedInFront = false;
  for (const auto& b : boxes) {
    if (b.trigger) continue;
    wallBehind = wallBehind || b.Contains(board + forward * 0.15f);
    blockedInFront = blockedInFront || b.Contains(board - forward * 0.5f);
  }
  EXPECT_TRUE(wallBehind);
  EXPECT_FALSE(blockedInFront);
}

}  // namespace
