// The message calls of StaticS, forwarded to the message windows' hooks.
#include "engine/core/log.h"
#include "game/core/MessageHooks.h"
#include "game/core/StaticS.h"

namespace duskwell {
namespace {
// Hands back the hook's address only if it holds a function, since calling an empty std::function
// throws std::bad_function_call. The pointer stays valid because callers pass a member of the
// MessageHooks singleton, which lives until the process exits.
template <class Hook>
const Hook* Installed(const Hook& hook, const char* what) {
  if (hook) return &hook;
  // Logged on each call made without a hook, with `what` naming the StaticS function that was
  // called.
  dw::LogError("{}: the message windows are not registered", what);
  return nullptr;
}
}  // namespace

// Null when no hook is installed, so a caller must test the result before using the window.
dw::SceneObject* StaticS::_Message(const std::string& text, float lifetime, const std::string& iconPath) {
  const auto* hook = Installed(MessageHooks::Get().message, "StaticS::_Message");
  return hook ? (*hook)(text, lifetime, iconPath) : nullptr;
}

dw::SceneObject* StaticS::_MessageGiftReward(const std::string& text, const std::string& iconPath) {
  const auto* hook = Installed(MessageHooks::Get().giftReward, "StaticS::_MessageGiftReward");
  return hook ? (*hook)(text, iconPath) : nullptr;
}

// Left and right share the one `dialog` hook and differ only in the template path they pass.
// Without a hook the line is dropped after the log entry.
void StaticS::_MessageDialogLeft(const std::string& text, float lifetime) {
  if (const auto* hook = Installed(MessageHooks::Get().dialog, "StaticS::_MessageDialogLeft"))
    (*hook)("UI/DialogLeft", text, lifetime);
}

void StaticS::_MessageDialogRight(const std::string& text, float lifetime) {
  if (const auto* hook = Installed(MessageHooks::Get().dialog, "StaticS::_MessageDialogRight"))
    (*hook)("UI/DialogRight", text, lifetime);
}

dw::SceneObject* StaticS::_Message3D(dw::SceneObject* follow, dw::Transform* parent, const dw::Vec3& localPosition,
                                     const std::string& text, float lifetime) {
  const auto* hook = Installed(MessageHooks::Get().message3D, "StaticS::_Message3D");
  return hook ? (*hook)(follow, parent, localPosition, text, lifetime) : nullptr;
}

}  // namespace duskwell
