#pragma once
// What every modal window does with the pointer and the pause flag.
#include "engine/core/math.h"

namespace duskwell {

// Each frame while a modal window is open: pointer free and visible, game paused.
void HoldWindowOpen();
// Pointer free and visible (scenes that are all menu).
void FreeCursor();
// When a modal window closes: on devices other than "mobile" the pointer is locked and hidden;
// with `endShowAlways` the controls layer may lock it again on clicks.
void RelockCursor(bool endShowAlways = false);
// The controls layer keeps the pointer free until a window ends it (menu-like scenes).
void KeepCursorShown();
// The O / Escape path: the controls layer frees the pointer and keeps it free.
void ShowCursorForWindow();
// The button click at a window's position.
void PlayClick(const dw::Vec3& position);

}  // namespace duskwell
