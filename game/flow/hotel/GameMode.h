#pragma once
// The difficulty screen: a drop-down of Ghost, Normal and Hard, Play, and Back (or Escape) to the
// lobby; Escape with the list open only closes the list.
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Dropdown;
class SceneObject;
}  // namespace dw

namespace duskwell {

class GameMode : public dw::Component {
 public:
  static constexpr int kLabelIds[3] = {35, 36, 37};  // TranslateTex: Ghost, Normal, Hard

  dw::Handle<dw::SceneObject> _Canvas;
  dw::Handle<dw::Dropdown> _Dropdown;

  void OnCreate() override;
  void Update() override;
  void _Play();
  void _Back();

 private:
  bool changing_ = false;
};

}  // namespace duskwell
