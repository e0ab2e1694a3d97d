#pragma once
// What a run adds to the frame loop beyond the scene: the window and its events (or none when
// headless), the UI's pointer handling, taps on the world, rendering and the final screenshot.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/render/draw_list_2d.h"
#include "engine/render/gl_api.h"
#include "engine/runtime/frame_loop.h"

namespace dw {

class Window;
class Renderer;
class OffscreenContext;

struct PlatformOptions {
  bool headless = true;
  int width = 1280;  // window size, or the virtual screen of a headless run [pixels]
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  int frameRateCap = 0;  // frames per second at most (0 = no cap of our own)
  GlApi api = GlApi::Any;  // --gles asks for OpenGL ES 3.0, windowed and offscreen
  std::string screenshot;  // PNG of the last frame, written when the run ends ("" = none)
  // Take the UI's safe area and screen density from the window's display (and again whenever
  // the window changes size); off where the command line gave them.
  bool safeAreaFromPlatform = false;
  bool dpiFromPlatform = false;
};

// The action that toggles fullscreen (Alt+Enter does too, whatever it is bound to).
inline constexpr const char* kFullscreenAction = "fullscreen";

class PlatformHooks final : public FrameHooks {
 public:
  // nullptr (logged) when a window was asked for and cannot be made.
  static std::unique_ptr<PlatformHooks> Create(const PlatformOptions& options);
  ~PlatformHooks() override;

  bool PumpEvents() override;
  void ProcessInput(Scene& scene) override;
  void Render(Scene& scene) override;
  float FrameSeconds(float fixedFrame) override;
  // Draws the final frame offscreen when headless, then writes the screenshot if one was asked.
  bool WriteScreenshot(Scene* scene);

  // The player switched fullscreen on or off (the settings file keeps it).
  std::function<void(bool fullscreen)> onFullscreenChanged;
  // The frame time budget of `targetFrameRate` and `cap` (either 0 = none): the lower rate wins.
  [[nodiscard]] static double FrameBudgetSeconds(int targetFrameRate, int cap);

  [[nodiscard]] int ScreenWidth() const;
  [[nodiscard]] int ScreenHeight() const;

  // Tells whether a pointer press this frame landed on the world (no UI took it) and sends the
  // tap to the collider under it. Public for tests.
  static void DeliverWorldTaps(Scene& scene, int screenW, int screenH);
  // Focus lost or the app sent to the background (true), and back (false): every component of the
  // active scene hears it through OnApplicationPause. The window calls it; public for tests.
  static void DeliverApplicationPause(bool paused);

 private:
  bool StartOffscreen();  // an offscreen GL context and renderer; false (logged) when none
  void ReadPlatformScreen();
  explicit PlatformHooks(const PlatformOptions& options);
  PlatformOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<OffscreenContext> offscreen_;
  bool offscreenTried_ = false;
  std::unique_ptr<Renderer> renderer_;
  DrawList2D ui_;
  std::chrono::steady_clock::time_point last_;
  bool started_ = false;
  int screenReadW_ = 0, screenReadH_ = 0;  // the window size ReadPlatformScreen last saw
};

}  // namespace dw
