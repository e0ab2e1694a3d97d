// Content made to break the readers: objects nested thousands deep, and links or glTF URIs that
// lead out of the content folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/content_path.h"
#include "engine/resources/gltf_file.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_file.h"
#include "engine/resources/template.h"

namespace {

namespace fs = std::filesystem;

// Collects error lines for as long as it lives and then puts the previous sink back. The sink
// holds `this`, so a capture must not be copied or moved.
struct ErrorCapture {
  std::vector<std::string> lines;
  dw::LogSink previous;
  ErrorCapture() {
    previous = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      if (level == dw::LogLevel::Error) lines.emplace_back(text);
    });
  }
  ~ErrorCapture() { dw::SetLogSink(previous); }
  // One string with a line per error, for the message of a failed check.
  std::string All() const {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }
};

// A scratch content root with a folder outside it, both removed afterwards.
class HostileContentTest : public ::testing::Test {
 protected:
  // Once for the suite: Resources::Load needs the loaders before it can read a template.
  static void SetUpTestSuite() { dw::RegisterResourceLoaders(); }
  void SetUp() override {
    base = fs::temp_directory_path() / ("dw_hostile_" + std::to_string(::getpid()));
    root = base / "content";
    outside = base / "private";
    fs::create_directories(root / "Objects");
    fs::create_directories(root / "Scenes");
    fs::create_directories(outside);
    // The content root is shared by the process, so it is kept here and restored in TearDown,
    // before the scratch folder is deleted.
    oldRoot = dw::Resources::ContentRoot();
    dw::Resources::SetContentRoot(root.string());
  }
  void TearDown() override {
    dw::Resources::SetContentRoot(oldRoot);
    fs::remove_all(base);
  }
  // Wraps a leaf in `depth` objects, so Nested(1) has two objects, one inside the other. Built
  // with loops, so that 50000 levels cost no stack here.
  static std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "n", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
  }
  void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

  fs::path base, root, outside;
  std::string oldRoot;
};

// Deep nesting once overflowed the stack in the recursive parser; each depth must end in an
// error naming the file, and a depth the game uses must still load.
TEST_F(HostileContentTest, DeepNestingIsAnErrorNamingTheFile) {
  struct Case {
    int depth;
    const char* expected;  // "" loads
  };
  // Each object adds two JSON levels, itself and its `children` list. At 65 that is 131 levels,
  // under the 512 the reader allows, so the limit on objects answers; at 5000 it is 10001 and the
  // reader stops first.
  for (const Case c : {Case{60, ""}, Case{65, "objects nest deeper than 64 levels"},
                       Case{5000, "nests deeper than 512 levels"}, Case{50000, "nests deeper than 512 levels"}}) {
    SCOPED_TRACE(c.depth);
    // Each round reuses the name "Deep", so a result kept from the round before must not answer
    // for the new file.
    dw::Resources::ClearCache();
    Write(root / "Objects" / "Deep.json", Nested(c.depth));
    Write(root / "Scenes" / "Deep.json", R"({"objects": [)" + Nested(c.depth) + "]}");
    ErrorCapture errors;
    const bool loads = *c.expected == '\0';
    EXPECT_EQ(dw::Resources::Load<dw::Template>("Objects/Deep") != nullptr, loads);
    EXPECT_EQ(dw::LoadSceneFile("Deep") != nullptr, loads);
    if (loads) continue;
    // One line from the template and one from the scene: each refusal is logged exactly once.
    ASSERT_EQ(errors.lines.size(), 2u) << errors.All();
    for (const std::string& line : errors.lines) {
      EXPECT_NE(line.find("Deep.json"), std::string::npos) << line;
      EXPECT_NE(line.find(c.expected), std::string::npos) << line;
    }
  }
  // Already parsed JSON (a template built in code) meets the same limit.
  std::string error;
  // 200 objects make 401 JSON levels. The text goes straight to the JSON library here, so only
  // Template::Parse can refuse the depth.
  EXPECT_EQ(dw::Template::Parse(nlohmann::json::parse(Nested(200)), "Objects/Code.json", "Objects/Code", error), nullptr);
  EXPECT_NE(error.find("Objects/Code.json: children: objects nest deeper than 64 levels"), std::string::npos) << error;
}

