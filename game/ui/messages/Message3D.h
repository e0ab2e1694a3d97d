#pragma once
// 3D labels that turn about the vertical axis to show their readable side to a followed object
// (by default the player's camera) and remove themselves after _TimerDestroy seconds.
#include <string>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
class Transform;
class Text3D;
class TextMesh;
}  // namespace dw

namespace duskwell {

class Message3D : public dw::Component {
 public:
  dw::Handle<dw::Text3D> _Text3D;
  float _TimerDestroy = 5;  // [s]
  dw::Handle<dw::SceneObject> _rotateObject;

  static constexpr float kTurnRate = 10;  // [radians per second]

  void OnCreate() override;
  void Update() override;
};

// The speech bubble above talking characters: rewraps its text to two or three lines by its
// measured length.
class Message3DV2 : public dw::Component {
 public:
  dw::Handle<dw::TextMesh> _TextMesh;
  float _TimerDestroy = 5;  // [s]
  dw::Handle<dw::SceneObject> _rotateObject;
  std::string _text;  // the full text, set by the creator

  void OnCreate() override;
  void Update() override;
  // Re-measures the bubble and rewraps _text when the length changed.
  void _ChangeLenVoid();

  // Splits at spaces into `lines` groups (a line break after every ceil(pieces / lines)-th
  // piece, never after the last); one word is cut in half by characters, never inside a UTF-8
  // sequence. The result always ends with a space unless it is a single word.
  static std::string ReplaceSpacesWithNewlines(const std::string& text, int lines);

  // The bubble's length in text units: the z extent of the text's world box over 2.6.
  [[nodiscard]] float MeasuredLength() const;

 private:
  // Pushes _text to the text mesh when the creator set it after instantiation.
  void ShowCurrentText();

  float _lenString = 0;
  bool _changeLen = false;
  std::string shown_;  // the _text last handed to the text mesh
};

// Turns `self` about the vertical axis so its forward points away from `target`, by at most
// `maxRadians`.
void TurnAwayFrom(dw::Transform& self, const dw::Vec3& target, float maxRadians);

}  // namespace duskwell
