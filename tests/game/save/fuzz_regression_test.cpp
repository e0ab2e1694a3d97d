// Replays the kept inputs of the list decoder fuzz target (tests/data/fuzz/list_decoder/).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/save_test_support.h"
#include "fuzz/list_decoder_case.h"

TEST(ListDecoderFuzzRegression, KeptInputsPass) {
  const std::filesystem::path dir = std::filesystem::path(DW_TEST_DATA_DIR) / "fuzz" / "list_decoder";
  // Stops here when the folder is missing, since constructing the iterator below would throw
  // instead of naming the path.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<unsigned char> bytes = savetest::ReadBytes(entry.path().string());
    dwfuzz::ListDecoderCase(bytes.data(), bytes.size());
    ++replayed;
  }
  // Without this check a folder holding no regular files would pass without a single input having
  // been decoded.
  EXPECT_GT(replayed, 0);
}
