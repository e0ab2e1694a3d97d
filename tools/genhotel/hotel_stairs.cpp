#include "tools/genhotel/hotel.h"

#include <algorithm>

namespace genhotel::hotel {

using dw::Vec3;

namespace {

// Depths into the stairwell, measured from the corridor-side face of its door wall.
constexpr float kLandingEnd = 2.1f;                                  // floor landing: wall .. 2.1
constexpr float kFlightEnd = kLandingEnd + (kRisesPerFlight - 1) * kTread;  // 4.8
constexpr float kMidEnd = kFlightEnd + 1.3f;                          // half landing to 6.1
constexpr float kHalf = 1.6f;                                         // half the clear width (z)
constexpr float kLaneGap = 0.1f;                                      // half the central wall

}  // namespace

void BuildStairwell(LevelBuilder& b, Obj* root, int side, Markers& m) {
  const bool main = side < 0;
  const float x0 = main ? 0.0f : kLength;
  const auto X = [&](float d) { return x0 + static_cast<float>(side) * d; };
  // Box between two depths, two z values and two heights.
  const auto box = [&](Obj* parent, const std::string& name, float d0, float d1, float z0, float z1, float y0, float y1,
                       const std::string& material, bool solid = true) {
    b.Box(parent, name, {std::min(X(d0), X(d1)), y0, z0}, {std::max(X(d0), X(d1)), y1, z1}, material, solid);
  };
  const std::string tread = main ? "Carpet" : "Concrete";
  const std::string wall = main ? "StairWall" : "Concrete";
  const std::string label = main ? "MainStairs" : "ServiceStairs";
  Obj* well = root->Add(label);
  const float top = FloorY(kLevels - 1) + kClear;

  for (int f = 0; f < kLevels; ++f) {
    const float y = FloorY(f);
    Obj* storey = well->Add(label + "Storey" + std::to_string(f));
    Slab(b, storey, "Landing", std::min(X(kWall), X(kLandingEnd)), std::max(X(kWall), X(kLandingEnd)), -kHalf, kHalf, y,
         tread, wall);
    const float wallTop = f == kLevels - 1 ? top : y + kStorey;
    box(storey, "SideWallN", kWall, kMidEnd + kWall, kHalf, kHalf + kWall, y, wallTop, wall);
    box(storey, "SideWallS", kWall, kMidEnd + kWall, -kHalf - kWall, -kHalf, y, wallTop, wall);
    box(storey, "EndWall", kMidEnd, kMidEnd + kWall, -kHalf, kHalf, y, wallTop, wall);
    box(storey, "CentreWall", kLandingEnd, kFlightEnd, -kLaneGap, kLaneGap, y, wallTop, wall);

    CeilingLamp(b, storey, "LandingLamp", {X(1.15f), y + kClear - 0.1f, 0}, true);
    m.patrol.push_back({f, {X(1.15f), y, 0}});
    if (f == kLevels - 1) {
      // Top floor: no flight goes up; a rail keeps the way up blocked off.
      box(storey, "Rail", kLandingEnd, kLandingEnd + 0.06f, kLaneGap, kHalf, y, y + 1.0f, "DarkWood");
      box(storey, "RailCap", kLandingEnd - 0.02f, kLandingEnd + 0.08f, kLaneGap, kHalf, y + 1.0f, y + 1.05f, "DarkWood", false);
      continue;
    }
    // Up flight in the +z lane from the landing to the half landing, down-lane flight back up
    // to the next floor; the first storey is solid to the ground.
    Obj* up = storey->Add("FlightUp");
    for (int i = 1; i < kRisesPerFlight; ++i) {
      const float t = y + static_cast<float>(i) * kRise;
      box(up, "Step" + std::to_string(i), kLandingEnd + static_cast<float>(i - 1) * kTread,
          kLandingEnd + static_cast<float>(i) * kTread, kLaneGap, kHalf, f == 0 ? 0.0f : t - 0.4f, t, tread);
    }
    const float mid = y + kStorey * 0.5f;
    box(storey, "HalfLanding", kFlightEnd, kMidEnd, -kHalf, kHalf, f == 0 ? 0.0f : mid - 0.3f, mid, tread);
    Obj* down = storey->Add("FlightDown");
    for (int j = 1; j < kRisesPerFlight; ++j) {
      const float t = mid + static_cast<float>(j) * kRise;
      box(down, "Step" + std::to_string(j), kFlightEnd - static_cast<float>(j) * kTread,
          kFlightEnd - static_cast<float>(j - 1) * kTread, -kHalf, -kLaneGap, f == 0 ? 0.0f : t - 0.4f, t, tread);
    }
    Obj* sconce = storey->Add("HalfLandingLamp");
    const Vec3 at{X(kMidEnd - 0.08f), mid + 2.0f, 0};
    b.Part(sconce, "Shade", at, {0.16f, 0.22f, 0.3f}, "LampGlass", false);
    b.PointLight(sconce, "Light", {X(kMidEnd - 0.5f), mid + 1.9f, 0}, {0.85f, 0.8f, 0.6f}, 0.55f, 5.5f);
    m.patrol.push_back({f, {X((kFlightEnd + kMidEnd) * 0.5f), mid, 0}});
  }
  Slab(b, well, "Roof", std::min(X(kWall), X(kMidEnd + kWall)), std::max(X(kWall), X(kMidEnd + kWall)), -kHalf - kWall,
       kHalf + kWall, top + 0.2f, "", wall);

  // One cell from the ground to the top ceiling: the flights leave the storeys open to each other.
  m.sightCells.push_back({label, {std::min(X(kWall), X(kMidEnd)), 0, -kHalf}, {std::max(X(kWall), X(kMidEnd)), top, kHalf}});
  for (int f = 0; f < kLevels; ++f) {
    DoorMarker d;
    d.name = label + std::to_string(f);
    d.floor = f;
    d.hinge = {x0 + static_cast<float>(side) * kWall * 0.5f, FloorY(f), -kDoorWidth * 0.5f};
    d.center = {d.hinge.x, FloorY(f), 0};
    d.yaw = -90;  // leaf along +z from the hinge
    d.openAngle = main ? -90.0f : 90.0f;  // swings into the stairwell
    m.doors.push_back(d);
    const std::string storey = f > 0 ? CorridorCell(f) : main ? "Lobby" : "BackHall";
    m.sightPortals.push_back({storey, label, {X(kWall), FloorY(f), -kDoorWidth * 0.5f},
                              {X(kWall), FloorY(f) + kDoorHeight, kDoorWidth * 0.5f}, d.name});
  }
}

}  // namespace genhotel::hotel
