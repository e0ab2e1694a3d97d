/*
 * Checks which addresses count as openable, first through the predicate alone and then through
 * OpenUrl itself.
 */
#include <gtest/gtest.h>

#include "engine/platform/open_url.h"

namespace {

TEST(OpenUrlTest, OnlyPlainWebAddressesAreOpened) {
  struct {
    const char* address;
    bool ok;
  } cases[] = {
      {"https://duskwell.example/privacy", true},
      {"http://duskwell.example/a?b=c&d=e", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://x.example/ --new-window", false},
      {"https://x.example/\n", false},
      {"", false},
      {"--help", false},
  };
  for (auto& c : cases) EXPECT_EQ(dw::IsOpenableUrl(c.address), c.ok) << c.address;
  // With opening switched off, OpenUrl still judges the address, so the result can be checked
  // without starting a browser.
  dw::SetUrlOpeningEnabled(false);
  EXPECT_TRUE(dw::OpenUrl("https://duskwell.example/"));
  EXPECT_FALSE(dw::OpenUrl("file:///etc/passwd"));
  dw::SetUrlOpeningEnabled(true);
}

}  // namespace
