// The scene's "navmesh" settings: values, defaults, and bad fields named in the log.
#include "engine/navigation/navmesh_settings.h"

#include <nlohmann/json.hpp>

#include "nav_test_support.h"

namespace {

using navtest::LogTap;

TEST(NavMeshSettingsTest, ReadsValuesAndKeepsDefaultsForTheRest) {
  const auto s = dw::ReadNavMeshSettings(
      nlohmann::json::parse(R"({"agentRadius": 0.3, "tileSize": 64, "bake": "Navmesh/Game"})"), "scene 'Game'");
  EXPECT_FLOAT_EQ(s.agentRadius, 0.3f);
  EXPECT_EQ(s.tileSize, 64);
  EXPECT_EQ(s.bake, "Navmesh/Game");
  EXPECT_FLOAT_EQ(s.agentHeight, dw::NavMeshBuildSettings{}.agentHeight);
  // The mesh values read above must give another hash than the defaults do.
  EXPECT_NE(s.Hash(), dw::NavMeshBuildSettings{}.Hash());
  dw::NavMeshBuildSettings sameShape = s;
  sameShape.bake = "Other";
  sameShape.maxAgents = 1000;
  EXPECT_EQ(sameShape.Hash(), s.Hash());  // where it is baked and crowd size do not shape the mesh
}

TEST(NavMeshSettingsTest, BadFieldsAreNamedAndFallBack) {
  struct Case {
    const char* json;
    const char* logged;
  };
  // One fault per row: wrong types, values out of range, a misspelled key and a root that is no
  // object. The 12.5 is a number but not a whole one, and must be reported instead of being cut to
  // 12.
  const Case cases[] = {
      {R"({"agentRadius": "wide"})", "navmesh.agentRadius"},
      {R"({"tileSize": 12.5})", "navmesh.tileSize"},
      {R"({"bake": 3})", "navmesh.bake"},
      {R"({"cellSize": 0})", "cellSize"},
      {R"({"tileSize": 1000})", "tileSize"},
      {R"({"agentMaxSlope": 95})", "agentMaxSlope"},
      {R"({"cellSiz": 0.3})", "cellSiz"},
      {R"([1, 2])", "must be an object"},
  };
  const dw::NavMeshBuildSettings defaults;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new tap for each row, so a message from an earlier row cannot satisfy this one.
    LogTap log;
    const auto s = dw::ReadNavMeshSettings(nlohmann::json::parse(c.json), "scene 'Hotel'");
    EXPECT_TRUE(log.Has("scene 'Hotel'", c.logged));
    // Equal hashes show that the bad value reached none of the fields that shape the mesh.
    EXPECT_EQ(s.Hash(), defaults.Hash());
  }
}

}  // namespace
