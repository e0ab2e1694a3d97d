/*
 * Makes a GL context that needs no visible window and gives it a framebuffer of its own to draw
 * into. OffscreenContext::Create tries EGL surfaceless, EGL pbuffer and a hidden SDL window in
 * that order, each with a fresh object whose Init either leaves its context current or returns
 * false with a reason. Both context classes settle the GL flavour through UsableVersion and own a
 * TargetFramebuffer, whose calls act on whichever context is current. Their destructors therefore
 * make the context current before releasing it.
 */
#include "engine/render/offscreen_context.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>

#include <SDL.h>

namespace dw {
namespace {

// Colour + depth framebuffer of the requested size; the context's own surface (if any) is unused.
class TargetFramebuffer {
 public:
  // Leaves the framebuffer bound and the viewport covering it. After a false return the names made
  // so far stay set, so the owner's destructor can still delete them through Release.
  bool Create(int w, int h, std::string* error) {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A refused storage call leaves its renderbuffer without size, which makes the framebuffer
    // incomplete, so this one test covers both allocations too.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      if (error) *error = "offscreen framebuffer incomplete";
      return false;
    }
    glViewport(0, 0, w, h);
    return true;
  }
  void Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (color_) glDeleteRenderbuffers(1, &color_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = color_ = depth_ = 0;
  }
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
};

// True when the current context is of the asked flavour and recent enough.
bool UsableVersion(GlApi api) {
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!v) return false;
  // An ES version string carries this text and a desktop one does not.
  const bool es = std::string_view(v).find("OpenGL ES") != std::string_view::npos;
  if ((api == GlApi::Es && !es) || (api == GlApi::Desktop && es)) return false;
  const int version = epoxy_gl_version();  // 33 for 3.3
  // Desktop 3.2 reads as 32 and is refused, while ES 3.0 reads as 30 and passes.
  return es ? version >= 30 : version >= 33;
}

const char* ApiMissing(GlApi api) {
  switch (api) {
    case GlApi::Desktop: return "no GL 3.3 core context";
    case GlApi::Es: return "no OpenGL ES 3.0 context";
    default: return "no GL 3.3 core or GLES 3.0 context";
  }
}

// Init sets display_, surface_ and context_ as it gets to them, and the destructor tests each one,
// so an object whose Init stopped half-way still frees what it holds.
class EglContext final : public OffscreenContext {
 public:
  ~EglContext() override {
    if (context_ != EGL_NO_CONTEXT) {
      eglMakeCurrent(display_, surface_, surface_, context_);
      target_.Release();
      // A context that is still current is only marked for deletion by eglDestroyContext, so it is
      // let go first.
      eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
      eglDestroyContext(display_, context_);
    }
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
#if !defined(__SANITIZE_ADDRESS__)
    // Under the address sanitizer the driver stays loaded, so its one-time allocations can be
    // named (and suppressed, tools/lsan.supp) in the leak report at exit.
    if (display_ != EGL_NO_DISPLAY) eglTerminate(display_);
#endif
  }

  bool Init(bool surfaceless, int w, int h, GlApi api, std::string* error) {
    width_ = w;
    height_ = h;
    kind_ = surfaceless ? "egl-surfaceless" : "egl-pbuffer";
    if (surfaceless) {
      const char* ext = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
      if (!ext || std::string_view(ext).find("EGL_MESA_platform_surfaceless") == std::string_view::npos) return Fail(error, "no EGL_MESA_platform_surfaceless");
      display_ = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    } else {
      display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    }
    if (display_ == EGL_NO_DISPLAY) return Fail(error, "no EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display_, &major, &minor)) {
      // Cleared so that the destructor does not terminate a display that was not initialised.
      display_ = EGL_NO_DISPLAY;
      return Fail(error, "eglInitialize failed");
    }
    // Desktop GL 3.3 core first, then GLES 3.0.
    for (int attempt = 0; attempt < 2 && context_ == EGL_NO_CONTEXT; ++attempt) {
      const bool es = attempt == 1;
      if ((es && api == GlApi::Desktop) || (!es && api == GlApi::Es)) continue;
      if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) continue;
      EGLConfig config = nullptr;
      // Surfaceless keeps config null, which becomes EGL_NO_CONFIG_KHR below, as there is no
      // surface for the context to match.
      if (!surfaceless) {
        const EGLint attrs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_NONE};
        EGLint n = 0;
        if (!eglChooseConfig(display_, attrs, &config, 1, &n) || n == 0) continue;
        if (surface_ == EGL_NO_SURFACE) {
          // One pixel is enough: the pbuffer only lets the context be made current, and drawing
          // goes to target_.
          const EGLint pb[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
          surface_ = eglCreatePbufferSurface(display_, config, pb);
          if (surface_ == EGL_NO_SURFACE) continue;
        }
      }
      const EGLint gl33[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3, EGL_CONTEXT_OPENGL_PROFILE_MASK,
                             EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
      const EGLint es30[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
      context_ = eglCreateContext(display_, config ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es ? es30 : gl33);
      // A context counts only once it is current and its version passes. Otherwise it is undone
      // and context_ reset, so the loop can go on to GLES and the check after it sees the failure.
      if (context_ != EGL_NO_CONTEXT && (!eglMakeCurrent(display_, surface_, surface_, context_) || !UsableVersion(api))) {
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display_, context_);
        context_ = EGL_NO_CONTEXT;
      }
    }
    if (context_ == EGL_NO_CONTEXT) return Fail(error, ApiMissing(api));
    return target_.Create(w, h, error);
  }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MakeCurrent() override {
    eglMakeCurrent(display_, surface_, surface_, context_);
    // The framebuffer binding belongs to the context and may have been changed since, so it is set
    // again.
    target_.Bind();
  }
  const char* Kind() const override { return kind_; }

