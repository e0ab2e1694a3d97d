/*
 * Plays a staged dialogue as timed sequences that are all started in one call and then wait out
 * their own delays. The start takes control and view from the player; the end sequence hands them
 * back and switches the object off. The ids of the started sequences gather in pending_, so a
 * death can stop those still waiting. _StateDialog belongs to one object and blocks a second
 * start, while the static _isShowDialog is shared by all dialogues.
 */
#include "game/characters/dialogs/Dialogs.h"

#include <algorithm>

#include "engine/core/trace.h"
#include "engine/object/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/colliders.h"
#include "engine/resources/instantiate.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/player/CanvasControll.h"
#include "game/player/FPSController.h"

namespace duskwell {
namespace {

// Looking and the character controller are switched together. With no player registered nothing
// happens; with no controller _Looking still changes.
void SetPlayerControl(bool on) {
  FPSController* fps = StaticS::_FPSController.Get();
  if (!fps) return;
  fps->_Looking = on;
  if (dw::CharacterController* cc = fps->m_CharacterController.Get()) cc->SetEnabled(on);
}

void SetControlsShown(bool on) {
  CanvasControll* controls = CanvasControll::instance.Get();
  if (!controls) return;
  if (on) controls->_Show();
  else controls->_Hide();
}

struct Line {
  float delay, shown;
  bool left;
  int id;
};

}  // namespace

bool Dialogs::IsPlayer(const dw::Collider& other) { return other.Object().CompareTag("Player"); }

// Control is taken before the player is moved, so the character controller is already off when the
// new position is set. Without _CameraPosition no dialogue camera is made, and without
// _PlayerPosition the player stays where it stood.
void Dialogs::_StartDialog() {
  _isShowDialog = true;
  if (dw::Trace::Enabled()) dw::Trace::Line("dialogue", Object().Name() + " start");
  if (dw::SceneObject* mark = _CameraPosition.Get()) {
    const dw::Vec3 at = mark->GetTransform().Position();
    const dw::Quat turn = mark->GetTransform().Rotation();
    _CameraDialog = dw::Instantiate(PrefabS::Load(kCameraTemplate), GetScene(), {.position = &at, .rotation = &turn});
  }
  SetPlayerControl(false);
  if (FPSController* fps = StaticS::_FPSController.Get(); fps && _PlayerPosition) {
    const dw::Transform& spot = _PlayerPosition->GetTransform();
    fps->GetTransform().SetPositionAndRotation(spot.Position(), spot.Rotation());
  }
  SetControlsShown(false);
  EventManager::TriggerEvent("skinShowHead");
}

// Shared by the normal end and the death path. The camera handle is empty if no camera was made,
// and control still comes back.
void Dialogs::GiveControlBack() {
  if (dw::SceneObject* camera = _CameraDialog.Get()) {
    camera->SetActive(false);
    GetScene().Destroy(camera);
  }
  _CameraDialog = nullptr;
  SetPlayerControl(true);
  SetControlsShown(true);
  EventManager::TriggerEvent("changeMySkin");
}

void Dialogs::_EndDialog(float _time) { pending_.push_back(StartSequence(_EndDialogIEnumerator(_time))); }

// Nothing after the wait suspends again, so the flag is still cleared although the object has just
// been switched off.
dw::Sequence Dialogs::_EndDialogIEnumerator(float _time) {
  co_await dw::Wait(_time);
  GiveControlBack();
  Object().SetActive(false);  // never again in this level
  _isShowDialog = false;
  if (dw::Trace::Enabled()) dw::Trace::Line("dialogue", Object().Name() + " end");
}

void Dialogs::_ShowMessage(float _time, float _timeShow, bool _showLeft, int _idTranslate) {
  pending_.push_back(StartSequence(_ShowMessageIEnumerator(_time, _timeShow, _showLeft, _idTranslate)));
}

// The text is looked up after the wait, so it is the one Translate gives at the moment the line
// appears.
dw::Sequence Dialogs::_ShowMessageIEnumerator(float _time, float _timeShow, bool _showLeft, int _idTranslate) {
  co_await dw::Wait(_time);
  const std::string& line = Translate::Text(_idTranslate);
  if (dw::Trace::Enabled()) dw::Trace::Line("dialogue", Object().Name() + (_showLeft ? " left " : " right ") + line);
  if (_showLeft) StaticS::_MessageDialogLeft(line, _timeShow);
  else StaticS::_MessageDialogRight(line, _timeShow);
}

// The sequences have to be stopped as well as control returned: a surviving end sequence would
// later switch the object off, and the dialogue could not run again.
void Dialogs::_StopDialogDead() {
  if (StaticS::_StatePlayer != "dead") return;
  for (int id : pending_) StopSequence(id);
  pending_.clear();
  GiveControlBack();
  _isShowDialog = false;
}

// With three lines and _TimeReplica 3 the delays are 0, 3 and 6 s, shown right, left, right, and
// the end comes at 9 s. An empty list ends after a wait of 0.
void AnyDialog::OnTriggerEnter(dw::Collider& other) {
  if (!IsPlayer(other) || _StateDialog != 0 || StaticS::_StatePlayer != "normal") return;
  _StateDialog = 1;
  _StartDialog();
  const int n = static_cast<int>(translateDialogs.size());
  for (int i = 0; i < n; ++i)
    _ShowMessage(static_cast<float>(i) * _TimeReplica, _TimeReplica, i % 2 == 1, translateDialogs[static_cast<size_t>(i)]);
  _EndDialog(static_cast<float>(n) * _TimeReplica);
}

// A death moves 1 to 2, and the return to "normal" moves 2 to 0, so the trigger stays shut while
// the player is dead.
void AnyDialog::Update() {
  if (_StateDialog == 0) return;
  if (StaticS::_StatePlayer == "dead" && _StateDialog == 1) {
    _StopDialogDead();
    _StateDialog = 2;
  } else if (StaticS::_StatePlayer == "normal" && _StateDialog == 2) {
    _StateDialog = 0;
  }
}

namespace {

// Delays count from the trigger, not from the previous line, so inserting a line means shifting
// the later delays and the end.
void RunFixed(Dialogs& d, std::initializer_list<Line> lines, float end) {
  d._StateDialog = 1;
  d._StartDialog();
  for (const Line& l : lines) d._ShowMessage(l.delay, l.shown, l.left, l.id);
  d._EndDialog(end);
}

}  // namespace

void Noobasik::OnTriggerEnter(dw::Collider& other) {
  if (!IsPlayer(other) || _StateDialog != 0 || StaticS::_TaskCurrentID < 0) return;
  RunFixed(*this, {{0, 3, false, 1}, {3, 3, true, 1}, {6, 4, false, 4}}, 10);
}

// Runs only while the task id is exactly 0. The last line starts at 11 s and is shown for 5 s,
// which gives the end time of 16.
void TraderJames::OnTriggerEnter(dw::Collider& other) {
  if (!IsPlayer(other) || _StateDialog != 0 || StaticS::_TaskCurrentID != 0) return;
  RunFixed(*this, {{0, 3, true, 1}, {3, 3, false, 1}, {6, 5, true, 2}, {11, 5, false, 3}}, 16);
}

}  // namespace duskwell
