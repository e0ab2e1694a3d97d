#pragma once
// A GL context with no window, for tests, benchmarks and screenshots in headless runs: EGL
// without a display server (Mesa's surfaceless platform, else a pbuffer), else a hidden SDL
// window. It renders into its own framebuffer of the given size, bound while it is current.
#include <memory>
#include <string>

#include "engine/render/gl_api.h"

namespace dw {

class OffscreenContext {
 public:
  virtual ~OffscreenContext() = default;
  // nullptr, with `error` saying why, when no context of the asked flavour can be made.
  static std::unique_ptr<OffscreenContext> Create(int width, int height, std::string* error = nullptr,
                                                  GlApi api = GlApi::Any);

  [[nodiscard]] virtual int Width() const = 0;
  [[nodiscard]] virtual int Height() const = 0;
  // Makes the context current and binds its framebuffer.
  virtual void MakeCurrent() = 0;
  // "egl-surfaceless", "egl-pbuffer" or "sdl-hidden".
  [[nodiscard]] virtual const char* Kind() const = 0;
};

}  // namespace dw
