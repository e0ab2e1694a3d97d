// Sprites from image files: a round trip through PNG, and files that are not images.
#include <filesystem>
#include <fstream>

#include "engine/ui/software_blit.h"
#include "engine/ui/sprite.h"
#include "ui_fixture.h"

namespace {

TEST(SpriteTest, LoadsWhatWasWrittenAndRejectsDamagedFiles) {
  dwtest::LogCapture log;
  const std::string dir = ::testing::TempDir() + "/ui-sprite-test";
  std::filesystem::create_directories(dir);
  dw::Image2D image;
  image.width = 3;
  image.height = 2;
  // The alpha values include 0, 128 and 4 beside non-zero colours, so the round trip fails if
  // colours are multiplied by alpha or dropped on transparent pixels.
  image.rgba = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_TRUE(dw::WritePng(image, dir + "/icon.png"));
  const auto sprite = dw::Sprite::LoadFile(dir + "/icon.png", "Textures/UI/icon");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->image->width, 3);
  EXPECT_EQ(sprite->image->rgba, image.rgba);
  EXPECT_EQ(sprite->path, "Textures/UI/icon");

  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(dir + "/broken.png") << "\x89PNG\r\n not really";
  std::ofstream(dir + "/empty.jpg");
  for (const char* name : {"broken.png", "empty.jpg", "missing.png"}) {
    // Cleared for each file, so the logged name must come from this load.
    log.lines.clear();
    EXPECT_EQ(dw::Sprite::LoadFile(dir + "/" + name, std::string("Textures/") + name), nullptr) << name;
    EXPECT_TRUE(log.Contains(name)) << name;
  }
}

}  // namespace
