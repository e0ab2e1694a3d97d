#pragma once
// Staged dialogues: a trigger volume that, when the player walks in, freezes the player at a
// set spot, hands the view to a dialogue camera and shows lines as left and right speech
// messages; after the last line the view returns and the dialogue switches itself off.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Collider;
class SceneObject;
}  // namespace dw

namespace duskwell {

class Dialogs : public dw::Component {
 public:
  static constexpr const char* kCameraTemplate = "Dialogs/CameraDialog";

  dw::Handle<dw::SceneObject> _CameraPosition;
  dw::Handle<dw::SceneObject> _PlayerPosition;
  dw::Handle<dw::SceneObject> _CameraDialog;
  int _StateDialog = 0;  // 0 ready, 1 running, 2 undone by the player's death
  // True while any staged dialogue runs: the camera mode stays put. Cleared by level start-up.
  static inline bool _isShowDialog = false;

  virtual void _StartDialog();
  virtual void _EndDialog(float _time);
  virtual void _ShowMessage(float _time, float _timeShow, bool _showLeft, int _idTranslate);
  virtual void _StopDialogDead();

  dw::Sequence _EndDialogIEnumerator(float _time);
  dw::Sequence _ShowMessageIEnumerator(float _time, float _timeShow, bool _showLeft, int _idTranslate);

 protected:
  [[nodiscard]] static bool IsPlayer(const dw::Collider& other);
  // Camera away, player back in control, skin restored.
  void GiveControlBack();

 private:
  std::vector<int> pending_;  // sequences of this dialogue, stopped by a death
};

// A dialogue of editor lines, _TimeReplica seconds each, right then left in turn; the player's
// death undoes it and it can run again.
class AnyDialog : public Dialogs {
 public:
  float _TimeReplica = 3;  // [s]
  std::vector<int> translateDialogs;

  void OnTriggerEnter(dw::Collider& other) override;
  void Update() override;
};

// The doorman's greeting.
class Noobasik : public Dialogs {
 public:
  void OnTriggerEnter(dw::Collider& other) override;
};

// The trader's word at the counter, on the first task only.
class TraderJames : public Dialogs {
 public:
  void OnTriggerEnter(dw::Collider& other) override;
};

}  // namespace duskwell
