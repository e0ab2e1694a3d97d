/*
 * Makes the message components known to the component registry under fixed names and fills the
 * message hooks. Registrations pair a name with a member field or, for operations, with a member
 * function. One call to RegisterMessageComponents does both jobs, so it has to run before code
 * that uses the hooks or looks these components up by name.
 */
#include "game/ui/messages/register.h"

#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/ui/messages/GiftWindows.h"
#include "game/ui/messages/Message.h"
#include "game/ui/messages/Message3D.h"
#include "game/ui/messages/MessageFactory.h"
#include "game/ui/messages/OneShotTimers.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"

namespace duskwell {

void RegisterMessageComponents() {
  InstallMessageHooks();
  auto& r = dw::ComponentRegistry::Get();
  // MessageFactory looks this component up by the same string; if the two differ, lifetime and
  // icon are not applied.
  r.Register<Message>("Message")
      .Field("_textTmp", &Message::_textTmp)
      .Field("_SmoothDestroy", &Message::_SmoothDestroy)
      .Field("_Ico", &Message::_Ico)
      .Field("_TimeLeft", &Message::_TimeLeft);
  r.Register<Message3D>("Message3D")
      .Field("_Text3D", &Message3D::_Text3D)
      .Field("_TimerDestroy", &Message3D::_TimerDestroy)
      .Field("_rotateObject", &Message3D::_rotateObject);
  // The private rewrap state is not listed, so it starts from its defaults in the class.
  r.Register<Message3DV2>("Message3DV2")
      .Field("_TextMesh", &Message3DV2::_TextMesh)
      .Field("_TimerDestroy", &Message3DV2::_TimerDestroy)
      .Field("_rotateObject", &Message3DV2::_rotateObject)
      .Field("_text", &Message3DV2::_text)
      .Operation("_ChangeLenVoid", &Message3DV2::_ChangeLenVoid);
  r.Register<DestroyObject>("DestroyObject").Field("_TimeLeft", &DestroyObject::_TimeLeft);
  // _nextSkipsDistanceCheck is static, shared by all sounds, and so is not a field of one
  // instance.
  r.Register<sound3D>("sound3D")
      .Field("_TimerLeft", &sound3D::_TimerLeft)
      .Field("_CheckDistanceToPlayer", &sound3D::_CheckDistanceToPlayer);
  r.Register<CanvasMessageReward>("CanvasMessageReward")
      .Field("_textTmp", &CanvasMessageReward::_textTmp)
      .Field("_Ico", &CanvasMessageReward::_Ico)
      .Field("_Camera", &CanvasMessageReward::_Camera)
      .Field("_RawImage", &CanvasMessageReward::_RawImage)
      .Operation("_Close", &CanvasMessageReward::_Close);
  r.Register<ImageGift>("ImageGift")
      .Field("_Camera", &ImageGift::_Camera)
      .Field("_RawImage", &ImageGift::_RawImage)
      .Field("_ImageGift", &ImageGift::_ImageGift)
      .Operation("_Close", &ImageGift::_Close);
}

}  // namespace duskwell
