/*
 * Counts a message down and then takes it off the screen. Update moves _State from 0 to 1 once;
 * from there it either removes the message at once or starts LeaveLater and lifts the message each
 * frame until that sequence removes it.
 */
#include "game/ui/messages/Message.h"

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace duskwell {
namespace {
// The message goes with its own layer: the canvas above the panel that carries it.
void RemoveMessage(dw::Component& c) {
  dw::SceneObject* top = &c.Object();
  if (auto* canvas = c.Object().GetComponentInParent<dw::Canvas>()) top = &canvas->Object();
  top->SetActive(false);
  c.GetScene().Destroy(top);
}
}  // namespace

void Message::OnCreate() {
  if (dw::Text* t = _textTmp.Get()) t->SetText(_SendText);
}

void Message::Update() {
  _TimeLeft -= dw::Time::deltaTime;
  // The _State test lets this branch run once, so a single LeaveLater sequence is started.
  if (_TimeLeft <= 0 && _State == 0) {
    _State = 1;
    if (!_SmoothDestroy) {
      RemoveMessage(*this);
      return;
    }
    StartSequence(LeaveLater());
  }
  if (_State == 1) {
    const float rise = dw::Time::deltaTime * kRiseSpeed;
    if (auto* rect = Object().GetComponent<dw::RectTransform>())
      rect->anchoredPosition.y += rise;
    else
      GetTransform().Translate({0, rise, 0});
  }
}

dw::Sequence Message::LeaveLater() {
  co_await dw::Wait{kLeaveSeconds};
  RemoveMessage(*this);
}

}  // namespace duskwell
