// Replays the kept inputs of the template and scene fuzz targets (tests/data/fuzz/template/ and
// tests/data/fuzz/scene/), and checks that an out-of-range number is a named error, not a crash.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_file.h"
#include "engine/resources/template.h"
#include "fuzz/content_case.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Collects error lines while alive; the fuzz cases keep their own sink otherwise.
struct ErrorCapture {
  std::vector<std::string> lines;
  dw::LogSink previous;
  ErrorCapture() {
    previous = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      if (level == dw::LogLevel::Error) lines.emplace_back(text);
    });
  }
  ~ErrorCapture() { dw::SetLogSink(previous); }
};

struct Target {
  const char* folder;
  void (*run)(const std::uint8_t*, std::size_t);
};

TEST(ContentFuzzRegression, KeptInputsPass) {
  for (const Target& target : {Target{"template", dwfuzz::TemplateCase}, Target{"scene", dwfuzz::SceneCase}}) {
    const fs::path dir = fs::path(DW_TEST_DATA_DIR) / "fuzz" / target.folder;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      SCOPED_TRACE(entry.path().string());
      const std::vector<unsigned char> bytes = ReadBytes(entry.path());
      target.run(bytes.data(), bytes.size());  // aborts on a broken invariant or a crash
      ++replayed;
    }
    EXPECT_GT(replayed, 0) << dir;
  }
}

// A number past double range is valid JSON syntax that the parser refuses with out_of_range,
// not parse_error; both readers must report it against the file.
TEST(ContentFuzzRegression, NumberTooLargeIsAnErrorNamingTheFile) {
  const fs::path root = fs::temp_directory_path() / "dw_fuzz_regression_root";
  fs::create_directories(root / "Scenes");
  fs::create_directories(root / "Objects");
  const std::string text = R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})";
  std::ofstream(root / "Scenes" / "Huge.json") << text;
  std::ofstream(root / "Objects" / "Huge.json") << R"({"name": "A", "position": [1e400, 0, 0]})";
  const std::string oldRoot = dw::Resources::ContentRoot();
  dw::Resources::SetContentRoot(root.string());
  {
    ErrorCapture errors;
    EXPECT_EQ(dw::LoadSceneFile("Huge"), nullptr);
    ASSERT_FALSE(errors.lines.empty());
    EXPECT_NE(errors.lines.back().find("Huge.json"), std::string::npos) << errors.lines.back();
  }
  std::string error;
  const std::string file = (root / "Objects" / "Huge.json").string();
  EXPECT_EQ(dw::Template::ParseFile(file, "Objects/Huge", error), nullptr);
  EXPECT_NE(error.find(file), std::string::npos) << error;
  dw::Resources::SetContentRoot(oldRoot);
  fs::remove_all(root);
}

}  // namespace
