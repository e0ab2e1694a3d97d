/*
 * Asks for a star rating and stores the outcome under kSaveKey. The window closes itself on
 * creation if _DontShow is set or an outcome is already stored.
 */
#include "game/ui/frontend/CanvasRate.h"

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/ui/frontend/FrontendServices.h"

namespace duskwell {

void CanvasRate::OnCreate() {
  if (_DontShow || SPlayerPrefs::GetInt(kSaveKey, 0) != 0) {
    _Close();
    return;
  }
  int usable = 0;
  // Only the first kStarCount entries count, and a shorter list is not read past its end.
  for (int i = 0; i < kStarCount && i < static_cast<int>(_Stars.size()); ++i) usable += _Stars[i] ? 1 : 0;
  if (usable < kStarCount)
    dw::LogError("object \"{}\" ({}): CanvasRate._Stars: expected {} star images, found {}", Object().Name(),
                 Object().TemplatePath(), kStarCount, usable);
  _IndexRate = 0;
  for (int i = 0; i < kStarCount; ++i) SetStarAlpha(i, kDimAlpha);
}

void CanvasRate::SetStarAlpha(int index, float alpha) {
  if (index < 0 || index >= static_cast<int>(_Stars.size())) return;
  if (dw::Image* star = _Stars[static_cast<size_t>(index)].Get()) star->color.a = alpha;
}

void CanvasRate::_Rate(int stars) {
  _IndexRate = stars;
  // With stars = 3, indexes 0 to 2 become opaque and the rest are dimmed.
  for (int i = 0; i < kStarCount; ++i) SetStarAlpha(i, i < stars ? 1.0f : kDimAlpha);
  PlayClickSound(*this);
}

// Ratings 4 and 5 open the store page; any other value, including 0 when no star was picked, is
// only stored as low.
void CanvasRate::_ButtonRate() {
  if (_IndexRate == 4 || _IndexRate == 5) {
    FrontendServices::OpenURL(FrontendServices::StorePageUrl());
    SPlayerPrefs::SetInt(kSaveKey, kRatedHigh);
  } else {
    SPlayerPrefs::SetInt(kSaveKey, kRatedLow);
  }
  PlayClickSound(*this);
  _Close();
}

void CanvasRate::_ButtonLater() {
  // Nothing is saved here, so postponing is not recorded as a rating.
  _DontShow = true;
  _Close();
  PlayClickSound(*this);
}

void CanvasRate::_Close() {
  Object().SetActive(false);
  GetScene().Destroy(&Object());
}

}  // namespace duskwell
