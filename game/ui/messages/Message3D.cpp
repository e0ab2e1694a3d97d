/*
 * Turns 3D labels step by step relative to a followed object and removes them when their time runs
 * out. Both label classes go through TurnAwayFrom in Update while they have something to follow.
 * Message3DV2 also pushes changed text to its mesh, measures the result and breaks the text into
 * two or three lines; _text stays the unbroken source for that, while shown_ and _changeLen decide
 * when work is due.
 */
#include "game/ui/messages/Message3D.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/ui/world_text.h"
#include "game/core/PlayerHooks.h"
#include "game/ui/messages/RemoveSelf.h"

namespace duskwell {
namespace {

dw::Handle<dw::SceneObject> PlayerCamera() { return PlayerHooks::Camera(); }

}  // namespace

void TurnAwayFrom(dw::Transform& self, const dw::Vec3& target, float maxRadians) {
  const dw::Vec3 position = self.Position();
  // The target is taken at the label's own height, which leaves only the turn about the vertical
  // axis.
  dw::Vec3 want = position - dw::Vec3(target.x, position.y, target.z);
  // A target straight above or below gives no direction, so the rotation stays as it is.
  if (glm::length(want) < 1e-6f) return;
  want = glm::normalize(want);
  dw::Vec3 now = self.Forward();
  now.y = 0;
  now = glm::length(now) < 1e-6f ? want : glm::normalize(now);
  const float angle = glm::radians(dw::AngleDegrees(now, want));
  dw::Vec3 dir = want;
  if (angle > maxRadians) {
    // Signed turn about +Y: positive turns +Z towards +X.
    const float sign = (now.z * want.x - now.x * want.z) >= 0 ? 1.0f : -1.0f;
    dir = glm::angleAxis(sign * maxRadians, dw::kUp) * now;
  }
  self.SetRotation(dw::LookRotation(dir, dw::kUp));
}

void Message3D::OnCreate() {
  if (!_rotateObject) _rotateObject = PlayerCamera();
}

void Message3D::Update() {
  // The step scales with frame time: a 0.02 s frame allows at most 0.2 radians, about 11 degrees.
  if (dw::SceneObject* follow = _rotateObject.Get())
    TurnAwayFrom(GetTransform(), follow->GetTransform().Position(), dw::Time::deltaTime * kTurnRate);
  _TimerDestroy -= dw::Time::deltaTime;
  if (_TimerDestroy <= 0) RemoveSelf(*this);
}

void Message3DV2::OnCreate() { ShowCurrentText(); }

void Message3DV2::ShowCurrentText() {
  dw::TextMesh* t = _TextMesh.Get();
  // shown_ holds the unbroken text, so line breaks added by a rewrap do not make this push _text
  // again.
  if (!t || _text == shown_) return;
  shown_ = _text;
  t->SetText(_text);
  _changeLen = true;  // rewrap the new text even if its box kept its length
}

void Message3DV2::Update() {
  ShowCurrentText();
  // Without a follow object this waits for the player's body; the frame that fetches the camera
  // ends here, before the rewrap and the countdown.
  if (!_rotateObject && PlayerHooks::Body()) {
    _rotateObject = PlayerCamera();
    return;
  }
  _ChangeLenVoid();
  if (dw::SceneObject* follow = _rotateObject.Get())
    TurnAwayFrom(GetTransform(), follow->GetTransform().Position(), dw::Time::deltaTime * Message3D::kTurnRate);
  _TimerDestroy -= dw::Time::deltaTime;
  if (_TimerDestroy <= 0) RemoveSelf(*this);
}

float Message3DV2::MeasuredLength() const {
  const dw::TextMesh* t = _TextMesh.Get();
  if (!t) return 0;
  const dw::Vec2 half = t->SpriteSize() * 0.5f;
  const dw::Mat4 m = t->SpriteMatrix();
  float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f}) {
      const float z = (m * dw::Vec4(sx * half.x, sy * half.y, 0, 1)).z;
      lo = std::min(lo, z);
      hi = std::max(hi, z);
    }
  return (hi - lo) / 2.6f;
}

void Message3DV2::_ChangeLenVoid() {
  dw::TextMesh* t = _TextMesh.Get();
  if (!t) return;
  const float length = MeasuredLength();
  if (length != _lenString) {
    _changeLen = true;
    _lenString = length;
  }
  if (!_changeLen) return;
  _changeLen = false;
  if (length >= 1.0f && length < 4.0f) {
    t->fontSize = 18;
    // Splitting starts from _text, not from the shown text, so repeated rewraps do not pile up
    // line breaks.
    t->SetText(ReplaceSpacesWithNewlines(_text, 2));
  }
  if (length > 4.0f && length < 8.0f) {
    t->fontSize = 14;
    t->SetText(ReplaceSpacesWithNewlines(_text, 3));
  }
}

std::string Message3DV2::ReplaceSpacesWithNewlines(const std::string& text, int lines) {
  std::vector<std::string> pieces;
  size_t from = 0;
  for (size_t at; (at = text.find(' ', from)) != std::string::npos; from = at + 1) pieces.push_back(text.substr(from, at - from));
  pieces.push_back(text.substr(from));
  if (pieces.size() < 2) {
    // Half the characters, counted as UTF-8 sequences so no character is cut.
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
      if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    // A five-character word is cut after its second character; empty text gives just a line break.
    const size_t half = starts.size() / 2 < starts.size() ? starts[starts.size() / 2] : text.size();
    return text.substr(0, half) + "\n" + text.substr(half);
  }
  const int n = std::max(1, lines);
  // Rounded up: five words on two lines give k = 3, so the break follows the third word.
  const size_t k = (pieces.size() + static_cast<size_t>(n) - 1) / static_cast<size_t>(n);
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    out += pieces[i];
    const bool last = i + 1 == pieces.size();
    out += !last && (i + 1) % k == 0 ? "\n" : " ";
  }
  return out;
}

}  // namespace duskwell
