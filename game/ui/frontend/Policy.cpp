/*
 * Asks for the advertising choice once and then leads on to the scene "Main". Start looks for a
 * saved answer and requests the scene change at once if it finds one; otherwise a yes or no click
 * passes its number to Answer, which stores it and requests the same change.
 */
#include "game/ui/frontend/Policy.h"

#include "engine/object/scene_object.h"
#include "game/core/Personal.h"
#include "game/core/SceneChange.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/ui/frontend/FrontendServices.h"

namespace duskwell {

void Policy::Start() {
  if (auto* panel = _PanelAndroid.Get()) panel->SetActive(false);
  if (auto* panel = _PanelWebGL.Get()) panel->SetActive(false);
  FrontendServices::screenNeverSleeps = true;
  if (auto* panel = _PanelAndroid.Get()) panel->SetActive(true);

  _Policy = SPlayerPrefs::GetInt(kSaveKey, -1);
  // Both 0 and 1 count as answers; only -1, also the default for an absent key, keeps the question
  // open.
  if (_Policy != -1) StartSceneChange(*this, "Main");

  // Always English: the answer concerns the advertising provider's terms.
  const std::string product = "\"" + FrontendServices::productName + "\"";
  if (auto* t = _Title.Get()) t->SetText("Data protection in the game " + product);
  if (auto* t = _Desc.Get()) t->SetText("Can we continue to use your data to tailor ads for you?");
  if (auto* t = _Link.Get())
    t->SetText("Link to detailed information about data collection and information storage in the game " + product);
}

void Policy::Answer(int value) {
  _Policy = value;
  SPlayerPrefs::SetInt(kSaveKey, value);
  StartSceneChange(*this, "Main");
}

void Policy::_ClickYes() { Answer(0); }
void Policy::_ClickNo() { Answer(1); }
void Policy::_LinkToWeb() { FrontendServices::OpenURL(Personal::_linkPolicy); }

}  // namespace duskwell
