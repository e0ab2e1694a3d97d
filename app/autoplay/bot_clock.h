#pragma once
// The game clock the bot times its presses and waits by.
#include "engine/core/time.h"

namespace duskwell::autoplay {

inline float Now() { return dw::Time::time; }

}  // namespace duskwell::autoplay
