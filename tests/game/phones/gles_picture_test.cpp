// The renderer in an OpenGL ES 3.0 context draws what the desktop GL 3.3 path draws: a night
// corridor (lit world, fog, skinned characters) and a menu screen (text, images), each rendered
// from one game state in both contexts and compared pixel by pixel. Pictures go to the temp folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/autoplay/autoplay.h"
#include "engine/audio/audio_device.h"
#include "engine/object/scene.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "engine/ui/ui_system.h"
#include "game/flow/hotel/HotelZones.h"
#include "game/hotel/hotel_run.h"

namespace {

constexpr int kPictureW = 480, kPictureH = 270;

struct Picture {
  dw::Image2D image;
  std::string error;  // empty when drawn
};

Picture Draw(dw::Scene& scene, dw::GlApi api, const std::string& png) {
  Picture out;
  auto context = dw::OffscreenContext::Create(kPictureW, kPictureH, &out.error, api);
  if (!context) return out;
  context->MakeCurrent();
  auto renderer = dw::CreateGlRenderer();
  if (!renderer) {
    out.error = "renderer did not start";
    return out;
  }
  dw::DrawList2D ui;
  scene.System<dw::UiSystem>().BuildDrawList(kPictureW, kPictureH, ui);
  renderer->RenderFrame(scene, ui, kPictureW, kPictureH);
  if (!renderer->ReadFrame(out.image)) out.error = "frame not readable";
  renderer->SavePng((std::filesystem::temp_directory_path() / png).string());
  std::printf("picture: %s\n", (std::filesystem::temp_directory_path() / png).c_str());
  return out;
}

struct Difference {
  double mean = 0;        // mean absolute channel difference
  double farShare = 0;    // share of pixels with a channel off by more than 24
};

Difference Compare(const dw::Image2D& a, const dw::Image2D& b) {
  Difference d;
  const size_t pixels = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
  size_t far = 0;
  double sum = 0;
  for (size_t i = 0; i < pixels; ++i) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) {
      const int diff = std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c]));
      sum += diff;
      worst = std::max(worst, diff);
    }
    far += worst > 24;
  }
  d.mean = sum / double(pixels * 3);
  d.farShare = double(far) / double(pixels);
  return d;
}

// Plays from `start` (the bot drives it when asked) until `done` says the picture is ready,
// then draws the live scene with desktop GL and with OpenGL ES and compares.
void ExpectSamePictures(const std::string& name, const std::string& start, bool bot,
                        const std::function<bool(dw::Scene&, int framesInScene)>& done) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-gles-" + name);
  std::filesystem::remove_all(save);
  duskwell::test::ResetForRun(save.string());
  dw::PlatformOptions platform;
  auto hooks = dw::PlatformHooks::Create(platform);
  ASSERT_TRUE(hooks);
  dw::LoopOptions loop;
  loop.startScene = start;
  loop.maxSeconds = 240;
  dw::AudioDevice::Init(true);
  dw::FrameLoop frameLoop(loop);
  frameLoop.SetHooks(hooks.get());
  std::string sceneName;
  int frames = 0;
  bool ready = false;
  auto stop = [&](dw::FrameLoop& l) {
    dw::Scene* scene = l.ActiveScene();
    if (!scene) return;
    if (scene->Name() != sceneName) {
      sceneName = scene->Name();
      frames = 0;
    }
    if (done(*scene, ++frames)) {
      ready = true;
      l.RequestQuit();
    }
  };
  std::shared_ptr<duskwell::AutoplayBot> keep;
  if (bot) keep = duskwell::InstallAutoplay(frameLoop, {.mode = 1}, stop);
  else frameLoop.SetBeforeFrame(stop);
  frameLoop.Run();
  dw::AudioDevice::Shutdown();
  ASSERT_TRUE(ready) << name << ": never reached (last scene " << sceneName << ")";
  dw::Scene& scene = *frameLoop.ActiveScene();

  const Picture desktop = Draw(scene, dw::GlApi::Desktop, "duskwell_gl_" + name + ".png");
  if (!desktop.error.empty()) GTEST_SKIP() << "no desktop GL 3.3 context: " << desktop.error;
  const Picture es = Draw(scene, dw::GlApi::Es, "duskwell_gles_" + name + ".png");
  if (!es.error.empty()) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << es.error;
  ASSERT_EQ(es.image.width, desktop.image.width);
  ASSERT_EQ(es.image.height, desktop.image.height);
  const Difference d = Compare(desktop.image, es.image);
  std::printf("%s: mean difference %.3f, %.3f%% of pixels off by more than 24\n", name.c_str(), d.mean, d.farShare * 100);
  EXPECT_LT(d.mean, 1.5) << name;
  EXPECT_LT(d.farShare, 0.005) << name;
  std::filesystem::remove_all(save);
}

TEST(GlesPicture, NightCorridorMatchesDesktopGl) {
  // Two seconds after the night began (the bot walked into the start zone).
  int nightFrames = 0;
  ExpectSamePictures("night", "Lobby", true, [&nightFrames](dw::Scene& scene, int) {
    auto* start = scene.Name() == "Game" ? scene.FindObjectOfType<duskwell::DuskwellStartGame>() : nullptr;
    return start && start->_State == 1 && ++nightFrames >= 120;
  });
}

TEST(GlesPicture, MenuScreenMatchesDesktopGl) {
  ExpectSamePictures("menu", "Main", false, [](dw::Scene& scene, int frames) { return scene.Name() == "Main" && frames >= 60; });
}

}  // namespace
