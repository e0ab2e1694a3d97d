// The generated hotel: templates load with the engine's parser, markers are complete, and the
// building can be walked the way the game needs (floors, stairs, doors, the way to the exit).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "box_world.h"
#include "engine/object/scene.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/resources/instantiate.h"
#include "hotel_test_support.h"

namespace {

using dw::Vec3;
using hoteltest::V;
using nlohmann::json;

constexpr float kStorey = 3.6f;

// The half metre keeps a point slightly below its floor from counting to the storey beneath. A
// height of 3.6 gives 4.1 / 3.6, so floor 1, and 14.4 gives floor 4; heights from 3.1 up already
// belong to floor 1.
int FloorOf(float y) { return static_cast<int>(std::floor((y + 0.5f) / kStorey)); }

// Parsing and grid building happen once for the suite, and the tests share the results through
// static members. Collect has to fill boxes_ before the grid is built from them. The helpers below
// depend on that setup having completed: an ASSERT that fails there returns early with grid_ still
// null.
class HotelContent : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hoteltest::RegisterEngine();
    std::string error;
    building_ = hoteltest::ParseTemplate("Levels/Hotel/Building", error);
    ASSERT_NE(building_, nullptr) << error;
    markers_ = hoteltest::ReadJson("Levels/Hotel/Markers");
    ASSERT_TRUE(markers_.is_object()) << "Markers.json is not a JSON object";
    hoteltest::Collect(*building_, boxes_, &components_);
    // The plan covers x -8 to 28 and z -8 to 8 in 0.25 m cells, 144 by 64 columns. A marker well
    // outside it gets node -1, as if it had no floor, so a larger building needs larger bounds
    // here.
    grid_ = new hoteltest::WalkGrid(boxes_, {-8, -8}, {28, 8});
  }
  static void TearDownTestSuite() {
    delete grid_;
    grid_ = nullptr;
  }
  void SetUp() override { hoteltest::RegisterEngine(); }

  static std::vector<Vec3> Points(const char* key) {
    std::vector<Vec3> out;
    // A missing key makes at throw, so a misspelt one ends the test instead of yielding an empty
    // list that passes.
    for (const json& p : markers_.at(key)) out.push_back(V(p));
    return out;
  }
  // Lifting the point 2 cm shifts NodeUnder's window: a surface from 0.28 below the marker to 0.07
  // above it is accepted.
  static int Node(const Vec3& p) { return grid_->NodeUnder(p + Vec3(0, 0.02f, 0)); }
  static const std::vector<char>& FromSpawn() {
    // The flood over the whole building runs on first use and is kept for later calls. If the
    // spawn has no floor under it, the flags are all zero and Reachable returns false for every
    // point.
    static const std::vector<char> reach = grid_->Reach(Node(V(markers_["spawn"]["position"])));
    return reach;
  }
  static bool Reachable(const Vec3& p) {
    const int n = Node(p);
    return n >= 0 && FromSpawn()[static_cast<size_t>(n)];
  }

  static inline dw::TemplatePtr building_;
  static inline json markers_;
  static inline std::vector<hoteltest::WorldBox> boxes_;
  static inline std::vector<hoteltest::Marker> components_;
  static inline hoteltest::WalkGrid* grid_ = nullptr;
};

TEST_F(HotelContent, EveryTemplateParsesAndUsesOnlyEngineComponents) {
  const std::set<std::string> allowed = {"MeshRenderer", "BoxCollider", "Light"};
  for (const char* path : {"Levels/Hotel/Building", "Levels/Hotel/Props/Door", "Levels/Hotel/Props/RoomSign",
                           "Levels/Hotel/Props/Plank", "Levels/Hotel/Props/ReceptionDesk", "Levels/Hotel/Props/Bed",
                           "Levels/Hotel/Props/Lamp", "Levels/Hotel/Props/Armchair", "Levels/Hotel/Props/PottedPlant",
                           "Levels/Lobby/Building"}) {
    std::string error;
    dw::TemplatePtr t = hoteltest::ParseTemplate(path, error);
    ASSERT_NE(t, nullptr) << path << ": " << error;
    std::vector<hoteltest::WorldBox> boxes;
    std::vector<hoteltest::Marker> comps;
    hoteltest::Collect(*t, boxes, &comps);
    for (const auto& c : comps) EXPECT_TRUE(allowed.count(c.component)) << path << ": " << c.path << " has " << c.component;
  }
  // The list has one entry per component, so an object with a mesh and a collider counts twice
  // toward this limit.
  EXPECT_LT(components_.size(), 6000u) << "object budget";
}

