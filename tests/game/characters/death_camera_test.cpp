// The death camera's view after a catch, rendered offscreen to a PNG for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "game/characters/BlueMonster.h"
#include "level_fixture.h"

namespace chartest {
namespace {

using DeathCameraTest = LevelTest;

TEST_F(DeathCameraTest, ShowsTheMurdererFromItsShoulder) {
  constexpr int kW = 640, kH = 360;
  std::string error;
  auto context = dw::OffscreenContext::Create(kW, kH, &error);
  if (!context) GTEST_SKIP() << "no GL context: " << error;
  context->MakeCurrent();
  auto renderer = dw::CreateGlRenderer();
  ASSERT_TRUE(renderer);

  dw::SceneObject* moon = scene_.CreateObject("Moon");
  moon->GetTransform().SetEulerAngles({50, -30, 0});
  auto* dir = moon->AddComponent<dw::Light>();
  dir->type = dw::LightType::Directional;
  dir->color = {0.55f, 0.6f, 0.8f, 1};
  dir->intensity = 0.6f;
  dw::SceneObject* lamp = scene_.CreateObject("Lamp");
  lamp->GetTransform().SetPosition({-4, 2.6f, 5});
  auto* point = lamp->AddComponent<dw::Light>();
  point->color = {1.0f, 0.7f, 0.45f, 1};
  point->intensity = 2.5f;
  point->range = 9;

  AddPlayer({-5, 0, 4.6f});
  // The player's own camera, below the death camera in render order.
  dw::SceneObject* eyes = scene_.CreateObject("PlayerCamera", &playerObject_->GetTransform());
  eyes->GetTransform().SetLocalPosition({0, 1.6f, 0});
  eyes->AddComponent<dw::Camera>();
  duskwell::BlueMonster* m = AddMurderer({-5, 0, 2});
  StepFrame();
  ASSERT_TRUE(m->_CameraDead);
  // Let the attack play a little.
  Step(0.5f);

  renderer->RenderFrame(scene_, {}, kW, kH);
  const std::string file = (std::filesystem::temp_directory_path() / "duskwell_death_camera.png").string();
  ASSERT_TRUE(renderer->SavePng(file));
  std::printf("death camera frame: %s\n", file.c_str());

  // The camera sits behind the murderer's shoulder: its head is in view.
  auto* cam = m->_CameraDead->GetComponent<dw::Camera>();
  const dw::Vec3 head = cam->WorldToScreenPoint(m->GetTransform().Position() + dw::Vec3(0, 1.9f, 0), kW, kH);
  EXPECT_GT(head.z, 0) << "the head is in front of the camera";
  EXPECT_GE(head.x, 0);
  EXPECT_LT(head.x, kW);
  EXPECT_GE(head.y, 0);
  EXPECT_LT(head.y, kH);
  renderer.reset();
}

}  // namespace
}  // namespace chartest
