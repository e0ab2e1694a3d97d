// Replays the kept inputs of the picture, material and glTF fuzz targets (tests/data/fuzz/image/,
// material/ and gltf/) with the normal build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/asset_case.h"

namespace {

namespace fs = std::filesystem;

struct Target {
  const char* folder;
  void (*run)(const std::uint8_t*, std::size_t);
};

TEST(AssetFuzzRegression, KeptInputsPass) {
  for (const Target& target : {Target{"image", dwfuzz::ImageCase}, Target{"material", dwfuzz::MaterialCase},
                               Target{"gltf", dwfuzz::GltfCase}}) {
    const fs::path dir = fs::path(DW_TEST_DATA_DIR) / "fuzz" / target.folder;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (!entry.is_regular_file()) continue;
      SCOPED_TRACE(entry.path().string());
      std::ifstream in(entry.path(), std::ios::binary);
      const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      target.run(bytes.data(), bytes.size());  // aborts on a broken invariant or a crash
      ++replayed;
    }
    EXPECT_GT(replayed, 0) << dir;
  }
}

}  // namespace