// A link inside the content folder may point within it, never out of it.
TEST_F(HostileContentTest, LinksLeadingOutOfTheContentFolderAreRefused) {
  Write(outside / "Secret.json", R"({"name": "Secret"})");
  Write(root / "Objects" / "Real.json", R"({"name": "Real"})");
  // Three ways out: a linked template file, a linked folder with an ordinary file in it, and a
  // linked scene. `Alias` is the counterpart, a link that stays inside.
  fs::create_symlink(outside / "Secret.json", root / "Objects" / "Linked.json");
  fs::create_symlink(root / "Objects" / "Real.json", root / "Objects" / "Alias.json");
  fs::create_directory_symlink(outside, root / "Escape");
  Write(outside / "Away.json", R"({"objects": []})");
  fs::create_symlink(outside / "Away.json", root / "Scenes" / "Away.json");

  ErrorCapture errors;
  EXPECT_NE(dw::Resources::Load<dw::Template>("Objects/Alias"), nullptr);
  // Checked before the refusals, so that a complaint about the permitted link is not lost among
  // theirs.
  EXPECT_TRUE(errors.lines.empty()) << errors.All();
  EXPECT_EQ(dw::Resources::Load<dw::Template>("Objects/Linked"), nullptr);
  EXPECT_EQ(dw::Resources::Load<dw::Template>("Escape/Secret"), nullptr);
  EXPECT_EQ(dw::LoadSceneFile("Away"), nullptr);
  ASSERT_EQ(errors.lines.size(), 3u) << errors.All();
  for (const std::string& line : errors.lines) EXPECT_NE(line.find("outside the content folder"), std::string::npos) << line;
  // Looking a file up follows the same rule as loading it: the link exists, yet no path is given
  // for it.
  EXPECT_EQ(dw::Resources::FindFile<dw::Template>("Objects/Linked"), "");
}

// A buffer URI is resolved against the model's folder; one that climbs out of the content folder
// (or reaches out through a link) is refused by name, and nothing of the file is read.
TEST_F(HostileContentTest, GltfExternalFilesStayInsideTheContentFolder) {
  // The length is a marker: the last check of the loop looks for 1234 in the error, where it could
  // only have come from the outside file or the declared length.
  Write(outside / "secret.bin", std::string(1234, 's'));
  Write(root / "Objects" / "inside.bin", std::string(12, '\0'));
  fs::create_symlink(outside / "secret.bin", root / "Objects" / "linked.bin");
  // The smallest model that names an external buffer. The lengths passed for the scratch files
  // match their real sizes, so a wrong length cannot be the cause of a refusal.
  const auto model = [](const std::string& uri, int length) {
    return R"({"asset": {"version": "2.0"}, "buffers": [{"uri": ")" + uri + R"(", "byteLength": )" +
           std::to_string(length) + "}]}";
  };
  struct Case {
    std::string uri;
    int length;
    bool loads;
  };
  // Relative to the model in content/Objects: two steps up reach the scratch folder, then down
  // into `private`.
  const std::string climb = "../../private/secret.bin";
  for (const Case& c : {Case{"inside.bin", 12, true}, Case{climb, 1234, false}, Case{"linked.bin", 1234, false},
                        Case{(outside / "secret.bin").string(), 1234, false}, Case{"../../../../etc/passwd", 10, false}}) {
    SCOPED_TRACE(c.uri);
    const std::string file = (root / "Objects" / "Model.gltf").string();
    Write(file, model(c.uri, c.length));
    // Parsed models are shared by path, and each round writes a different model to the same path.
    dw::ForgetParsedGltfFiles();
    std::string error;
    const auto parsed = dw::ReadGltfFileShared(file, error);
    EXPECT_EQ(parsed != nullptr, c.loads) << error;
    if (c.loads) continue;
    EXPECT_NE(error.find("outside the content folder"), std::string::npos) << error;
    EXPECT_EQ(error.find("1234"), std::string::npos) << "the size of the file outside shows: " << error;
  }
}

TEST(ContentPath, InsideFolderResolvesDotsAndLinks) {
  const fs::path base = fs::temp_directory_path() / ("dw_contain_" + std::to_string(::getpid()));
  fs::create_directories(base / "root" / "a");
  // Its name begins with "root", so a plain comparison of text would take it for part of the root
  // folder.
  fs::create_directories(base / "rootless");
  fs::create_directory_symlink(base / "rootless", base / "root" / "out");
  const std::string root = (base / "root").string();
  EXPECT_TRUE(dw::PathInsideFolder(root + "/a/b.json", root));
  // The file does not exist: the question is where a path leads, not whether something is there.
  EXPECT_TRUE(dw::PathInsideFolder(root + "/a/../a/not-yet.json", root));
  EXPECT_FALSE(dw::PathInsideFolder(root + "/../rootless/x.json", root));
  // The text stays under the root; only following the link `out` shows that it leaves.
  EXPECT_FALSE(dw::PathInsideFolder(root + "/out/x.json", root));
  EXPECT_FALSE(dw::PathInsideFolder((base / "root2" / "x").string(), root)) << "a shared prefix is not inside";
  fs::remove_all(base);
}

}  // namespace
