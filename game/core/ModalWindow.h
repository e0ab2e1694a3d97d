#pragma once
// What a modal window of the reward side and the messages does with the pointer, the pause flag
// and the click sound.
#include "engine/core/math.h"

namespace dw {
class Component;
}

namespace duskwell {

// Each frame while open: pointer free and visible, game paused.
void HoldModalOpen();
// When such a window goes: pause off; on devices other than "mobile" the pointer is locked and hidden.
void ReleaseModal();
// The click of a window button, at the window's position.
void PlayWindowClick(const dw::Component& window);
// Deactivates and destroys the component's scene object.
void RemoveWindow(dw::Component& window);

}  // namespace duskwell
