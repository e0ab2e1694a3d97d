/*
 * Works out how many pixels a canvas unit takes and keeps the canvas on its scene's UiSystem list
 * from creation to destruction.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object/scene.h"
#include "engine/ui/ui_system.h"

namespace dw {

float Canvas::ScaleFor(int screenW, int screenH) const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenW <= 0 || screenH <= 0)
    return scaleFactor > 0 ? scaleFactor : 1.0f;
  // Blend in log space so that a 2x wider and 2x lower screen with match 0.5 keeps scale 1.
  const float logW = std::log2(static_cast<float>(screenW) / referenceResolution.x);
  const float logH = std::log2(static_cast<float>(screenH) / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float scale = std::exp2(logW + (logH - logW) * match);
  const float dpi = UiSystem::ScreenDpi();
  if (maxMillimetresPerUnit <= 0 || dpi <= 0) return scale;
  // dpi / 25.4 is pixels per millimetre: at 254 dpi and 0.5 mm per unit the cap is 5 pixels per
  // unit, and a scale of 6 is cut to 5.
  return std::min(scale, maxMillimetresPerUnit * dpi / 25.4f);
}

void Canvas::OnCreate() { GetScene().System<UiSystem>().AddCanvas(*this); }

void Canvas::OnDestroy() { GetScene().System<UiSystem>().RemoveCanvas(*this); }

}  // namespace dw
