#include "game/ui/messages/GiftWindows.h"

#include "engine/input/input.h"
#include "engine/object/scene.h"
#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/core/ModalWindow.h"
#include "game/core/StaticS.h"

namespace duskwell {

ScreenMemory::~ScreenMemory() {
  if (hook_ >= 0) dw::Camera::RemoveAfterRenderHook(hook_);
}

void ScreenMemory::Attach(const dw::Handle<dw::Camera>& camera, const dw::Handle<dw::RawImage>& image) {
  target_ = dw::RenderTexture::Create(kWidth, kHeight, "ScreenMemory");
  picture_ = std::make_shared<dw::Image2D>();
  if (dw::Camera* cam = camera.Get()) cam->targetTexture = target_;
  if (dw::RawImage* raw = image.Get()) raw->texture = picture_;
  // Copied back right after that camera drew, while its target is still bound.
  hook_ = dw::Camera::AddAfterRenderHook([camera, target = target_, picture = picture_](dw::Camera& drawn) {
    if (camera.Get() == &drawn) target->ReadPixelsInto(*picture);
  });
}

void CanvasMessageReward::OnCreate() {
  if (dw::Text* t = _textTmp.Get()) t->SetText(_SendText);
  _RenderTexture.Attach(_Camera, _RawImage);
}

// A gift without an icon (the hint) shows no empty picture frame.
void CanvasMessageReward::Start() {
  if (dw::Image* icon = _Ico.Get(); icon && !icon->sprite) icon->Object().SetActive(false);
}

void CanvasMessageReward::Update() { HoldModalOpen(); }

void CanvasMessageReward::OnDestroy() { ReleaseModal(); }

void CanvasMessageReward::_Close() {
  PlayWindowClick(*this);
  // The reward window it follows lives beside this library: reached by its registered name.
  for (dw::Component* c : GetScene().FindObjectsOfType<dw::Component>())
    if (c->TypeName() == "CanvasReward" && !c->Destroying()) dw::ComponentRegistry::Get().Call(*c, "_Close");
  RemoveWindow(*this);
}

void ImageGift::OnCreate() { _RenderTexture.Attach(_Camera, _RawImage); }

void ImageGift::Update() {
  dw::Input::SetCursorLocked(false);
  dw::Input::SetCursorVisible(true);
}

void ImageGift::_Close() {
  PlayWindowClick(*this);
  if (StaticS::_Device != "mobile") {
    dw::Input::SetCursorLocked(true);
    dw::Input::SetCursorVisible(false);
  }
  RemoveWindow(*this);
}

}  // namespace duskwell
