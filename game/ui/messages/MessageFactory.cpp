// The message windows behind StaticS's message calls, installed as its hooks at registration.
#include "game/ui/messages/MessageFactory.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/ui/graphic.h"
#include "engine/ui/sprite.h"
#include "engine/ui/world_text.h"
#include "game/core/MessageHooks.h"
#include "game/core/PrefabS.h"
#include "game/ui/messages/GiftWindows.h"
#include "game/ui/messages/Message.h"
#include "game/ui/messages/Message3D.h"

namespace duskwell {
namespace {

// Returns null when no scene is active or the template cannot be loaded, so callers have to cope
// with a null root. Just the missing template is logged.
dw::SceneObject* Place(const std::string& path) {
  dw::Scene* scene = dw::Scene::Active();
  if (!scene) return nullptr;
  dw::TemplatePtr tmpl = PrefabS::Load(path);
  if (!tmpl) {
    dw::LogError("message template '{}' is missing", path);
    return nullptr;
  }
  return dw::Instantiate(tmpl, *scene);
}

// Looks for the component on root and then on its descendants, returning the first match or null;
// a null root is accepted, so Place's result can be passed straight in. The cast is unchecked, so
// typeName must be the name T is registered under.
template <class T>
T* Part(dw::SceneObject* root, const char* typeName) {
  if (!root) return nullptr;
  // Depth first: the component may sit on a child (the panel under the canvas).
  if (dw::Component* c = root->GetComponentByName(typeName)) return static_cast<T*>(c);
  for (dw::Transform* child : root->GetTransform().Children())
    if (T* t = Part<T>(&child->Object(), typeName)) return t;
  return nullptr;
}

// A message without an icon (or whose icon does not load) draws no icon: an image with no
// sprite would be a plain white square.
void ShowIcon(const dw::Handle<dw::Image>& icon, const std::string& path) {
  dw::Image* image = icon.Get();
  if (!image) return;
  std::shared_ptr<const dw::Sprite> sprite = path.empty() ? nullptr : dw::Resources::Load<dw::Sprite>(path);
  image->SetSprite(sprite);
  image->SetEnabled(sprite != nullptr);
}

dw::SceneObject* TimedMessage(const char* path, const std::string& text, float lifetime) {
  // Must be set before Place: Message::OnCreate reads this shared string, so setting it afterwards
  // would come too late.
  Message::_SendText = text;
  dw::SceneObject* root = Place(path);
  // Replaces the default of 2 seconds; without a Message part the root is still returned.
  if (Message* m = Part<Message>(root, "Message")) m->_TimeLeft = lifetime;
  return root;
}

dw::SceneObject* PlainMessage(const std::string& text, float lifetime, const std::string& iconPath) {
  dw::SceneObject* root = TimedMessage("UI/Message", text, lifetime);
  if (Message* m = Part<Message>(root, "Message")) ShowIcon(m->_Ico, iconPath);
  return root;
}

dw::SceneObject* GiftReward(const std::string& text, const std::string& iconPath) {
  // Set ahead of Place, in the same order as in TimedMessage.
  CanvasMessageReward::_SendText = text;
  dw::SceneObject* root = Place("UI/CanvasMessageReward");
  if (auto* w = Part<CanvasMessageReward>(root, "CanvasMessageReward")) ShowIcon(w->_Ico, iconPath);
  return root;
}

dw::SceneObject* FloatingMessage(dw::SceneObject* follow, dw::Transform* parent, const dw::Vec3& localPosition,
                                 const std::string& text, float lifetime) {
  dw::SceneObject* root = Place("UI3D/Message3D");
  if (!root) return nullptr;
  // The parent comes first, so that localPosition is then measured from it.
  if (parent) root->GetTransform().SetParent(parent, false);
  root->GetTransform().SetLocalPosition(localPosition);
  if (auto* label = Part<Message3D>(root, "Message3D")) {
    // A null follow keeps whatever the label already turns to, by default the player's camera.
    if (follow) label->_rotateObject = follow;
    if (dw::Text3D* t = label->_Text3D.Get()) t->SetText(text);
    label->_TimerDestroy = lifetime;
  }
  return root;
}

}  // namespace

void InstallMessageHooks() {
  MessageHooks& hooks = MessageHooks::Get();
  hooks.message = PlainMessage;
  hooks.giftReward = GiftReward;
  // The lambda drops the root that TimedMessage returns; the caller's path picks the dialog
  // template.
  hooks.dialog = [](const char* path, const std::string& text, float lifetime) { TimedMessage(path, text, lifetime); };
  hooks.message3D = FloatingMessage;
}

}  // namespace duskwell
