/*
 * Opens an SDL window with an OpenGL context and turns SDL's event queue into engine input, size
 * and pause notices. Window::Create builds the object and runs Init once; a failure there destroys
 * it again, so the destructor has to cope with a half-built state. PumpEvents first settles the
 * window's frame and the cursor mode, then drains the queue through Handle. The cached drawable
 * size, refreshed by UpdateSize, scales mouse and finger positions into pixels. The size and inset
 * arithmetic sits in free functions that make no SDL call, so it runs without a window.
 */
#include "engine/render/window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/sdl_input.h"

namespace dw {
namespace {

// SDL numbers left, middle and right as 1, 2 and 3, so right and middle change places here. Handle
// drops the -1 of further buttons.
int MouseButtonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

class SdlWindow final : public Window {
 public:
  // Also runs after a failed Init, hence a check per step. The order is the reverse of creation:
  // the context before its window, the pads before the controller subsystem, video last.
  ~SdlWindow() override {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    pads_.reset();
    if (padsInitialised_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool Init(const WindowOptions& o, std::string* error) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches arrive as touches only
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail(error, SDL_GetError());
    // Set as soon as the step succeeds, so that a later failure in Init still gives the subsystem
    // back.
    initialised_ = true;
    // Pads are welcome, not needed: a machine without joystick support still plays.
    padsInitialised_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsInitialised_) LogWarning("window: no gamepad support: {}", SDL_GetError());
    pads_ = std::make_unique<SdlInput>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // FitWindowSize divides by both sides, so neither may be 0.
    int width = std::max(o.width, 1), height = std::max(o.height, 1);
    SDL_Rect usable{};
    const bool fit = o.fitToDisplay && !o.fullscreen && !o.hidden && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
                     usable.w > 0 && usable.h > 0;
    // The frame's thickness is unknown before the window exists, so this first fit counts it as 0
    // and FitFrame corrects it later.
    if (fit) FitWindowSize(usable.w, usable.h, 0, 0, width, height);
    // Desktop GL is tried first, then ES; a fixed `api` skips the other pass. SDL reads the
    // attributes when it creates the window, so each pass sets them first and makes a window of
    // its own.
    for (bool es : {false, true}) {
      if ((es && o.api == GlApi::Desktop) || (!es && o.api == GlApi::Es)) continue;
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
      window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
      if (!window_) continue;
      context_ = SDL_GL_CreateContext(window_);
      if (context_) break;
      // This window was made for the profile that failed. Clearing the pointer keeps the
      // destructor from destroying it a second time.
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    if (!context_) return Fail(error, (std::string(o.api == GlApi::Es ? "no OpenGL ES 3.0 context: " : "") + SDL_GetError()).c_str());
    // A phone must not dim and lock in the middle of a night.
    SDL_DisableScreenSaver();
    if (fit) {
      fitUsable_ = usable;
      fitTries_ = kFitTries;
    }
    // The swap interval belongs to the current context, so this has to come before SetVsync.
    SDL_GL_MakeCurrent(window_, context_);
    fullscreen_ = o.fullscreen;
    SetVsync(o.vsync);
    SDL_GL_GetDrawableSize(window_, &width_, &height_);
    return true;
  }

  // The cursor goes before the queue, so that motion caused by a mode switch is flushed before
  // Handle can feed it. Once this returns false it stays false, as nothing resets quit_.
  bool PumpEvents() override {
    FitFrame();
    SyncCursor();
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
    return !quit_;
  }

  void Present() override { SDL_GL_SwapWindow(window_); }
  void MakeCurrent() override {
    SDL_GL_MakeCurrent(window_, context_);
    // Framebuffer 0 is the window's own; without this, drawing could still go to an offscreen
    // target left bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  bool Fullscreen() const override { return fullscreen_; }
  // fullscreen_ changes only when SDL made the switch, so after a failure ToggleFullscreen asks
  // for the same mode again.
  void SetFullscreen(bool on) override {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    else LogWarning("window: fullscreen switch failed: {}", SDL_GetError());
    UpdateSize();
  }
  bool SetVsync(bool on) override {
    // Adaptive vsync first where asked for; plain vsync otherwise.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return true;
    // Reached when adaptive vsync is not available or vsync is to go off: 1 waits for the
    // display's refresh, 0 does not wait.
    if (SDL_GL_SetSwapInterval(on ? 1 : 0) == 0) return true;
    LogWarning("window: vsync {} refused: {}", on ? "on" : "off", SDL_GetError());
    return false;
  }
  bool QuitRequested() const override { return quit_; }
  // An unknown display gives zero insets and a dpi of 0. Insets are worked out in fullscreen only,
  // because an ordinary window dragged past the usable area would report them too. The test of w
  // also guards the division that gives pixels per point.
  PlatformScreen Screen() const override {
    PlatformScreen out;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0) return out;
    SDL_Rect usable{};
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    if (fullscreen_ && SDL_GetDisplayUsableBounds(display, &usable) == 0 && w > 0)
      out = InsetsOutsideUsable(x, y, w, h, usable.x, usable.y, usable.w, usable.h, static_cast<float>(width_) / static_cast<float>(w));
    float ddpi = 0;
    if (SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0) out.dpi = ddpi;
    return out;
  }

 private:
  static bool Fail(std::string* error, const char* what) {
    if (error) *error = std::string("window: ") + what;
    return false;
  }

  // The frame is known only once the window manager has framed the window (never without one),
  // so this is tried on the first frames.
  static constexpr int kFitTries = 60;
  // Fits a second time, now with the real frame. A call that finds no borders uses up one try;
  // when the tries run out the window keeps its size.
  void FitFrame() {
    if (fitTries_ <= 0) return;
    --fitTries_;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 || top + bottom + left + right == 0) return;
    // One good reading ends the tries, so a size the user picks later is not overridden.
    fitTries_ = 0;
    const SDL_Rect usable = fitUsable_;
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int w0 = width, h0 = height;
    FitWindowSize(usable.w, usable.h, left + right, top + bottom, width, height);
    if (width == w0 && height == h0) return;
    SDL_SetWindowSize(window_, width, height);
    // The position is that of the drawing area, so the frame's left and top are added and the
    // space left over is halved. In a usable width of 1000 at x 0, with borders of 10 on each side
    // and a width of 960, x becomes 10 + 20 / 2 = 20.
    SDL_SetWindowPosition(window_, usable.x + left + (usable.w - left - right - width) / 2,
                          usable.y + top + (usable.h - top - bottom - height) / 2);
  }

