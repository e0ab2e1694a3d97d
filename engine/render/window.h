#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (OpenGL ES 3.0 where that is all there
// is). Its event pump feeds dw::Input and reports quit, resize and focus changes.
#include <functional>
#include <memory>
#include <string>

#include "engine/render/gl_api.h"

namespace dw {

struct WindowOptions {
  std::string title = "Duskwell";
  int width = 1280;   // pixels (ignored when fullscreen)
  int height = 720;
  bool fullscreen = false;  // desktop-sized borderless
  bool vsync = true;
  bool resizable = true;
  bool hidden = false;      // never shown (a fallback GL context)
  GlApi api = GlApi::Any;
  // Shrink (keeping the shape) so the window and its title bar fit the display's usable area:
  // the default size must not run under a panel on a screen of the same size.
  bool fitToDisplay = true;
};

// What the platform says about the screen under the window: the edges of the window that lie
// outside the display's usable area (system bars over a fullscreen window; SDL 2 knows no
// notches, so those come from --safe-area), in drawable pixels, and the display's density.
struct PlatformScreen {
  int left = 0, top = 0, right = 0, bottom = 0;
  float dpi = 0;  // diagonal dots per inch, 0 when the platform does not say
};

class Window {
 public:
  virtual ~Window() = default;
  // nullptr, with `error` saying why, when SDL or the GL context fails.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error = nullptr);

  // Feeds this frame's events into Input. Returns false once the user asked to quit.
  virtual bool PumpEvents() = 0;
  // Shows the frame drawn since the last call.
  virtual void Present() = 0;
  virtual void MakeCurrent() = 0;

  // Drawable size in pixels (what the renderer draws into).
  [[nodiscard]] virtual int Width() const = 0;
  [[nodiscard]] virtual int Height() const = 0;
  [[nodiscard]] virtual bool Fullscreen() const = 0;
  virtual void SetFullscreen(bool on) = 0;
  void ToggleFullscreen() { SetFullscreen(!Fullscreen()); }
  // False when the driver refuses (the setting is kept for the next window).
  virtual bool SetVsync(bool on) = 0;
  [[nodiscard]] virtual bool QuitRequested() const = 0;
  [[nodiscard]] virtual PlatformScreen Screen() const = 0;

  // Focus lost (true) and regained (false), also the mobile background/foreground events.
  std::function<void(bool paused)> onPause;
  std::function<void(int width, int height)> onResize;
};

// The window size that fits `usableW` x `usableH` (the display minus panels) with room for the
// window manager's frame, keeping the asked shape; the asked size when it fits. Exposed for tests.
void FitWindowSize(int usableW, int usableH, int frameW, int frameH, int& width, int& height);

// The parts of a window (`x`, `y`, `w`, `h` in points) outside the display's usable area,
// multiplied by `pixelsPerPoint`; none where the window lies inside it. Exposed for tests.
PlatformScreen InsetsOutsideUsable(int x, int y, int w, int h, int usableX, int usableY, int usableW, int usableH,
                                   float pixelsPerPoint);

// Input name of an SDL scancode name: lower case ("Left Shift" -> "left shift"). Exposed for tests.
std::string KeyNameFromSdl(const char* sdlName);

}  // namespace dw