 private:
  static bool Fail(std::string* error, const char* what) {
    if (error) *error = what;
    return false;
  }
  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLSurface surface_ = EGL_NO_SURFACE;
  EGLContext context_ = EGL_NO_CONTEXT;
  TargetFramebuffer target_;
  int width_ = 0, height_ = 0;
  const char* kind_ = "";
};

// Last resort where EGL cannot work without a display: a hidden SDL window's context.
class HiddenWindowContext final : public OffscreenContext {
 public:
  ~HiddenWindowContext() override {
    if (context_) {
      SDL_GL_MakeCurrent(window_, context_);
      target_.Release();
      SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    // SDL counts subsystem users, so only an Init that succeeded may be paired with a quit.
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  bool Init(int w, int h, GlApi api, std::string* error) {
    width_ = w;
    height_ = h;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Fail(error, SDL_GetError());
    initialised_ = true;
    for (bool es : {false, true}) {
      if ((es && api == GlApi::Desktop) || (!es && api == GlApi::Es)) continue;
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
      if (!window_) window_ = SDL_CreateWindow("offscreen", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
      if (!window_) return Fail(error, SDL_GetError());
      context_ = SDL_GL_CreateContext(window_);
      if (context_ && UsableVersion(api)) break;
      // A context of the wrong flavour or version is dropped and nulled, so that after the loop a
      // set context_ means a usable one.
      if (context_) SDL_GL_DeleteContext(context_);
      context_ = nullptr;
    }
    if (!context_) return Fail(error, ApiMissing(api));
    return target_.Create(w, h, error);
  }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void MakeCurrent() override {
    SDL_GL_MakeCurrent(window_, context_);
    target_.Bind();
  }
  const char* Kind() const override { return "sdl-hidden"; }

 private:
  static bool Fail(std::string* error, const char* what) {
    if (error) *error = what;
    return false;
  }
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool initialised_ = false;
  TargetFramebuffer target_;
  int width_ = 0, height_ = 0;
};

}  // namespace

// On failure `error` gets the reason of each route in one line, such as "surfaceless: no
// EGL_MESA_platform_surfaceless; pbuffer: no EGL display; hidden window: " and then that route's
// own reason. On success it is left alone.
std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height, std::string* error, GlApi api) {
  // 0 becomes 1 and 10000 becomes 8192, and Width and Height report the clamped size.
  width = std::clamp(width, 1, 8192);
  height = std::clamp(height, 1, 8192);
  std::string reasons;
  for (bool surfaceless : {true, false}) {
    auto egl = std::make_unique<EglContext>();
    std::string e;
    if (egl->Init(surfaceless, width, height, api, &e)) return egl;
    reasons += std::string(surfaceless ? "surfaceless: " : "pbuffer: ") + e + "; ";
  }
  auto sdl = std::make_unique<HiddenWindowContext>();
  std::string e;
  if (sdl->Init(width, height, api, &e)) return sdl;
  if (error) *error = reasons + "hidden window: " + e;
  return nullptr;
}

}  // namespace dw
