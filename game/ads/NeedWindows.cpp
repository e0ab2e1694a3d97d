/*
 * Runs the water and food windows: the buttons stay hidden at first, then a press closes the
 * window or opens the reward window for the need that the subclass names.
 */
#include "game/ads/NeedWindows.h"

#include "engine/object/scene.h"
#include "engine/ui/button.h"
#include "game/ads/ADSOsko.h"
#include "game/core/ModalWindow.h"
#include "game/ads/CanvasReward.h"
#include "game/core/localisation/Translate.h"

namespace duskwell {

void NeedWindow::OnCreate() {
  Slot() = this;
  ShowButtons(false);
  StartSequence(ShowButtonsLater());
}

dw::Sequence NeedWindow::ShowButtonsLater() {
  co_await dw::Wait(kButtonsAfter);
  ShowButtons(true);
}

void NeedWindow::ShowButtons(bool on) {
  // Kept apart from the buttons, so the press handlers can refuse an early call even when a button
  // handle is empty.
  _buttonsShown = on;
  for (const auto* button : {&_ButtonClose, &_ButtonAds})
    if (dw::Button* b = button->Get()) b->Object().SetActive(on);
}

void NeedWindow::Update() { HoldModalOpen(); }

void NeedWindow::OnDestroy() {
  if (Slot().Get() == this) Slot().Reset();
  ReleaseModal();
}

void NeedWindow::_showAds() {
  if (!_buttonsShown) return;  // a press in the first 2 s (key or stray event) does nothing
  PlayWindowClick(*this);
  // Both statics must be set before OpenRewardWindow, whose new window reads the text at creation.
  ADSOsko::RewardNumber = RewardNumber();
  ADSOsko::RewardDesc = TranslateTex::Text(RewardTextId());
  OpenRewardWindow(GetScene(), _messageReward, &Object());
}

void NeedWindow::_Close() {
  if (!_buttonsShown) return;
  PlayWindowClick(*this);
  RemoveWindow(*this);
}

}  // namespace duskwell