  // One resize can arrive as both SIZE_CHANGED and RESIZED; the second finds the cached size
  // already up to date, so onResize runs once per change.
  void UpdateSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w == width_ && h == height_) return;
    width_ = w;
    height_ = h;
    if (onResize) onResize(w, h);
  }

  // Locked cursor = relative mouse mode (raw motion, pointer hidden and held in the window).
  void SyncCursor() {
    const bool locked = Input::CursorLocked();
    if (locked != relative_) {
      SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
      relative_ = locked;
      // The switch warps the pointer; that motion (and what queued before it) is not a look.
      SDL_PumpEvents();
      // A flush only reaches events already in SDL's own queue, which is why the pump comes first.
      SDL_FlushEvent(SDL_MOUSEMOTION);
    }
    // A locked cursor stays hidden whatever CursorVisible says.
    const bool visible = Input::CursorVisible() && !locked;
    if (visible != cursorShown_) {
      SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
      cursorShown_ = visible;
    }
  }

  // Losing focus and going to the background can both report one interruption; only a change of
  // state reaches onPause.
  void Pause(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (onPause) onPause(paused);
  }

  // Window points -> drawable pixels (they differ on high-density screens).
  Vec2 ToPixels(float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return {x * static_cast<float>(width_) / static_cast<float>(std::max(ww, 1)),
            y * static_cast<float>(height_) / static_cast<float>(std::max(wh, 1))};
  }