TEST_F(HotelContent, EveryMeshMaterialAndTextureItNamesLoads) {
  std::set<std::string> meshes, materials;
  for (const auto& c : components_)
    if (c.component == "MeshRenderer") {
      meshes.insert(c.fields.at("mesh").get<std::string>());
      for (const json& m : c.fields.at("materials")) materials.insert(m.get<std::string>());
    }
  for (const std::string& m : meshes) EXPECT_NE(dw::Resources::Load<dw::Mesh>(m), nullptr) << m;
  for (const std::string& m : materials) {
    auto mat = dw::Resources::Load<dw::Material>(m);
    ASSERT_NE(mat, nullptr) << m;
    // Materials are exempted by a case-sensitive substring of their path, so a new name containing
    // Pot or Iron is exempt from the texture check as well.
    if (m.find("Glass") == std::string::npos && m.find("Iron") == std::string::npos && m.find("Shade") == std::string::npos &&
        m.find("Crystal") == std::string::npos && m.find("Plant") == std::string::npos && m.find("Pot") == std::string::npos) {
      EXPECT_NE(mat->texture, nullptr) << m << " should be textured";
    }
  }
}

// A tiled wall mesh comes back from the engine's glTF loader with the size its name promises,
// faces wound the engine's way and texture repeats of one per tile.
TEST_F(HotelContent, TiledBoxMeshesRoundTripThroughTheLoader) {
  const std::string path = "Levels/Hotel/Meshes/Tiled/Box_400x340x20_t70";
  auto mesh = dw::Resources::Load<dw::Mesh>(path);
  ASSERT_NE(mesh, nullptr) << path;
  // The name carries centimetres: 400x340x20 is 4.0 by 3.4 by 0.2 m, and t70 is a 0.7 m tile.
  EXPECT_NEAR(mesh->boundsMax.x - mesh->boundsMin.x, 4.0f, 1e-4f);
  EXPECT_NEAR(mesh->boundsMax.y - mesh->boundsMin.y, 3.4f, 1e-4f);
  EXPECT_NEAR(mesh->boundsMax.z - mesh->boundsMin.z, 0.2f, 1e-4f);
  const auto& d = mesh->data;
  for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
    const Vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]], c = d.positions[d.indices[i + 2]];
    // The cross product of the edges must point against the stored normal, which is how the
    // engine's winding shows here; a flipped triangle gives a positive value.
    EXPECT_LT(glm::dot(glm::cross(b - a, c - a), d.normals[d.indices[i]]), 0) << "triangle " << i / 3 << " faces inwards";
  }
  float maxU = 0;
  // Normals along z pick the two faces that are 4.0 m wide. With u starting at 0, the largest u is
  // the repeat count: 4.0 / 0.7, about 5.71.
  for (size_t i = 0; i < d.positions.size(); ++i)
    if (std::abs(d.normals[i].z) > 0.9f) maxU = std::max(maxU, d.uvs[i].x);
  EXPECT_NEAR(maxU, 4.0f / 0.7f, 1e-3f) << "the wall face repeats its wallpaper every 0.7 m";
}

