#pragma once
// Small scene components: hiding objects by device, debug figures, scaling by distance and
// scrolling water.
#include <string>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class MeshRenderer;
class Text;
class Transform;
}  // namespace dw

namespace duskwell {

// Invisible helper geometry: switches its own renderer off.
class NoRender : public dw::Component {
 public:
  void OnCreate() override;
};

// Hidden on every device.
class HideAndroid : public dw::Component {
 public:
  void OnCreate() override;
};

// Shown only on "mobile".
class HideDesctop : public dw::Component {
 public:
  void OnCreate() override;
};

// No web build: nothing to hide.
class HideWebgl : public dw::Component {};

// The keyboard help panel: gone on "mobile".
class KeyHelp : public dw::Component {
 public:
  void OnCreate() override;
};

class DeviceInfo : public dw::Component {
 public:
  static constexpr const char* kVersion = "1.0";
  dw::Handle<dw::Text> _Text;
  void OnCreate() override;
};

// Frames and physics steps per second.
class FPS : public dw::Component {
 public:
  dw::Handle<dw::Text> fpsText;
  float deltaTime = 0;
  int _Updates = 0;
  int _UpdatesCols = 0;
  float _TimeUpd = 0;
  int _FixUpdatesCols = 0;
  float _FixTimeUpd = 0;
  int _FixUpdates = 0;

  void OnCreate() override;
  void Update() override;
  void FixedUpdate() override;
};

class SizeByDistance : public dw::Component {
 public:
  static constexpr float kDivisor = 7.0f;
  dw::Handle<dw::SceneObject> transform;  // the object scaled
  bool _Log = false;
  void Update() override;
};

// Scrolls the texture of its renderer's material, ten times a second.
class WaterMovement : public dw::Component {
 public:
  void OnCreate() override;
  void Update() override;
  [[nodiscard]] float Offset() const { return _offset; }

 private:
  float scrollSpeed = 0.5f;
  float _TimeDelta = 0;
  float _offset = 0;
  dw::Handle<dw::MeshRenderer> rend;
};

}  // namespace duskwell