  void Handle(const SDL_Event& e) {
    // Pads see the event first, and one they take goes no further.
    if (pads_->Handle(e)) return;
    switch (e.type) {
      case SDL_QUIT: quit_ = true; break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Backs up the hints set in Init: a mouse event made from a touch would feed that touch
        // twice.
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        const int b = MouseButtonIndex(e.button.button);
        if (b >= 0) Input::FeedMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        // Screen pixels, y down, for both the position and the motion.
        const Vec2 scale = ToPixels(1, 1);
        // Motion is a difference, so it takes the bare scale of each axis. With 800 points shown
        // on 1600 pixels, an xrel of 3 becomes 6.
        Input::FeedMouseMove(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)),
                             {static_cast<float>(e.motion.xrel) * scale.x, static_cast<float>(e.motion.yrel) * scale.y});
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        // Finger coordinates are 0..1 of the window.
        Input::FeedTouch(static_cast<int>(e.tfinger.fingerId), phase,
                         {e.tfinger.x * static_cast<float>(width_), e.tfinger.y * static_cast<float>(height_)});
        break;
      }
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED: UpdateSize(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Pause(true); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: Pause(false); break;
          default: break;
        }
        break;
      case SDL_APP_WILLENTERBACKGROUND: Pause(true); break;
      case SDL_APP_DIDENTERFOREGROUND: Pause(false); break;
      case SDL_APP_TERMINATING: quit_ = true; break;
      default: break;
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  bool initialised_ = false;
  bool padsInitialised_ = false;
  std::unique_ptr<SdlInput> pads_;
  bool quit_ = false;
  bool fullscreen_ = false;
  // This and cursorShown_ hold what SDL was last told, not what Input wants; SyncCursor calls SDL
  // only where the two differ.
  bool relative_ = false;
  bool cursorShown_ = true;
  bool paused_ = false;
  int width_ = 0, height_ = 0;
  // Usable area as read in Init, kept because FitFrame places the window in it some frames later.
  SDL_Rect fitUsable_{};
  int fitTries_ = 0;
};

}  // namespace

// Each inset is how far the window reaches past one edge of the usable area: at least 0, at most
// the window's own size. A window of 1000 x 800 points at 0, 0 over a usable 1000 x 770 starting
// at y 30, with 2 pixels per point, gets a top of 60 and 0 elsewhere.
PlatformScreen InsetsOutsideUsable(int x, int y, int w, int h, int usableX, int usableY, int usableW, int usableH,
                                   float pixelsPerPoint) {
  auto px = [pixelsPerPoint](int points) { return static_cast<int>(std::lround(std::max(points, 0) * pixelsPerPoint)); };
  PlatformScreen s;
  s.left = std::min(px(usableX - x), px(w));
  s.top = std::min(px(usableY - y), px(h));
  s.right = std::min(px(x + w - (usableX + usableW)), px(w));
  s.bottom = std::min(px(y + h - (usableY + usableH)), px(h));
  return s;
}

// Only ever shrinks, by one scale for both sides. Asking 1280 x 720 of a usable 1000 x 580 with 40
// of title bar leaves 1000 x 540; the smaller of 0.78125 and 0.75 wins and gives 960 x 540.
void FitWindowSize(int usableW, int usableH, int frameW, int frameH, int& width, int& height) {
  const int roomW = std::max(1, usableW - frameW), roomH = std::max(1, usableH - frameH);
  if (width <= roomW && height <= roomH) return;
  const double scale = std::min(static_cast<double>(roomW) / width, static_cast<double>(roomH) / height);
  width = std::max(1, static_cast<int>(width * scale));
  height = std::max(1, static_cast<int>(height * scale));
}

std::string KeyNameFromSdl(const char* sdlName) {
  std::string name = sdlName ? sdlName : "";
  // std::tolower is undefined for negative values, which a plain char can hold for bytes above
  // 127.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string* error) {
  auto w = std::make_unique<SdlWindow>();
  if (!w->Init(options, error)) return nullptr;
  return w;
}

}  // namespace dw
