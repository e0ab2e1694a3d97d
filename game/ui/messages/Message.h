#pragma once
// The floating 2D message of the templates "UI/Message", "UI/DialogLeft" and "UI/DialogRight".
// The factory sets _SendText before instantiating, then _TimeLeft and the icon. Counts time
// whether or not the game is paused.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Image;
class Text;
}  // namespace dw

namespace duskwell {

class Message : public dw::Component {
 public:
  static inline std::string _SendText;  // what the next message shows
  dw::Handle<dw::Text> _textTmp;
  bool _SmoothDestroy = true;  // float away for a last second instead of vanishing
  dw::Handle<dw::Image> _Ico;
  float _TimeLeft = 2;  // [s] on screen

  static constexpr float kLeaveSeconds = 1;
  static constexpr float kRiseSpeed = 300;  // canvas units per second while leaving

  void OnCreate() override;
  void Update() override;
  [[nodiscard]] int State() const { return _State; }

 private:
  dw::Sequence LeaveLater();
  int _State = 0;  // 0 shown, 1 leaving
};

}  // namespace duskwell
