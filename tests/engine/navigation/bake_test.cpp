// Bake files: round trip, stale and damaged bakes fall back to a build, with the file named.
#include "engine/navigation/navmesh_bake.h"

#include <filesystem>
#include <fstream>

#include "engine/navigation/navmesh_data.h"
#include "engine/navigation/navmesh_obstacle.h"
#include "nav_test_support.h"

namespace {

using dw::NavigationSystem;
using dw::NavMesh;
using dw::NavMeshPath;
using dw::Vec3;
using navtest::LogTap;
using navtest::NavScene;

class BakeTest : public NavScene {
 protected:
  void SetUp() override {
    NavScene::SetUp();
    dir = std::filesystem::temp_directory_path() /
          ("dw_nav_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dir);
    file = (dir / "Level.bin").string();
    // True selects steps instead of a ramp: 15 boxes, each 0.2 m higher than the last, climb to
    // the first floor at y = 3.
    soup = navtest::TwoFloorLevel(true);
  }
  void TearDown() override {
    NavScene::TearDown();
    std::filesystem::remove_all(dir);
  }
  NavMeshPath UpTheStairs(dw::Scene& s) {
    NavMeshPath p;
    // The ends lie on different floors, so the path has to use the steps. EXPECT is needed here
    // because a gtest ASSERT returns without a value, which does not compile in a function
    // returning a path.
    EXPECT_TRUE(NavMesh::CalculatePath(s, {2, 0, 6}, {16, 3, 6}, NavMesh::kAllAreas, p));
    return p;
  }

  std::filesystem::path dir;
  std::string file;
  navtest::Soup soup;
};

TEST_F(BakeTest, LoadedBakeGivesTheSamePathAsABuild) {
  ASSERT_TRUE(dw::BakeNavMesh(soup.v, soup.i, {}, file));
  Build(soup);
  const NavMeshPath built = UpTheStairs(*scene);

  dw::Scene other("Loaded");
  LogTap log;
  // Passes the same soup and settings that were baked. A difference in either would cause a build,
  // and the comparison below would say nothing about loading.
  ASSERT_TRUE(other.System<NavigationSystem>().BuildFromTriangles(soup.v, soup.i, {}, file));
  EXPECT_EQ(other.System<NavigationSystem>().LastSource(), NavigationSystem::Source::Baked);
  EXPECT_TRUE(log.Has("loaded navmesh bake", file));
  const NavMeshPath loaded = UpTheStairs(other);
  // Must stop on a mismatch, because the loop below indexes both corner lists by the length of the
  // built one.
  ASSERT_EQ(loaded.corners.size(), built.corners.size());
  for (size_t k = 0; k < built.corners.size(); ++k) EXPECT_LT(glm::distance(loaded.corners[k], built.corners[k]), 1e-4f);

  // Without geometry to compare (no colliders), the bake is loaded on its settings alone.
  dw::Scene third("BakeOnly");
  ASSERT_TRUE(third.System<NavigationSystem>().LoadBake(file, {}));
  EXPECT_EQ(UpTheStairs(third).corners.size(), built.corners.size());
}

TEST_F(BakeTest, StaleBakeIsRebuilt) {
  ASSERT_TRUE(dw::BakeNavMesh(soup.v, soup.i, {}, file));
  struct Case {
    const char* name;
    dw::NavMeshBuildSettings settings;
    bool moveGeometry;
    const char* message;
  };
  dw::NavMeshBuildSettings wider;
  wider.agentRadius = 0.3f;
  // Each case changes one thing: the first keeps the geometry and alters agentRadius, the second
  // keeps default settings and alters the geometry. The message then shows which comparison
  // rejected the bake.
  const Case cases[] = {{"settings", wider, false, "other settings"}, {"geometry", {}, true, "other geometry"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    navtest::Soup s = soup;
    if (c.moveGeometry) s.Box({18, 0, 8}, {19, 1, 9});
    dw::Scene fresh(c.name);
    LogTap log;
    ASSERT_TRUE(fresh.System<NavigationSystem>().BuildFromTriangles(s.v, s.i, c.settings, file));
    EXPECT_EQ(fresh.System<NavigationSystem>().LastSource(), NavigationSystem::Source::Built);
    EXPECT_TRUE(log.Has(c.message, file));
    // LoadBake gets no triangles, so a geometry change cannot show here. With moveGeometry true
    // the condition is false whatever LoadBake returns, so only the settings case demands a
    // refusal.
    EXPECT_FALSE(fresh.System<NavigationSystem>().LoadBake(file, c.settings) && c.moveGeometry == false);
  }
}

TEST_F(BakeTest, DamagedBakeIsDetectedAndRebuiltNamingTheFile) {
  ASSERT_TRUE(dw::BakeNavMesh(soup.v, soup.i, {}, file));
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Makes the edits below valid: offsets 0 and 4 exist, and half the file is at least 100 bytes,
  // well past the 20-byte cut.
  ASSERT_GT(good.size(), 200u);
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string flipped = good;
  // XOR with a nonzero value changes the byte whatever it held, whereas assigning a constant could
  // leave it as it was.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x5a);
  std::string magic = good;
  magic[0] = 'X';
  std::string version = good;
  version[4] = 9;
  std::string longer = good + "junk";
  const Case cases[] = {{"empty", ""},
                        {"truncated header", good.substr(0, 20)},
                        {"truncated layers", good.substr(0, good.size() / 2)},
                        {"flipped byte", flipped},
                        {"magic", magic},
                        {"version", version},
                        {"trailing bytes", longer}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The temporary stream is closed at the end of this statement, so the bytes are on file before
    // the build opens it. Truncation drops what the previous case wrote.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    dw::Scene fresh(c.name);
    LogTap log;
    ASSERT_TRUE(fresh.System<NavigationSystem>().BuildFromTriangles(soup.v, soup.i, {}, file));
    EXPECT_EQ(fresh.System<NavigationSystem>().LastSource(), NavigationSystem::Source::Built);
    EXPECT_TRUE(log.Has("damaged", file));
    EXPECT_EQ(UpTheStairs(fresh).status, dw::NavMeshPathStatus::Complete);
  }
  // A missing bake is no damage: it is only noted.
  std::filesystem::remove(file);
  dw::Scene fresh("missing");
  LogTap log;
  ASSERT_TRUE(fresh.System<NavigationSystem>().BuildFromTriangles(soup.v, soup.i, {}, file));
  EXPECT_TRUE(log.Has("no navmesh bake", file));
  EXPECT_FALSE(log.Has("damaged"));
}

// A record can pass the checksum and still not be a tile this build can use (another Detour
// version, a bad writer): its header must agree with its size before Detour reads it.
TEST_F(BakeTest, NavmeshTileThatDoesNotMatchItsHeaderIsRefusedAndRebuilt) {
  ASSERT_TRUE(dw::BakeNavMesh(soup.v, soup.i, {}, file));
  dw::nav_detail::NavMeshData good;
  std::string error;
  ASSERT_EQ(dw::nav_detail::ReadBakeFile(file, good, error), dw::nav_detail::BakeRead::Ok) << error;
  ASSERT_FALSE(good.navTiles.empty());
  // Keeps the damage below in bounds: size() - 4 cannot wrap around, and byte 6 * 4 = 24 exists.
  ASSERT_GT(good.navTiles[0].size(), 64u);
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*damage)(std::vector<unsigned char>&);
  };
  const Case cases[] = {
      {"cut short", [](std::vector<unsigned char>& t) { t.resize(t.size() - 4); }},
      {"too short for a header", [](std::vector<unsigned char>& t) { t.resize(8); }},
      {"magic", [](std::vector<unsigned char>& t) { t[0] ^= 0xff; }},
      {"polygon count", [](std::vector<unsigned char>& t) { t[6 * 4] ^= 0x40; }},  // the header's 7th int
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts from the good data each time, so the damage of one case does not carry over into the
    // next.
    dw::nav_detail::NavMeshData bad = good;
    c.damage(bad.navTiles[0]);
    // Going through the regular writer leaves the file around the tile well formed, so the refusal
    // must come from the check on the tile itself. The log line is expected to name index 0, the
    // tile damaged here.
    ASSERT_TRUE(dw::nav_detail::WriteBakeFile(file, bad, error)) << error;
    dw::Scene fresh(c.name);
    LogTap log;
    ASSERT_TRUE(fresh.System<NavigationSystem>().BuildFromTriangles(soup.v, soup.i, {}, file));
    EXPECT_EQ(fresh.System<NavigationSystem>().LastSource(), NavigationSystem::Source::Built);
    EXPECT_TRUE(log.Has("damaged (navmesh tile 0", file));
    EXPECT_EQ(UpTheStairs(fresh).status, dw::NavMeshPathStatus::Complete);
  }
}

// Loaded tiles come from the bake, but carving rebuilds them from the layers kept beside.
TEST_F(BakeTest, ObstaclesCarveANavmeshLoadedFromTheBake) {
  const navtest::Soup doors = navtest::DoorLevel({{4, 6}});
  ASSERT_TRUE(dw::BakeNavMesh(doors.v, doors.i, {}, file));
  ASSERT_TRUE(Nav().BuildFromTriangles(doors.v, doors.i, {}, file));
  // Stops if the bake was not used, since carving a freshly built navmesh would not test the kept
  // layers.
  ASSERT_EQ(Nav().LastSource(), NavigationSystem::Source::Baked);
  const auto path = [&] {
    NavMeshPath p;
    NavMesh::CalculatePath(*scene, {3, 0, 5}, {17, 0, 5}, NavMesh::kAllAreas, p);
    return p.status;
  };
  EXPECT_EQ(path(), dw::NavMeshPathStatus::Complete);
  dw::SceneObject* o = scene->CreateObject("Barrier");
  // Stays inactive until position and size are set, so the obstacle first takes effect with its
  // final box.
  o->SetActive(false);
  o->GetTransform().SetPosition({10, 1, 5});
  // Centred on z = 5 with a depth of 2, the box spans z 4 to 6, the whole door. Along x it covers
  // 9.85 to 10.15, slightly more than the 0.2 m wall.
  o->AddComponent<dw::NavMeshObstacle>()->size = {0.3f, 2, 2};
  o->SetActive(true);
  // No frame is stepped between the switch and the query, so carving must be done by the time
  // SetActive returns. The same holds for the restore below.
  EXPECT_EQ(path(), dw::NavMeshPathStatus::Partial);
  o->SetActive(false);
  EXPECT_EQ(path(), dw::NavMeshPathStatus::Complete);
}

TEST_F(BakeTest, BadGeometryIsRefusedWithAReason) {
  struct Case {
    const char* name;
    std::vector<Vec3> v;
    std::vector<int> i;
    const char* reason;
  };
  // Each input breaks one rule: two indices do not form a triangle, index 7 exceeds the last
  // vertex 2, and the last triangle lies in the plane x = 0, so it is upright and gives nothing to
  // stand on.
  const Case cases[] = {
      {"no triangles", {}, {}, "no triangles"},
      {"ragged indices", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1}, "multiple of 3"},
      {"index out of range", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7}, "out of range"},
      {"only walls", {{0, 0, 0}, {0, 3, 0}, {0, 0, 5}}, {0, 1, 2}, "no walkable surface"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogTap log;
    EXPECT_FALSE(dw::BakeNavMesh(c.v, c.i, {}, file));
    EXPECT_TRUE(log.Has(c.reason, file));
    // A refused bake must leave no file behind; this also holds from case to case, as they share
    // one path.
    EXPECT_FALSE(std::filesystem::exists(file));
    dw::Scene fresh(c.name);
    EXPECT_FALSE(fresh.System<NavigationSystem>().BuildFromTriangles(c.v, c.i, {}));
    EXPECT_FALSE(fresh.System<NavigationSystem>().Ready());
  }
}

}  // namespace
