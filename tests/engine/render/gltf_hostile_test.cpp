// Crafted binary glTF files whose accessors claim more than their bytes: element counts chosen so
// that count x components and (count - 1) x stride wrap around 64 bits. Both readers must refuse
// them naming the file and the accessor, without reading or writing outside the buffers.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include "engine/animation/animated_model.h"
#include "engine/render/mesh.h"
#include "support/gltf_bytes.h"

namespace {

using nlohmann::json;

// A triangle on a node whose rotation is animated: accessor 0 positions, 1 key times, 2 rotations,
// all in one 64-byte view of one 64-byte buffer.
json Triangle() {
  return {
      {"asset", {{"version", "2.0"}}},
      {"buffers", {{{"byteLength", 64}}}},
      {"bufferViews", {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 64}}}},
      {"accessors",
       {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
        {{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "SCALAR"}},
        {{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "VEC4"}}}},
      {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}}}}}}},
      {"nodes", {{{"mesh", 0}}}},
      {"animations",
       {{{"samplers", {{{"input", 1}, {"output", 2}}}},
         {"channels", {{{"sampler", 0}, {"target", {{"node", 0}, {"path", "rotation"}}}}}}}}},
  };
}

std::vector<std::uint8_t> AnimationBytes() {
  std::vector<std::uint8_t> bin;
  // Positions (0,0,0) (1,0,0) (0,1,0); the same bytes read as times 0, 0 and as rotations.
  dwtest::Append<float>(bin, {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1});
  return bin;
}

class GltfHostile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("dw-gltf-hostile-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const json& doc) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary) << dwtest::Glb(doc.dump(), AnimationBytes());
    return path;
  }
  std::filesystem::path dir_;
};

TEST_F(GltfHostile, TheUntouchedFileLoadsInBothReaders) {
  json doc = Triangle();
  // Plain nodes may share a name; as joints of the animated nodes they still load.
  doc["nodes"][0]["children"] = {1, 2};
  doc["nodes"].push_back({{"name", "Blade"}});
  doc["nodes"].push_back({{"name", "Blade"}});
  const std::string file = Write("triangle.glb", doc);
  std::string error;
  EXPECT_TRUE(dw::Mesh::LoadGltf(file, &error)) << error;
  const auto model = dw::AnimatedModel::LoadGltf(file, &error);
  ASSERT_TRUE(model) << error;
  EXPECT_EQ(model->skeleton.Size(), 3u);
}

TEST_F(GltfHostile, AccessorsThatClaimMoreThanTheirBytesAreRefused) {
  // (2^64 + 2) / 3 positions: x 3 floats wraps to 2, and (count - 1) x 12 + 12 wraps to 8 bytes.
  const std::uint64_t wrapsTimesThree = 6148914691236517206ull;
  // 2^62 rotations: x 4 floats wraps to 0, and (count - 1) x 16 + 16 wraps to 0 bytes.
  const std::uint64_t wrapsTimesFour = 1ull << 62;
  struct Case {
    const char* name;
    std::function<void(json&)> edit;
    const char* meshError;  // what the mesh reader's error names; nullptr: it reads the file
    const char* clipError;  // same for the animation reader
  };
  const Case cases[] = {
      {"positions wrap", [&](json& d) { d["accessors"][0]["count"] = wrapsTimesThree; }, "accessor 0", nullptr},
      {"rotations wrap", [&](json& d) { d["accessors"][2]["count"] = wrapsTimesFour; }, nullptr, "accessor 2"},
      {"key times wrap", [&](json& d) { d["accessors"][1]["count"] = wrapsTimesFour; }, nullptr, "accessor 1"},
      {"offset wraps", [](json& d) { d["accessors"][0]["byteOffset"] = 0xFFFFFFFFFFFFFFF0ull; }, "accessor 0", nullptr},
      {"view past buffer", [](json& d) { d["bufferViews"][0]["byteOffset"] = 0xFFFFFFFFFFFFFFC0ull; }, "accessor 0",
       "accessor 1"},
      {"one too many", [](json& d) { d["accessors"][2]["count"] = 5; }, nullptr, "accessor 2"},
      {"stride shorter than element", [](json& d) { d["bufferViews"][0]["byteStride"] = 4; }, "accessor 0", "accessor 2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    json doc = Triangle();
    c.edit(doc);
    const std::string file = Write(std::string(c.name) + ".glb", doc);
    std::string error;
    const bool meshLoads = dw::Mesh::LoadGltf(file, &error) != nullptr;
    EXPECT_EQ(meshLoads, c.meshError == nullptr) << error;
    if (c.meshError) {
      EXPECT_NE(error.find(file), std::string::npos) << error;
      EXPECT_NE(error.find(c.meshError), std::string::npos) << error;
    }
    error.clear();
    const bool clipsLoad = dw::AnimatedModel::LoadGltf(file, &error) != nullptr;
    EXPECT_EQ(clipsLoad, c.clipError == nullptr) << error;
    if (c.clipError) {
      EXPECT_NE(error.find(file), std::string::npos) << error;
      EXPECT_NE(error.find(c.clipError), std::string::npos) << error;
    }
  }
}

// The same faults in one file kept in the test data (also a seed for fuzzing the readers).
TEST(GltfHostileFile, CountsThatWrapAreRefusedByBothReaders) {
  const std::string file = std::string(DW_TEST_DATA_DIR) + "/gltf/hostile/counts_wrap.glb";
  std::string error;
  EXPECT_EQ(dw::Mesh::LoadGltf(file, &error), nullptr);
  EXPECT_NE(error.find("counts_wrap.glb: mesh '' primitive 0 POSITION: accessor 0:"), std::string::npos) << error;
  error.clear();
  EXPECT_EQ(dw::AnimatedModel::LoadGltf(file, &error), nullptr);
  EXPECT_NE(error.find("counts_wrap.glb"), std::string::npos) << error;
  EXPECT_NE(error.find("accessor 2:"), std::string::npos) << error;
}

}  // namespace
