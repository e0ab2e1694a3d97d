#pragma once
// What the reward-side windows do with the pointer, the pause flag and the click sound.
#include "engine/core/math.h"

namespace dw {
class Component;
}

namespace duskwell {

// Each frame while open: pointer free and visible, game paused.
void HoldAdWindowOpen();
// When such a window goes: pause off; on devices other than "mobile" the pointer is locked and hidden.
void ReleaseAdWindow();
// The click of a window button, at the window's position.
void PlayAdClick(const dw::Component& window);
// Deactivates and destroys the component's scene object.
void RemoveWindow(dw::Component& window);

}  // namespace duskwell
