/*
 * Turns SDL key and controller events into named calls on Input. pads_ owns the opened
 * controllers: the constructor fills it with those present, Open and Close keep it in step with
 * plug events, and the destructor closes the rest. Handle sorts each event and returns false for
 * kinds it does not take.
 */
#include "engine/render/sdl_input.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/window.h"

namespace dw {

SdlInput::SdlInput() {
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

SdlInput::~SdlInput() {
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
}

void SdlInput::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // Device indices shift as pads come and go, while an instance id stays with one connection, so
  // duplicates are found by id.
  const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* pad : pads_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id) return;  // seen at start-up
  SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
  if (!pad) {
    LogWarning("gamepad {}: cannot open: {}", deviceIndex, SDL_GetError());
    return;
  }
  LogInfo("gamepad connected: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "(unnamed)");
  pads_.push_back(pad);
}

void SdlInput::Close(int instanceId) {
  auto it = std::find_if(pads_.begin(), pads_.end(), [&](SDL_GameController* pad) {
    return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == instanceId;
  });
  if (it == pads_.end()) return;
  SDL_GameControllerClose(*it);
  pads_.erase(it);
  LogInfo("gamepad disconnected");
  // A button held on the pad that left would stay down for ever.
  if (pads_.empty()) Input::ReleasePad();
}

bool SdlInput::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Key repeats are consumed without being fed, so Input sees one press per hold.
      if (e.key.repeat) return true;
      const std::string name = KeyNameFromSdl(SDL_GetScancodeName(e.key.keysym.scancode));
      if (!name.empty()) Input::FeedKey(name, e.type == SDL_KEYDOWN);
      return true;
    }
    case SDL_CONTROLLERDEVICEADDED: Open(e.cdevice.which); return true;
    // `which` is an instance id here, but a device index in the added event above.
    case SDL_CONTROLLERDEVICEREMOVED: Close(e.cdevice.which); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const char* name = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(e.cbutton.button));
      if (name) Input::FeedPadButton(name, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const char* name = SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(e.caxis.axis));
      // -32768 / 32767 falls just below -1, so it is clamped; 32767 gives exactly 1.
      if (name) Input::FeedPadAxis(name, std::max(-1.0f, static_cast<float>(e.caxis.value) / 32767.0f));
      return true;
    }
    default: return false;
  }
}

}  // namespace dw
