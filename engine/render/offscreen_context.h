#pragma once
// A GL context with no window, for tests, benchmarks and screenshots in headless runs: EGL
// without a display server (Mesa's surfaceless platform, else a pbuffer), else a hidden SDL
// window. It renders into its own framebuffer of the given size, bound while it is current.
#include <memory>
#include <string>

namespace dw {

class OffscreenContext {
 public:
  virtual ~OffscreenContext() = default;
  // nullptr, with `error` saying why, when no GL 3.3 core or GLES 3.0 context can be made.
  static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error = nullptr);

  [[nodiscard]] virtual int Width() const = 0;
  [[nodiscard]] virtual int Height() const = 0;
  // Makes the context current and binds its framebuffer.
  virtual void MakeCurrent() = 0;
  // "egl-surfaceless", "egl-pbuffer" or "sdl-hidden".
  [[nodiscard]] virtual const char* Kind() const = 0;
};

}  // namespace dw
