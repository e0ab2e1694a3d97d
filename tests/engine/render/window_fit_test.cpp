// The default window must fit the display's usable area with its frame, keeping its shape.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/window.h"

namespace {

TEST(WindowFitTest, ShrinksToTheUsableAreaKeepingTheShape) {
  struct Case {
    int usableW, usableH, frameW, frameH;  // display minus panels; window manager's frame
    int w, h;                              // asked
    int wantW, wantH;
  };
  const Case cases[] = {
      {1280, 720, 0, 0, 1280, 720, 1280, 720},     // no window manager: the whole screen
      {1280, 692, 2, 30, 1280, 720, 1176, 662},    // a panel and a title bar: both sides shrink
      {1920, 1040, 2, 30, 1280, 720, 1280, 720},   // room to spare: as asked
      {1024, 740, 0, 28, 1280, 720, 1024, 576},    // too narrow: width decides
      {10, 10, 20, 20, 1280, 720, 1, 1},           // absurd areas still give a window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usableW << "x" << c.usableH);
    int w = c.w, h = c.h;
    dw::FitWindowSize(c.usableW, c.usableH, c.frameW, c.frameH, w, h);
    EXPECT_EQ(w, c.wantW);
    EXPECT_EQ(h, c.wantH);
    EXPECT_LE(w + c.frameW, std::max(c.usableW, 1 + c.frameW));
  }
}

}  // namespace
