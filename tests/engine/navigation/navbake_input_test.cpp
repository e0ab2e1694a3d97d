// The navbake tool's triangle file: good input bakes, bad input names the file and the field.
#include "tools/navbake/triangle_file.h"

#include <filesystem>
#include <fstream>

#include "engine/navigation/navmesh_bake.h"
#include "nav_test_support.h"

namespace {

// Uses the plain gtest fixture, since most checks need only a file on disk; the one test that
// needs a scene creates its own.
class NavbakeInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per case and process: CTest runs the cases side by side.
    dir = std::filesystem::temp_directory_path() /
          ("dw_navbake_input_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    path = (dir / "level.json").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The temporary stream closes at the end of the statement, so the text can be read back as soon
  // as Write returns.
  void Write(const std::string& text) { std::ofstream(path, std::ios::trunc) << text; }

  std::filesystem::path dir;
  std::string path;
};

TEST_F(NavbakeInputTest, FloorFileBakesWithItsSettings) {
  Write(R"({"vertices": [[0,0,0], [0,0,10], [10,0,10], [10,0,0]],
            "triangles": [[0,1,2], [0,2,3]],
            "navmesh": {"agentRadius": 0.3, "tileSize": 32}})");
  dw::navbake::TriangleFile file;
  std::string error;
  ASSERT_TRUE(dw::navbake::ReadTriangleFile(path, file, error)) << error;
  // Two triangles of three corners each are flattened into one list of 6 indices.
  EXPECT_EQ(file.indices.size(), 6u);
  EXPECT_FLOAT_EQ(file.settings.agentRadius, 0.3f);
  // SetUp does not create the Navmesh folder, so the bake has to make it.
  const std::string out = (dir / "Navmesh" / "Level.bin").string();
  ASSERT_TRUE(dw::BakeNavMesh(file.vertices, file.indices, file.settings, out));
  dw::Scene scene("Baked");
  // Loads with the settings read from the file, because a bake made with other settings is
  // refused.
  ASSERT_TRUE(scene.System<dw::NavigationSystem>().LoadBake(out, file.settings));
  dw::NavMeshHit hit;
  // The point is 0.5 m above the middle of the 10 x 10 m floor, within the search distance of 1.
  EXPECT_TRUE(dw::NavMesh::SamplePosition(scene, {5, 0.5f, 5}, hit, 1));
}

TEST_F(NavbakeInputTest, BadFilesNameTheField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Bracketed fields hold the position of the faulty entry: in [[0,1,2],[0,1,3]] the first
  // triangle is valid and the second uses index 3 with only three vertices, so triangles[1] is
  // expected.
  const Case cases[] = {
      {"{", "not valid JSON"},
      {"[]", "top level"},
      {R"({"triangles": []})", "vertices"},
      {R"({"vertices": [[0,0,0]]})", "triangles"},
      {R"({"vertices": [[0,0]], "triangles": []})", "vertices[0]"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [[0,1]]})", "triangles[0]"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [[0,1,2],[0,1,3]]})", "triangles[1]"},
      {R"({"vertices": [[0,0,0],[1,0,0],[0,0,1]], "triangles": [[0,1,-1]]})", "triangles[0]"},
      {R"({"vertices": [], "triangles": []})", "triangles: empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Write(c.text);
    dw::navbake::TriangleFile file;
    std::string error;
    EXPECT_FALSE(dw::navbake::ReadTriangleFile(path, file, error));
    // The message has to carry both the path and the field, so each is looked for separately.
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
  }
  dw::navbake::TriangleFile file;
  std::string error;
  // A file that does not exist must fail the same way, with its name in the error.
  EXPECT_FALSE(dw::navbake::ReadTriangleFile((dir / "absent.json").string(), file, error));
  EXPECT_NE(error.find("absent.json"), std::string::npos);
}

}  // namespace