TEST_F(HotelContent, MarkersHaveEveryKeyWithUsableValues) {
  struct Key {
    const char* name;
    json::value_t type;
    size_t atLeast;
  };
  // For an object atLeast counts its keys, for an array its entries. The 30 patrol points are six
  // for each of five floors; how they are spread over the floors is checked in a later test.
  const Key keys[] = {{"spawn", json::value_t::object, 2},       {"startZone", json::value_t::object, 2},
                      {"winZone", json::value_t::object, 2},     {"patrol", json::value_t::array, 6 * 5},
                      {"coins", json::value_t::array, 24},       {"murdererSpawns", json::value_t::array, 8},
                      {"doors", json::value_t::array, 50},       {"rooms", json::value_t::array, 40},
                      {"taskSpots", json::value_t::array, 8},    {"dayOnly", json::value_t::array, 1},
                      {"nightOnly", json::value_t::array, 1},    {"navmesh", json::value_t::object, 4}};
  for (const Key& k : keys) {
    // A missing key has to stop the test here, because operator[] would insert a null for it into
    // the JSON that other tests share.
    ASSERT_TRUE(markers_.contains(k.name)) << k.name;
    EXPECT_EQ(markers_[k.name].type(), k.type) << k.name;
    EXPECT_GE(markers_[k.name].size(), k.atLeast) << k.name;
  }
  EXPECT_EQ(markers_["murdererSpawns"].size(), 8u);
  EXPECT_EQ(markers_["taskSpots"].size(), 8u);
  // The grid uses the default Agent, whose climb is also 0.3, so the two values must change
  // together for the walk tests to match the navmesh.
  EXPECT_FLOAT_EQ(markers_["navmesh"]["agentMaxClimb"].get<float>(), 0.3f);
  for (const char* zone : {"startZone", "winZone"})
    for (int i = 0; i < 3; ++i) EXPECT_GT(markers_[zone]["size"][i].get<float>(), 0.5f) << zone;
  for (const json& d : markers_["doors"])
    for (const char* key : {"name", "position", "yaw", "width"}) EXPECT_TRUE(d.contains(key)) << d.dump();
}

TEST_F(HotelContent, DayAndNightObjectsAreNamedObjectsOfTheBuilding) {
  std::set<std::string> names;
  // The walk stays with the building's own nodes and doesn't enter nested templates, so an object
  // inside a prop doesn't satisfy these lists.
  std::function<void(const dw::TemplateNode&)> walk = [&](const dw::TemplateNode& n) {
    names.insert(n.name);
    for (const auto& c : n.children) walk(c);
  };
  walk(building_->Root());
  for (const char* key : {"dayOnly", "nightOnly"})
    for (const json& n : markers_[key]) EXPECT_TRUE(names.count(n.get<std::string>())) << key << ": " << n;
}

TEST_F(HotelContent, PatrolCoinsAndSpawnsStandOnWalkableFloorOfEveryFloor) {
  std::map<int, int> patrolPerFloor, coinsPerFloor;
  for (const Vec3& p : Points("patrol")) {
    EXPECT_GE(Node(p), 0) << "patrol point off the floor at " << p.x << " " << p.y << " " << p.z;
    ++patrolPerFloor[FloorOf(p.y)];
  }
  for (const Vec3& p : Points("coins")) {
    EXPECT_GE(Node(p), 0) << "coin point off the floor at " << p.x << " " << p.y << " " << p.z;
    ++coinsPerFloor[FloorOf(p.y)];
  }
  // A floor without points has no map entry; operator[] then yields 0, and the check fails for
  // that floor.
  for (int f = 0; f < 5; ++f) {
    EXPECT_GE(patrolPerFloor[f], 6) << "floor " << f;
    EXPECT_GE(coinsPerFloor[f], 3) << "floor " << f;
  }
  const std::vector<Vec3> spawns = Points("murdererSpawns");
  for (size_t i = 0; i < spawns.size(); ++i) {
    EXPECT_GE(Node(spawns[i]), 0) << "murderer spawn " << i;
    for (size_t j = 0; j < i; ++j) EXPECT_GT(glm::distance(spawns[i], spawns[j]), 3.0f) << i << " and " << j;
  }
}

