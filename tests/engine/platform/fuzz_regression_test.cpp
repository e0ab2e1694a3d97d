// Replays the kept inputs of the save file fuzz target (tests/data/fuzz/save_file/).
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/save_test_support.h"
#include "fuzz/save_file_case.h"

TEST(SaveFileFuzzRegression, KeptInputsPass) {
  const std::filesystem::path dir = std::filesystem::path(DW_TEST_DATA_DIR) / "fuzz" / "save_file";
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  savetest::LogCapture quiet;
  int replayed = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (!entry.is_regular_file()) continue;
    SCOPED_TRACE(entry.path().filename().string());
    const std::vector<unsigned char> bytes = savetest::ReadBytes(entry.path().string());
    dwfuzz::SaveFileCase(bytes.data(), bytes.size());  // aborts on a broken invariant
    ++replayed;
  }
  EXPECT_GT(replayed, 0);
}
