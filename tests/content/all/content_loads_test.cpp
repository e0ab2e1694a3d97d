// Every template and scene shipped in content/ loads: no unknown component or field, no
// dangling reference, no malformed JSON.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game/game_app.h"
#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_file.h"
#include "engine/resources/template.h"

namespace {

namespace fs = std::filesystem;

// JSON files under these folders are data of their own kind, not templates.
bool IsDataFile(const fs::path& relative) {
  // The first part of the path decides: Models/a/b.json is data because of Models, however deep it
  // lies.
  const std::string first = relative.begin()->string();
  if (first == "Strings" || first == "Fonts" || first == "Settings" || first == "Navmesh" || first == "Models")
    return true;
  // These two are told by file name instead, so they may lie in any folder.
  const std::string name = relative.filename().string();
  return name == "Markers.json" || name.find(".animator.json") != std::string::npos;
}

// Lists either the scenes or the templates, split by whether the path starts with Scenes.
// Scenes/Main.json comes back as "Main", the bare name LoadSceneFile is given; a template keeps
// its folders and loses only ".json".
std::vector<std::string> Collect(bool scenes) {
  std::vector<std::string> out;
  const fs::path root(DW_CONTENT_DIR);
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const fs::path rel = fs::relative(entry.path(), root);
    const bool isScene = *rel.begin() == "Scenes";
    if (isScene != scenes || IsDataFile(rel)) continue;
    fs::path stem = rel;
    stem.replace_extension();
    out.push_back(scenes ? stem.filename().string() : stem.generic_string());
  }
  return out;
}

class ContentTest : public ::testing::Test {
 protected:
  // Parsing needs both: the content root to find files and the registered components to know their
  // names and fields.
  static void SetUpTestSuite() {
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
    duskwell::RegisterEverything();
  }
};

TEST_F(ContentTest, EveryTemplateParses) {
  // Errors are gathered and reported together, so one run shows every broken template.
  std::vector<std::string> errors;
  for (const std::string& path : Collect(false)) {
    std::string error;
    const std::string file = std::string(DW_CONTENT_DIR) + "/" + path + ".json";
    if (!dw::Template::ParseFile(file, path, error)) errors.push_back(error);
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ContentTest, EverySceneBuilds) {
  std::vector<std::string> logged;
  // A scene can be built and still log errors, so a non-null result isn't enough. The sink catches
  // error lines and turns them into failures under the scene's name.
  auto old = dw::SetLogSink([&](dw::LogLevel level, std::string_view text) {
    if (level == dw::LogLevel::Error) logged.emplace_back(text);
  });
  for (const std::string& name : Collect(true)) {
    logged.clear();
    auto scene = dw::LoadSceneFile(name);
    EXPECT_NE(scene, nullptr) << name;
    for (const std::string& e : logged) ADD_FAILURE() << name << ": " << e;
  }
  // The sink refers to the local list above, so it has to be replaced before this function
  // returns.
  dw::SetLogSink(old);
}

}  // namespace
