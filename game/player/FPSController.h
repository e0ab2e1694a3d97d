#pragma once
// Moves and turns the player's body: touch joysticks or mouse and keyboard, gravity as a speed,
// jumps to the skin's height, ladders, the desktop interaction probe, spawn and fall-out return.
#include <functional>
#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class Animator;
class AudioListener;
class CharacterController;
class FixedJoystick;
class FloatingJoystick;
class SceneObject;
}  // namespace dw

namespace duskwell {

class PlayerUpgrades;
class valueTool;
class valueWeapon;
class SpawnPlayer;

class FPSController : public dw::Component {
 public:
  static constexpr int kLookButton = 1;  // the right mouse button turns the view under a free pointer
  // Set in the template.
  dw::Handle<dw::SceneObject> _pointWeapon;  // hand anchor for held tools and weapons
  dw::Handle<dw::SceneObject> _cameraR;      // view camera, a child of the body
  dw::Handle<dw::SceneObject> _cameraFX;     // second camera of the rig
  dw::Handle<dw::SceneObject> _Model;        // visible body model with the animator
  dw::Handle<PlayerUpgrades> _PlayerUpgrades;
  dw::Handle<valueWeapon> _valueWeapon;
  dw::Handle<valueTool> _valueTool;
  dw::Handle<dw::AudioListener> _AudioListener;
  bool _Looking = true;  // false: neither look nor move (dialogues)

  // Kept by the controller.
  std::string AnimT2;
  static inline bool Moved = false;  // the look joystick was dragged since the last frame
  float bodyRotationX = 0;           // yaw [degrees]
  float camRotationY = 0;            // pitch [degrees], -80..80, positive looks up
  dw::Vec3 moveDirection{0, 0, 0};   // this frame's velocity [m/s]
  dw::Handle<dw::CharacterController> m_CharacterController;
  dw::Handle<dw::FixedJoystick> MoveJoystick;
  dw::Handle<dw::FloatingJoystick> MoveJoystick2;
  float gravity = -6.81f;            // vertical speed unit [m/s]
  float gravityCoeffJump = 1;        // divisor of the vertical speed
  dw::Vec3 _ModelRotation{0, 0, 0};  // Euler degrees the model keeps while standing
  dw::Handle<SpawnPlayer> _SpawnPlayer;
  int StateW = 0, StateS = 0, StateA = 0, StateD = 0;
  bool isJumping = false;
  float jumpStartHeight = 0;
  unsigned layerMask = 0;  // every layer but "Player", "Ignore Raycast" and "Skins"
  bool isClimbing = false;

  // Windows of higher folders (the backpack) that stop looking while open, by name; set at
  // registration, so registering twice replaces rather than adds.
  static std::map<std::string, std::function<bool()>>& LookBlockers() {
    static std::map<std::string, std::function<bool()>> blockers;
    return blockers;
  }

  static constexpr float kPitchLimit = 80;     // [degrees]
  static constexpr float kLookPerFrame = 30;   // joystick look [degrees per frame at full deflection]
  static constexpr float kPadLookPerSecond = 150;  // gamepad look [degrees per second at full deflection]
  static constexpr float kFallOutHeight = -100;
  static constexpr float kInteractRange = 4;   // desktop E probe [m]

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Puts the body at the spawn marker (the controller is out of the world during the move).
  void _SetSpawn();
  void _SetPosition(const dw::Vec3& position);
  // Releases both joysticks and forgets the held movement keys.
  void _ResetControllMove();
  // Raises one of the body's animator flags ("walk", "idle", "jump"), armed variants when holding.
  void SetAnimation(const std::string& name);

 private:
  void FindControls();
  void LookStep();
  void MoveStep();
  void ApplyFalling();
  void TurnModel(bool hasInput);
  void InteractionProbe();
  [[nodiscard]] bool LookBlocked() const;
  dw::Vec2 ReadMoveInput();
  dw::Handle<dw::Animator> animator_;
};

}  // namespace duskwell
