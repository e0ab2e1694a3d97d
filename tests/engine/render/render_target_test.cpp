// Cameras rendering into pictures that are read back (skin previews).
#include "render_fixture.h"
#include "engine/render/camera_capture.h"

namespace dwtest {
namespace {

TEST_F(GlRenderTest, TargetCameraRendersIntoItsPictureOnly) {
  dw::Scene scene("preview");
  auto target = dw::RenderTexture::Create(64, 32, "ScreenMemory");
  dw::Camera* screen = AddCamera(scene, {0, 0, -3}, {}, {0, 0, 1, 1});
  screen->cullingMask = 1;  // layer 0 only
  dw::Camera* preview = AddCamera(scene, {50, 0, -3}, {}, {0.2f, 0.2f, 0.2f, 1});
  preview->targetTexture = target;
  preview->depth = -1;
  dw::MeshRenderer* model = AddBox(scene, {50, 0, 0}, {1, 2, 1}, {1, 0, 0, 1});
  model->Object().SetLayer(8);

  // The hook sees this frame's picture while the target camera is the one that just drew.
  std::shared_ptr<dw::Image2D> captured;
  const int hook = dw::Camera::AddAfterRenderHook([&](dw::Camera& c) {
    if (&c == preview) captured = target->ReadPixels();
  });
  const dw::Image2D frame = Render(scene, {}, "target-screen");
  dw::Camera::RemoveAfterRenderHook(hook);

  ASSERT_NE(captured, nullptr);
  EXPECT_EQ(captured->width, 64);
  EXPECT_EQ(captured->height, 32);
  EXPECT_TRUE(At(*captured, 32, 16).Near({255, 0, 0}, 1)) << At(*captured, 32, 16);
  EXPECT_TRUE(At(*captured, 2, 2).Near({51, 51, 51}, 1)) << At(*captured, 2, 2);
  EXPECT_TRUE(At(frame, kWidth / 2, kHeight / 2).Near({0, 0, 255}, 1));  // the screen never shows it

  // Read back later too, into a picture the UI already holds: the version moves on.
  dw::Image2D sprite;
  const auto before = sprite.version;
  target->ReadPixelsInto(sprite);
  EXPECT_GT(sprite.version, before);
  EXPECT_TRUE(At(sprite, 32, 16).Near({255, 0, 0}, 1));
  EXPECT_EQ(sprite.rgba[3], 255);

  // Rows come out top to bottom: a box raised to the top half shows in the first rows.
  model->GetTransform().SetPosition({50, 0.6f, 0});
  model->GetTransform().SetLocalScale({4, 0.4f, 1});
  Render(scene);
  auto raised = target->ReadPixels();
  EXPECT_TRUE(At(*raised, 32, 9).Near({255, 0, 0}, 1)) << At(*raised, 32, 9);
  EXPECT_TRUE(At(*raised, 32, 22).Near({51, 51, 51}, 1)) << At(*raised, 32, 22);
}

// A capture copies only the frame after its request, once, and takes its hook when it goes.
TEST_F(GlRenderTest, CaptureTakesOnePictureOnRequest) {
  dw::Scene scene("preview");
  dw::Camera* preview = AddCamera(scene, {50, 0, -3}, {}, {0.2f, 0.2f, 0.2f, 1});
  AddBox(scene, {50, 0, 0}, {1, 2, 1}, {1, 0, 0, 1});
  const size_t hooks = dw::Camera::AfterRenderHookCount();
  {
    dw::CameraCapture capture;
    capture.Attach(*preview, 64, 64, "ScreenMemory");
    EXPECT_EQ(preview->targetTexture, capture.Target());
    Render(scene);
    EXPECT_EQ(capture.Take(), nullptr) << "nothing asked for";
    capture.Request();
    Render(scene);
    const std::shared_ptr<dw::Image2D> picture = capture.Take();
    ASSERT_NE(picture, nullptr);
    EXPECT_FALSE(capture.Requested());
    EXPECT_TRUE(At(*picture, 32, 32).Near({255, 0, 0}, 1)) << At(*picture, 32, 32);
    EXPECT_TRUE(At(*picture, 2, 2).Near({51, 51, 51}, 1)) << At(*picture, 2, 2);
    EXPECT_EQ(capture.Take(), nullptr) << "handed out once";
    EXPECT_EQ(dw::Camera::AfterRenderHookCount(), hooks + 1);
    capture.Request();
  }
  EXPECT_EQ(dw::Camera::AfterRenderHookCount(), hooks);
  EXPECT_FALSE(dw::CameraCapture::AnyRequested()) << "a capture that went waits for nothing";
  Render(scene);
}

}  // namespace
}  // namespace dwtest
