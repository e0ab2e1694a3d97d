// The committed level files are exactly what the generator writes now: a change to the
// generator that was not followed by a run of `genhotel content` fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hotel_test_support.h"
#include "tools/genhotel/generate.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(GenhotelRegenerate, OutputMatchesTheCommittedContent) {
  const fs::path out = fs::temp_directory_path() / ("genhotel_test_" + std::to_string(::getpid()));
  fs::create_directories(out);
  genhotel::GenerateStats stats;
  std::string error;
  ASSERT_TRUE(genhotel::Generate(out.string(), &stats, &error)) << error;
  EXPECT_GT(stats.objects, 1000);

  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), out);
    const fs::path committed = fs::path(hoteltest::kContent) / rel;
    ASSERT_TRUE(fs::exists(committed)) << rel << " is generated but not committed; run genhotel content";
    EXPECT_EQ(Slurp(entry.path()), Slurp(committed)) << rel << " differs; run genhotel content";
    ++compared;
  }
  // Files the generator no longer writes must not linger among the generated meshes.
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(hoteltest::kContent) / "Levels/Hotel/Meshes"))
    if (entry.is_regular_file()) {
      EXPECT_TRUE(fs::exists(out / fs::relative(entry.path(), hoteltest::kContent))) << entry.path() << " is stale";
    }
  EXPECT_GT(compared, 200);
  fs::remove_all(out);
}

TEST(GenhotelRegenerate, RefusesAFolderThatDoesNotExist) {
  std::string error;
  EXPECT_FALSE(genhotel::Generate("/nonexistent/genhotel/content", nullptr, &error));
  EXPECT_NE(error.find("/nonexistent/genhotel/content"), std::string::npos) << error;
}

}  // namespace
