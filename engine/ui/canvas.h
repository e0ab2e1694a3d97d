#pragma once
// The root of a screen-space UI layer. Canvases draw in increasing sortingOrder (ties: creation
// order) and take the pointer in the reverse order. A Canvas under another Canvas is only a plain
// element of its parent's tree.
#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/ui/ui_fields.h"

namespace dw {

class Canvas : public Component {
 public:
  int sortingOrder = 0;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  // Scaler. referenceResolution [0, 0] keeps a constant pixel size (scaleFactor pixels per unit);
  // otherwise the canvas scales with the screen, matching its width (0), height (1) or a blend.
  Vec2 referenceResolution{0, 0};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;
  // Caps the physical size of a canvas unit (millimetres, 0 = no cap) on screens whose density is
  // known (UiSystem::SetScreenDpi): thumb controls on a tablet stay the size and place they have
  // on a phone instead of growing with the screen.
  float maxMillimetresPerUnit = 0;
  // Graphic raycaster: when false nothing on this canvas takes the pointer.
  bool blocksRaycasts = true;

  // Screen pixels per canvas unit for a screen size.
  [[nodiscard]] float ScaleFor(int screenW, int screenH) const;

  // Registers with the scene's UiSystem, which keeps the canvas list (no scene scans).
  void OnCreate() override;
  void OnDestroy() override;
};

// Multiplies the alpha of everything under it. blocksRaycasts false: the subtree lets the pointer
// through; interactable false: it still takes the pointer but no widget in it reacts.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace dw

namespace dw {

// Clips everything under it (drawing and the pointer) to its rect.
class RectMask2D : public Component {};

}  // namespace dw
