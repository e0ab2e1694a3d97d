#pragma once
// A key event as SDL delivers it: the key's place on the board (scancode) and the symbol its
// layout prints on it, which differ on layouts other than US.
#include <SDL.h>

namespace dwtest {

inline SDL_Event KeyEvent(SDL_Scancode scancode, SDL_Keycode printed, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = printed;
  return e;
}

}  // namespace dwtest
