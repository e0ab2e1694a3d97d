/*
 * Edits the player's settings in place and opens the window that does so. The sensitivity and view
 * handlers write straight to StaticS and refresh their own label or tick, while _SaveData runs on
 * closing or on leaving for the main menu. SetupIco holds a handle to the window it opened, which
 * keeps a second one from being stacked on top.
 */
#include "game/ui/windows/CanvasSetup.h"

#include "game/core/GameActions.h"

#include <charconv>
#include <cmath>

#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/ui/text.h"
#include "game/core/EventManager.h"
#include "game/core/SceneChange.h"
#include "game/core/StaticS.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/player/OpenWindows.h"
#include "game/ui/windows/CanvasBindings.h"
#include "game/ui/windows/WindowCursor.h"

namespace duskwell {

// Rounding after every step keeps float error from building up: 1.1 + 0.1 comes back as 1.2.
float RoundSensitivity(float value) {
  // Float arithmetic on purpose: 0.15f × 10 is exactly 1.5f, a half that goes to 2 → 0.2.
  const float tenths = value * 10.0f;
  return static_cast<float>(std::nearbyint(tenths)) / 10.0f;  // default rounding: halves to even
}

std::string SensitivityText(float value) {
  // 32 characters hold the shortest form of any float; to_string is just a fallback.
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

void CanvasSetup::OnCreate() {
  ShowSensitivity();
  if (dw::SceneObject* check = _Check.Get()) check->SetActive(StaticS::_Setup_FPS_view != 0);
  if (_hideFirstPersonView)
    if (dw::SceneObject* row = _FirstPersonView.Get()) row->SetActive(false);
  OpenWindows::Opened(*this);
}

void CanvasSetup::Update() {
  HoldWindowOpen();
  if (OpenWindows::CloseKeyUp(*this, actions::kSettings)) _Close();
}

void CanvasSetup::OnDestroy() { OpenWindows::Closed(*this); }

void CanvasSetup::ShowSensitivity() {
  if (dw::Text* text = _SensValue.Get()) text->SetText(SensitivityText(StaticS::_Setup_Sensitivity));
}

void CanvasSetup::_SensMinus() {
  PlayClick(GetTransform().Position());
  float value = StaticS::_Setup_Sensitivity - kSensitivityStep;
  // Clamped before rounding: from 0.1 a step down gives 0, which is lifted back to 0.1.
  if (value < kSensitivityMin) value = kSensitivityMin;
  StaticS::_Setup_Sensitivity = RoundSensitivity(value);
  ShowSensitivity();
}

void CanvasSetup::_SensPlus() {
  PlayClick(GetTransform().Position());
  StaticS::_Setup_Sensitivity = RoundSensitivity(StaticS::_Setup_Sensitivity + kSensitivityStep);
  ShowSensitivity();
}

void CanvasSetup::_ChangeView() {
  PlayClick(GetTransform().Position());
  // Any non-zero value turns to 0, so the setting is 0 or 1 after a click.
  StaticS::_Setup_FPS_view = StaticS::_Setup_FPS_view == 0 ? 1 : 0;
  if (dw::SceneObject* check = _Check.Get()) check->SetActive(StaticS::_Setup_FPS_view == 1);
}

void CanvasSetup::_MainMenu() {
  PlayClick(GetTransform().Position());
  // Saved before the scene change starts, as this path does not go through _Close.
  LoadSaveClass::_SaveData();
  StartSceneChange(*this, "Main");
}

void CanvasSetup::_Controls() {
  PlayClick(GetTransform().Position());
  dw::Instantiate(dw::Resources::Load<dw::Template>(CanvasBindings::kTemplate), GetScene());
}

void CanvasSetup::_Close() {
  if (Object().Destroying()) return;
  // OnDestroy calls Closed again later, so Closed has to accept a second call for the same window.
  OpenWindows::Closed(*this);
  PlayClick(GetTransform().Position());
  StaticS::_GamePause = false;
  RelockCursor(true);
  LoadSaveClass::_SaveData();
  Object().SetActive(false);
  GetScene().Destroy(&Object());
  EventManager::TriggerEvent("changeMySkin");
}

void SetupIco::Update() {
  if (OpenWindows::OpenKeyUp(actions::kSettings) || OpenWindows::OpenKeyUp(actions::kBack)) {
    // A key opens the window without the mouse, so the cursor has to be shown here; _CLick itself
    // does not do it.
    ShowCursorForWindow();
    _CLick();
  }
}

void SetupIco::_CLick() {
  if (_Setup) return;
  // Straight from the resources, not the scene pool.
  _Setup = dw::Instantiate(dw::Resources::Load<dw::Template>("UI/CanvasSetup"), GetScene());
  PlayClick(GetTransform().Position());
}

}  // namespace duskwell