// The engine's own physics agrees with the box walk: a ray cast down from each point hits a
// floor right under it once the building is instantiated into a scene.
TEST_F(HotelContent, PhysicsRaysFromMarkersHitTheFloorBelow) {
  dw::Scene scene("HotelTest");
  dw::SceneObject* root = dw::Instantiate(building_, scene);
  ASSERT_NE(root, nullptr);
  std::vector<Vec3> points = Points("patrol");
  for (const Vec3& p : Points("coins")) points.push_back(p);
  points.push_back(V(markers_["spawn"]["position"]));
  for (const Vec3& p : points) {
    dw::RaycastHit hit;
    // The ray starts 0.5 above the marker and is 0.7 long, so it ends 0.2 below it. A miss ends
    // the test, since there would be no hit to compare.
    ASSERT_TRUE(dw::Physics::Raycast(scene, p + Vec3(0, 0.5f, 0), {0, -1, 0}, 0.7f, hit))
        << "nothing under " << p.x << " " << p.y << " " << p.z;
    EXPECT_NEAR(hit.point.y, p.y, 0.03f);
    EXPECT_GT(hit.normal.y, 0.9f);
  }
}

TEST_F(HotelContent, EveryMarkerAndRoomIsReachableOnFootFromTheSpawn) {
  ASSERT_GE(Node(V(markers_["spawn"]["position"])), 0);
  for (const char* key : {"patrol", "coins", "murdererSpawns"})
    for (const Vec3& p : Points(key)) EXPECT_TRUE(Reachable(p)) << key << " at " << p.x << " " << p.y << " " << p.z;
  for (const json& r : markers_["rooms"]) {
    const Vec3 c = V(r["center"]);
    // Height comes from the floor number, not from the room's center: floor 3 gives 10.8. The
    // point tested lies 1 m from the centre toward -x.
    const float y = static_cast<float>(r["floor"].get<int>()) * kStorey;
    EXPECT_TRUE(Reachable({c.x - 1.0f, y, c.z})) << "room " << r["number"];
  }
  for (const json& d : markers_["doors"]) EXPECT_TRUE(Reachable(V(d["center"]))) << d["name"] << ": doorway blocked";
  const Vec3 start = V(markers_["startZone"]["center"]), win = V(markers_["winZone"]["center"]);
  EXPECT_TRUE(Reachable({start.x, 0, start.z}));
  EXPECT_TRUE(Reachable({win.x, 0, win.z}));
}

TEST_F(HotelContent, TheWinZoneIsFarAndOnlyReachedThroughTheUpperFloors) {
  const Vec3 spawn = V(markers_["spawn"]["position"]), win = V(markers_["winZone"]["center"]);
  EXPECT_GT(glm::distance(spawn, win), 10.0f);
  const int winNode = Node({win.x, 0, win.z});
  ASSERT_GE(winNode, 0);
  // With surfaces above 1 m closed, the flood keeps to the ground floor and the lowest steps, so a
  // set flag would mean a ground-level way to the exit.
  EXPECT_FALSE(grid_->Reach(Node(spawn), 1.0f)[static_cast<size_t>(winNode)])
      << "the back exit must not be reachable without climbing to a guest floor";
  // By day the stairs are only reached through the start zone, which brings the night.
  const Vec3 start = V(markers_["startZone"]["center"]), half = V(markers_["startZone"]["size"]) * 0.5f;
  const int stairs = Node({-1.15f, 0, 0});
  ASSERT_GE(stairs, 0);
  // The stairs are first shown to be reachable without restrictions, so that the opposite result
  // expected next comes from closing the start zone and not from blocked stairs.
  EXPECT_TRUE(grid_->Reach(Node(spawn))[static_cast<size_t>(stairs)]);
  // The 1e9 leaves height unlimited. Columns whose centre lies inside the zone's plan are closed
  // at every height.
  EXPECT_FALSE(grid_->Reach(Node(spawn), 1e9f, {start.x - half.x, start.z - half.z}, {start.x + half.x, start.z + half.z})
                   [static_cast<size_t>(stairs)])
      << "a way to the stairs bypasses the start zone";
}

