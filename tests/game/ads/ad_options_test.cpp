/*
 * Feeds argument lists to ParseLaunchOptions and checks the serving word and the ads-off switch,
 * or, when a list is refused, the error text.
 */
#include <gtest/gtest.h>

#include "app/game/launch_options.h"

namespace duskwell::test {
namespace {

TEST(AdOptionsTest, ServingAndSwitchOffParseAndBadValuesAreRefusedByName) {
  struct Case { std::vector<std::string> args; bool ok; std::string ads; bool noAds; };
  for (const Case& c : {Case{{}, true, "fill", false}, Case{{"--ads", "closeearly"}, true, "closeearly", false},
                        Case{{"--no-ads"}, true, "fill", true}, Case{{"--ads", "sometimes"}, false, "", false},
                        Case{{"--ads"}, false, "", false}}) {
    std::string error;
    auto o = ParseLaunchOptions(c.args, error);
    ASSERT_EQ(o.has_value(), c.ok) << (c.args.empty() ? "" : c.args.back());
    if (!o) {
      // A word outside the known ones and a missing word both yield no value, and both errors must
      // name --ads.
      EXPECT_NE(error.find("--ads"), std::string::npos) << error;
      continue;
    }
    EXPECT_EQ(o->ads, c.ads);
    EXPECT_EQ(o->noAds, c.noAds);
  }
}

}  // namespace
}  // namespace duskwell::test
