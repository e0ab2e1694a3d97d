/*
 * Makes the UI usable by name: it installs the resource loaders for sprites and fonts, then lists
 * each component's type name, fields and operations in the shared ComponentRegistry. Fields are
 * handed over as pointers to members and operations as pointers to methods, so renaming a member
 * in C++ leaves the registered string as it was. Types that share the same members go through a
 * generic lambda.
 */
#include "engine/ui/register.h"

#include "engine/reflect/registry.h"
#include "engine/resources/resources.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/joystick.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/world_text.h"

namespace dw {

void RegisterUiComponents() {
  // The file extension selects the loader, and the sprite loader passes on both the file and the
  // resource path.
  Resources::RegisterLoader<Sprite>({".png", ".jpg", ".jpeg"}, [](const std::string& file, const std::string& path) {
    return Sprite::LoadFile(file, path);
  });
  // A font is loaded through its JSON manifest; the resource path is not needed and stays unnamed.
  Resources::RegisterLoader<Font>({".json"}, [](const std::string& file, const std::string&) {
    return Font::LoadManifest(file);
  });

  auto& r = ComponentRegistry::Get();
  // blocksRaycasts and graphicRaycaster are two names for the same member, so setting either one
  // changes both.
  r.Register<Canvas>("Canvas")
      .Field("sortingOrder", &Canvas::sortingOrder)
      .Field("renderMode", &Canvas::renderMode)
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .Field("maxMillimetresPerUnit", &Canvas::maxMillimetresPerUnit)
      .Field("scaleFactor", &Canvas::scaleFactor)
      .Field("blocksRaycasts", &Canvas::blocksRaycasts)
      .Field("graphicRaycaster", &Canvas::blocksRaycasts);
  r.Register<CanvasGroup>("CanvasGroup")
      .Field("alpha", &CanvasGroup::alpha)
      .Field("interactable", &CanvasGroup::interactable)
      .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  // Registered by name alone, with no fields to set.
  r.Register<RectMask2D>("RectMask2D");
  r.Register<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
  r.Register<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::color)
      .Field("raycastTarget", &Image::raycastTarget)
      .Field("preserveAspect", &Image::preserveAspect);
  // texture is not among the fields, so it has to be assigned from code.
  r.Register<RawImage>("RawImage")
      .Field("color", &RawImage::color)
      .Field("raycastTarget", &RawImage::raycastTarget)
      .Field("uvRect", &RawImage::uvRect);
  r.Register<Text>("Text")
      .Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("fontSize", &Text::fontSize)
      .Field("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("horizontalOverflow", &Text::horizontalOverflow)
      .Field("verticalOverflow", &Text::verticalOverflow)
      .Field("lineSpacing", &Text::lineSpacing)
      .Field("raycastTarget", &Text::raycastTarget);
  r.Register<Button>("Button")
      .Field("interactable", &Button::interactable)
      .Field("onClick", &Button::onClick)
      .Operation("Click", &Button::Click);
  r.Register<Toggle>("Toggle")
      .Field("interactable", &Toggle::interactable)
      .Field("isOn", &Toggle::isOn)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Operation("SetIsOn", &Toggle::SetIsOn);
  // value is bound to the bare member, so a write through the field does not clamp, move the fill
  // and handle, or notify. The SetValue operation does all three.
  r.Register<Slider>("Slider")
      .Field("interactable", &Slider::interactable)
      .Field("minValue", &Slider::minValue)
      .Field("maxValue", &Slider::maxValue)
      .Field("value", &Slider::value)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("fillRect", &Slider::fillRect)
      .Field("handleRect", &Slider::handleRect)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Operation("SetValue", &Slider::SetValue);
  // As with the slider, writing the value field changes only the number; the SetValue operation
  // also clamps it, refreshes the caption and notifies. options can be replaced the same way, and
  // the caption then keeps its old text until RefreshShownValue runs.
  r.Register<Dropdown>("Dropdown")
      .Field("interactable", &Dropdown::interactable)
      .Field("options", &Dropdown::options)
      .Field("value", &Dropdown::value)
      .Field("captionText", &Dropdown::captionText)
      .Field("onValueChanged", &Dropdown::onValueChanged)
      .Field("itemHeight", &Dropdown::itemHeight)
      .Field("itemFontSize", &Dropdown::itemFontSize)
      .Field("listColor", &Dropdown::listColor)
      .Field("itemTextColor", &Dropdown::itemTextColor)
      .Field("selectedItemColor", &Dropdown::selectedItemColor)
      .Operation("SetValue", &Dropdown::SetValue)
      .Operation("Show", &Dropdown::Show)
      .Operation("Hide", &Dropdown::Hide);
  // The unnamed pointer parameter exists only so that T can be deduced; it is never read, which is
  // why callers can pass a null pointer. Both world text types must have every member listed here,
  // or the call does not compile. "anchor" is a second name for alignment.
  const auto registerWorldText = [&r]<class T>(const char* name, T*) {
    r.Register<T>(name)
        .Field("text", &T::text)
        .Field("font", &T::font)
        .Field("fontSize", &T::fontSize)
        .Field("characterSize", &T::characterSize)
        .Field("alignment", &T::alignment)
        .Field("anchor", &T::alignment)
        .Field("color", &T::color)
        .Field("lineSpacing", &T::lineSpacing)
        .Field("faceCamera", &T::faceCamera);
  };
  registerWorldText("Text3D", static_cast<Text3D*>(nullptr));
  registerWorldText("TextMesh", static_cast<TextMesh*>(nullptr));
  // Uses the same deduction. The members come from the Joystick base, and Release is virtual, so a
  // floating stick also hides its ring. The onDrag and onPressReleased hooks are not registered
  // and can only be set from code.
  const auto registerJoystick = [&r]<class T>(const char* name, T*) {
    r.Register<T>(name)
        .Field("background", &T::background)
        .Field("handle", &T::handle)
        .Field("handleRange", &T::handleRange)
        .Field("deadZone", &T::deadZone)
        .Operation("Release", &T::Release);
  };
  registerJoystick("FixedJoystick", static_cast<FixedJoystick*>(nullptr));
  registerJoystick("FloatingJoystick", static_cast<FloatingJoystick*>(nullptr));
}

}  // namespace dw
