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

// A fullscreen window's edges under the system bars become its safe-area insets.
TEST(WindowFitTest, EdgesOutsideTheUsableAreaAreInsetsInDrawablePixels) {
  struct Case {
    int x, y, w, h;      // window, points
    int ux, uy, uw, uh;  // usable area, points
    float pixelsPerPoint;
    int left, top, right, bottom;
  };
  const Case cases[] = {
      {0, 0, 1200, 540, 0, 0, 1200, 540, 2, 0, 0, 0, 0},          // nothing over it
      {0, 0, 1200, 540, 0, 24, 1200, 492, 2, 0, 48, 0, 48},       // status bar and gesture bar
      {0, 0, 1200, 540, 44, 0, 1112, 540, 2, 88, 0, 88, 0},       // side bars, both sides
      {100, 100, 800, 400, 0, 0, 1920, 1040, 1, 0, 0, 0, 0},      // a window inside: none
      {0, 0, 1200, 540, 5000, 5000, 10, 10, 1, 1200, 540, 0, 0},  // nonsense bounds: never past the window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.ux << "," << c.uy << " " << c.uw << "x" << c.uh);
    const dw::PlatformScreen s = dw::InsetsOutsideUsable(c.x, c.y, c.w, c.h, c.ux, c.uy, c.uw, c.uh, c.pixelsPerPoint);
    EXPECT_EQ(s.left, c.left);
    EXPECT_EQ(s.top, c.top);
    EXPECT_EQ(s.right, c.right);
    EXPECT_EQ(s.bottom, c.bottom);
  }
}

}  // namespace
