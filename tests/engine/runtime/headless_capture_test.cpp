// A headless run draws no frames, except for a camera capture that waits: without that, whatever
// waits for a picture (the skin shop's tiles) would wait for ever.
#include <gtest/gtest.h>

#include "engine/object/scene.h"
#include "engine/render/camera.h"
#include "engine/render/camera_capture.h"
#include "engine/runtime/platform_hooks.h"

namespace {

TEST(HeadlessCaptureTest, FrameIsDrawnOnlyForAWaitingCapture) {
  dw::Scene scene("headless");
  dw::SceneObject* object = scene.CreateObject("Preview");
  auto* camera = object->AddComponent<dw::Camera>();
  int drawn = 0;
  const int count = dw::Camera::AddAfterRenderHook([&](dw::Camera&) { ++drawn; });
  auto hooks = dw::PlatformHooks::Create({});
  ASSERT_NE(hooks, nullptr);
  dw::CameraCapture capture;
  capture.Attach(*camera, 32, 32, "ScreenMemory");
  hooks->Render(scene);
  EXPECT_EQ(drawn, 0) << "no picture wanted: nothing drawn";
  capture.Request();
  hooks->Render(scene);
  EXPECT_EQ(drawn, 1);
  const auto picture = capture.Take();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width, 32);
  hooks->Render(scene);
  EXPECT_EQ(drawn, 1);
  dw::Camera::RemoveAfterRenderHook(count);
}

}  // namespace