TEST_F(HotelContent, StairStepsRiseAtMostTwentyCentimetres) {
  std::map<std::string, std::vector<float>> flights;  // flight path -> step tops in order
  for (const auto& b : boxes_) {
    const auto at = b.path.rfind("/Step");
    if (at == std::string::npos) continue;
    // Steps are numbered from 1 and stored by number, so the order of the boxes doesn't matter: a
    // path ending in /Step3 fills tops[2]. A skipped number leaves 0 in its slot, which distorts
    // the rises compared below.
    const int index = std::stoi(b.path.substr(at + 5));
    auto& tops = flights[b.path.substr(0, at)];
    if (tops.size() < static_cast<size_t>(index)) tops.resize(static_cast<size_t>(index));
    tops[static_cast<size_t>(index - 1)] = b.AabbMax().y;
  }
  // Five floors have four storeys to climb between them: 2 flights x 4 storeys x 2 stairwells =
  // 16.
  ASSERT_GE(flights.size(), 16u) << "two flights per storey in each of two stairwells";
  for (const auto& [flight, tops] : flights)
    for (size_t i = 1; i < tops.size(); ++i) {
      const float rise = tops[i] - tops[i - 1];
      EXPECT_GE(rise, 0.15f) << flight << " step " << i + 1;
      EXPECT_LE(rise, 0.2f + 1e-4f) << flight << " step " << i + 1;
    }
  // Both stairwells climb to the top floor on foot.
  for (float x : {-1.15f, 21.15f}) EXPECT_TRUE(Reachable({x, 4 * kStorey, 0})) << "landing at x " << x;
}

TEST_F(HotelContent, RoomsAreNumberedByFloorWithDoorsBedsAndLamps) {
  std::set<int> numbers;
  std::set<std::string> doors;
  for (const json& d : markers_["doors"]) doors.insert(d["name"].get<std::string>());
  for (const json& r : markers_["rooms"]) {
    const int n = r["number"].get<int>(), floor = r["floor"].get<int>();
    numbers.insert(n);
    // Integer division drops the last digit: room 40 gives floor 4, room 7 gives floor 0.
    EXPECT_EQ(n / 10, floor) << "room " << n;
    EXPECT_TRUE(doors.count("Room" + std::to_string(n))) << "room " << n << " has no door";
    const Vec3 c = V(r["center"]), half = V(r["size"]) * 0.5f;
    // Compares an object's position with the room's box, allowing 1 cm of slack for objects placed
    // right on its faces.
    const auto inside = [&](const Vec3& p) { return glm::all(glm::lessThanEqual(glm::abs(p - c), half + Vec3(0.01f))); };
    int beds = 0, lights = 0;
    for (const auto& comp : components_) {
      if (!inside(comp.position)) continue;
      if (comp.component == "Light") ++lights;
      // An object appears once per component in the list, so looking at the collider alone keeps a
      // bed that also has a mesh from counting twice.
      if (comp.component == "BoxCollider" && comp.path.ends_with("/Bed")) ++beds;
    }
    EXPECT_EQ(beds, 1) << "room " << n;
    EXPECT_GE(lights, 1) << "room " << n;
  }
  EXPECT_EQ(numbers.size(), 40u);
  ASSERT_TRUE(numbers.count(40));
  for (const json& r : markers_["rooms"])
    if (r["number"] == 40) {
      EXPECT_EQ(r["floor"], 4);
    }
  for (const char* stairs : {"MainStairs", "ServiceStairs"})
    for (int f = 0; f < 5; ++f) EXPECT_TRUE(doors.count(stairs + std::to_string(f))) << stairs << f;
}

TEST_F(HotelContent, CorridorsAreLitByWarmDimLampsAndTheNightAddsRedOnes) {
  int warm = 0, red = 0;
  for (const auto& c : components_) {
    if (c.component != "Light") continue;
    const json& col = c.fields.at("color");
    const float intensity = c.fields.value("intensity", 1.0f);
    EXPECT_LE(intensity, 2.0f) << c.path;
    // This counts lights all over the building, and an emergency lamp with more red than blue is
    // included here as well as in red.
    if (col[0].get<float>() > col[2].get<float>()) ++warm;
    if (c.path.rfind("HotelBuilding/EmergencyLights/", 0) == 0) {
      ++red;
      EXPECT_LT(col[1].get<float>(), 0.3f) << c.path;
    }
  }
  EXPECT_GE(warm, 60);
  EXPECT_GE(red, 8);
}

}  // namespace
