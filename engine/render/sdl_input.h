#pragma once
// SDL keyboard and game-controller events into dw::Input: keys by their physical position
// (scancode), pads by SDL's game-controller names, pads plugged in and out while the game runs.
// The window owns one; tests drive one without a window (SDL's virtual joysticks).
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace dw {

class SdlInput {
 public:
  // Opens the pads already plugged in (the game-controller subsystem must be up).
  SdlInput();
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // True when the event was a key or pad event (and fed).
  bool Handle(const SDL_Event& e);
  [[nodiscard]] int PadCount() const { return static_cast<int>(pads_.size()); }

 private:
  void Open(int deviceIndex);
  void Close(int instanceId);
  std::vector<_SDL_GameController*> pads_;
};

}  // namespace dw
