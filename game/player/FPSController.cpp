/*
 * Turns input into the player's view, movement, jumps, model heading and animation, and on desktop
 * finds the object under the view to interact with. Each Update looks first and moves second, so
 * the step follows the body's newest heading. Mouse, keys and pad are read on desktop, the two
 * on-screen joysticks elsewhere. Look input adds up in target angles that the body and camera ease
 * towards, while the movement vector is rebuilt every frame.
 */
#include "game/player/FPSController.h"

#include "engine/input/actions.h"
#include "game/core/GameActions.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/object/layers.h"
#include "engine/object/scene.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "engine/ui/joystick.h"
#include "game/core/StaticS.h"
#include "game/player/interactableObject.h"
#include "game/player/CanvasControll.h"
#include "game/player/PlayerCompanions.h"
#include "game/player/PlayerParts.h"
#include "game/ads/CanvasReward.h"

namespace duskwell {
namespace {

bool DesktopControls() { return actions::KeyboardAndMouse(); }

// SetAnimation clears every flag in this list before setting one, so a new animation flag must be
// added here or it will stay set.
constexpr const char* kAnimFlags[] = {"walk", "idle", "attack", "waving", "walkWeapon", "idleWeapon", "jump"};
constexpr float kTurnRate = 33;       // body and camera slerp factor per second
constexpr float kModelTurn = 6;       // model heading [radians per second]
constexpr float kMouseLook = 30.0f / 10.0f;
constexpr float kCeilingProbeStart = 1.2f;  // above the feet [m]
constexpr float kCeilingProbeLength = 0.2f;
constexpr float kRiseCoeffRate = 3;   // gravityCoeffJump change per second
constexpr float kSpawnLift = 1.3f;    // above the spawn marker after a fall out of the world [m]

float Wrap360(float degrees) {
  // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 below, while 370 gives 10.
  float d = std::fmod(degrees, 360.0f);
  return d < 0 ? d + 360.0f : d;
}

}  // namespace

void FPSController::Start() {
  StaticS::_FPSController = this;
  if (dw::SceneObject* model = _Model.Get()) animator_ = model->GetComponentInChildren<dw::Animator>(true);
  m_CharacterController = Object().GetComponent<dw::CharacterController>();
  _SpawnPlayer = GetScene().FindObjectOfType<SpawnPlayer>();
  _SetSpawn();
  // The level starts looking the way its spawn marker faces.
  if (SpawnPlayer* spawn = _SpawnPlayer.Get())
    GetTransform().SetRotation(dw::QuatFromEulerDegrees({0, spawn->GetTransform().EulerAngles().y, 0}));
  FindControls();
  // Leaving out the player's own layer keeps the ceiling and interaction rays from stopping at the
  // player.
  layerMask = ~dw::Layers::GetMask({"Player", "Ignore Raycast", "Skins"});
  // Read after the spawn rotation is applied; otherwise the first LookStep would start turning the
  // body away from the marker's heading.
  bodyRotationX = GetTransform().EulerAngles().y;
}

// Safe to repeat: a joystick already held is left alone, so Update can call this until both are
// found, and the callbacks are attached once.
void FPSController::FindControls() {
  if (!MoveJoystick) MoveJoystick = GetScene().FindObjectOfType<dw::FixedJoystick>(true);
  if (!MoveJoystick2) {
    MoveJoystick2 = GetScene().FindObjectOfType<dw::FloatingJoystick>(true);
    if (dw::FloatingJoystick* look = MoveJoystick2.Get()) {
      look->onDrag = [] { Moved = true; };
      look->onPressReleased = [](bool) { Moved = false; };
    }
  }
}

void FPSController::OnDestroy() {
  // A newer controller may have taken the slot already; its handle must survive the destruction of
  // this one.
  if (StaticS::_FPSController.Get() == this) StaticS::_FPSController.Reset();
}

void FPSController::Update() {
  // The controls layer may be placed after the player.
  if (!MoveJoystick || !MoveJoystick2) FindControls();
  if (_Looking) LookStep();
  MoveStep();
  if (DesktopControls()) InteractionProbe();
}

bool FPSController::LookBlocked() const {
  if (StaticS::_GamePause) return true;
  // Any open entry of the table blocks the view; an entry without a function is skipped.
  for (const auto& [name, open] : LookBlockers())
    if (open && open()) return true;
  if (CanvasReward::instance) return true;
  return false;
}

void FPSController::LookStep() {
  if (LookBlocked()) return;
  const float sensitivity = StaticS::_Setup_Sensitivity;
  if (DesktopControls()) {
    // A free pointer is aiming at a menu, not turning the view; holding the right button turns
    // it anyway (the lobby keeps its pointer free for the murderer list).
    if (dw::Input::CursorLocked() || dw::Input::GetMouseButton(kLookButton)) {
      bodyRotationX += dw::Input::GetAxisRaw("Mouse X") * sensitivity * kMouseLook;
      camRotationY += dw::Input::GetAxisRaw("Mouse Y") * sensitivity * kMouseLook;
    }
    const dw::Vec2 stick = dw::Actions::Stick(actions::kLook);
    // A stick gives a rate of turn and is scaled by frame time; the mouse values above are already
    // the travel of one frame and are not.
    bodyRotationX += stick.x * sensitivity * kPadLookPerSecond * dw::Time::deltaTime;
    camRotationY += stick.y * sensitivity * kPadLookPerSecond * dw::Time::deltaTime;
  } else if (dw::FloatingJoystick* look = MoveJoystick2.Get()) {
    if (Moved) {
      // The drag callback sets the flag again on the next drag. A frame without one takes the
      // branches below, so a finger held still stops turning the view.
      Moved = false;
      bodyRotationX += look->Horizontal() * sensitivity * kLookPerFrame;
      camRotationY += look->Vertical() * sensitivity * kLookPerFrame;
    } else if (auto* ours = dynamic_cast<LookJoystick*>(look)) {
      ours->Recentre();
    } else {
      look->Release();
    }
  }
  // Clamping the stored angle, not just the camera, keeps excess input from piling up, so the view
  // turns back at once when the input reverses.
  camRotationY = std::clamp(camRotationY, -kPitchLimit, kPitchLimit);

  // At 60 frames per second t is 0.55, so just over half the remaining turn is made per frame.
  // Below 33 frames per second the cap of 1 prevents overshoot.
  const float t = std::min(1.0f, dw::Time::deltaTime * kTurnRate);
  dw::Transform& body = GetTransform();
  body.SetRotation(glm::slerp(body.Rotation(), dw::QuatFromEulerDegrees({0, bodyRotationX, 0}), t));
  if (dw::SceneObject* cam = _cameraR.Get()) {
    dw::Transform& ct = cam->GetTransform();
    // The sign is flipped because a positive turn about X tips the view down, while a positive
    // camRotationY means looking up.
    ct.SetLocalRotation(glm::slerp(ct.LocalRotation(), dw::QuatFromEulerDegrees({-camRotationY, 0, 0}), t));
  }

  if (body.Position().y < kFallOutHeight) {
    const dw::Vec3 spawn = _SpawnPlayer ? _SpawnPlayer->GetTransform().Position() : dw::Vec3(0);
    _SetPosition(spawn + dw::Vec3(0, kSpawnLift, 0));
  }
}

dw::Vec2 FPSController::ReadMoveInput() {
  if (StaticS::_StatePlayer == "dead") {
    if (dw::FixedJoystick* stick = MoveJoystick.Get()) stick->Release();
    // Clearing the key states keeps a key held at death from walking the player on afterwards.
    StateW = StateS = StateA = StateD = 0;
    return {0, 0};
  }
  if (!DesktopControls()) return MoveJoystick ? MoveJoystick->Direction() : dw::Vec2(0);
  if (StaticS::_GamePause) return {0, 0};
  // Each key is remembered as 1 from its press to its release; opposite keys held together cancel
  // out in the subtraction below.
  auto track = [](std::string_view action, int& state) {
    if (dw::Actions::Pressed(action)) state = 1;
    if (dw::Actions::Released(action)) state = 0;
  };
  track(actions::kMoveForward, StateW);
  track(actions::kMoveBack, StateS);
  track(actions::kMoveRight, StateD);
  track(actions::kMoveLeft, StateA);
  const dw::Vec2 keys{static_cast<float>(StateD - StateA), static_cast<float>(StateW - StateS)};
  // The stick's direction where it is pushed; keys and stick together still walk at full speed.
  const dw::Vec2 stick = dw::Actions::Stick(actions::kMove);
  // The sum may be longer than 1; MoveStep normalises it, so forward and right together, (1, 1),
  // become about (0.71, 0.71).
  return keys + stick;
}

void FPSController::MoveStep() {
  dw::Vec2 input = ReadMoveInput();
  // Any deflection walks at full speed.
  input = glm::length(input) > 0.00001f ? glm::normalize(input) : dw::Vec2(0);
  const bool hasInput = input != dw::Vec2(0);
  dw::CharacterController* cc = m_CharacterController.Get();
  if (!hasInput) {
    SetAnimation("idle");
  } else {
    if (cc) cc->SetEnabled(true);
    SetAnimation("walk");
  }
  FPSController* live = StaticS::_FPSController.Get();
  // With looking switched off the step ends here, before any movement, gravity or jump is applied.
  if (live && !live->_Looking) {
    SetAnimation("idle");
    return;
  }

  // While climbing, forward input moves the player up instead of ahead, and the gravity and jump
  // terms below are skipped.
  const dw::Vec3 local = isClimbing ? dw::Vec3(input.x, input.y, 0) : dw::Vec3(input.x, 0, input.y);
  const float speed = _PlayerUpgrades ? _PlayerUpgrades->_GetStartSpeed() : 4.0f;
  dw::Transform& body = GetTransform();
  // Assigning afresh drops last frame's vertical part, so vertical speed comes only from gravity
  // and the current gravityCoeffJump, not from accumulation.
  moveDirection = body.TransformDirection(local) * speed;

  if (cc && cc->Flags() == dw::CollisionFlags::Above) isJumping = false;
  ButtobJump* jump = ButtobJump::instance.Get();
  if (cc && !cc->IsGrounded()) {
    // A jump pressed in the air is discarded, so it does not fire on landing.
    if (jump) jump->_clickJump = false;
    if (!isClimbing) SetAnimation("jump");
  } else if (jump && jump->_clickJump) {
    jump->_clickJump = false;
    gravityCoeffJump = 1;
    isJumping = true;
    jumpStartHeight = body.Position().y;
  }

  dw::RaycastHit hit;
  const dw::Vec3 probe = body.Position() + body.Up() * kCeilingProbeStart;
  // The ray covers 1.2 to 1.4 m above the player's position. A hit ends the jump at once and
  // starts the fall, even below the jump's full height.
  if (dw::Physics::Raycast(GetScene(), probe, body.Up(), kCeilingProbeLength, hit, layerMask)) {
    isJumping = false;
    ApplyFalling();
  } else if (isJumping) {
    const float top = jumpStartHeight + (_PlayerUpgrades ? _PlayerUpgrades->_Jump : 1.0f);
    if (body.Position().y >= top) {
      isJumping = false;
    } else {
      // The coefficient starts at 1 and grows by 3 per second, so the rise slows: half a second in
      // it is 2.5 and the upward speed is 40 percent of the initial one. The rise ends at the
      // start height plus _Jump, or plus 1 m without upgrades.
      gravityCoeffJump += kRiseCoeffRate * dw::Time::deltaTime;
      if (!isClimbing) moveDirection.y += -gravity / gravityCoeffJump;
    }
  } else {
    ApplyFalling();
  }

  if (cc) cc->Move(moveDirection * dw::Time::deltaTime);
  TurnModel(hasInput);
}

void FPSController::ApplyFalling() {
  // The fall begins with the coefficient the rise left behind and speeds up as it shrinks: from
  // 2.5 it takes half a second to get back to about 1, where gravity applies in full.
  if (gravityCoeffJump > 1) gravityCoeffJump -= kRiseCoeffRate * dw::Time::deltaTime;
  if (!isClimbing) moveDirection.y += gravity / gravityCoeffJump;
}

void FPSController::TurnModel(bool hasInput) {
  dw::SceneObject* model = _Model.Get();
  if (!model) return;
  dw::Transform& mt = model->GetTransform();
  if (!hasInput) {
    // With no input the model is held at the stored world rotation, so turning the view does not
    // spin it. That rotation is the body's from the last walking frame, so a model still mid-turn
    // snaps to it.
    mt.SetRotation(dw::QuatFromEulerDegrees(_ModelRotation));
    return;
  }
  dw::Vec3 from = mt.Forward(), to = GetTransform().Forward();
  from.y = to.y = 0;
  // A direction pointing straight up or down has no length once flattened, and normalising it
  // would give invalid numbers.
  if (glm::length(from) < 1e-6f || glm::length(to) < 1e-6f) return;
  from = glm::normalize(from);
  to = glm::normalize(to);
  const float angle = glm::radians(dw::AngleDegrees(from, to));
  const float step = kModelTurn * dw::Time::deltaTime;
  // Signed turn about +Y: positive turns +Z towards +X.
  const float sign = (from.z * to.x - from.x * to.z) >= 0 ? 1.0f : -1.0f;
  // Once the remaining angle fits into one step, the target is taken exactly, so the model does
  // not swing past it and back. At 60 frames per second a step is 0.1 radians.
  const dw::Vec3 dir = angle <= step ? to : glm::angleAxis(sign * step, dw::kUp) * from;
  mt.SetRotation(dw::LookRotation(dir));
  const dw::Vec3 e = GetTransform().EulerAngles();
  _ModelRotation = {Wrap360(e.x), Wrap360(e.y), Wrap360(e.z)};
}

void FPSController::InteractionProbe() {
  CanvasControll* controls = CanvasControll::instance.Get();
  // Hidden first on every frame, so each early return below leaves the hint off.
  if (controls) controls->_HideButtonClick();
  dw::SceneObject* cam = _cameraR.Get();
  if (!cam) return;
  const dw::Transform& ct = cam->GetTransform();
  dw::RaycastHit hit;
  if (!dw::Physics::Raycast(GetScene(), ct.Position(), ct.Forward(), kInteractRange, hit, layerMask)) return;
  interactableObject* target = hit.object ? hit.object->GetComponent<interactableObject>() : nullptr;
  if (!target) return;
  if (controls) controls->_ShowButtonClick();
  if (dw::Actions::Pressed(actions::kInteract)) target->_Action();
}

void FPSController::_SetSpawn() {
  if (SpawnPlayer* spawn = _SpawnPlayer.Get()) _SetPosition(spawn->GetTransform().Position());
}

void FPSController::_SetPosition(const dw::Vec3& position) {
  dw::CharacterController* cc = m_CharacterController.Get();
  // The controller is off while the transform is moved directly. It is on afterwards whatever its
  // state was before.
  if (cc) cc->SetEnabled(false);
  GetTransform().SetPosition(position);
  if (cc) cc->SetEnabled(true);
}

void FPSController::_ResetControllMove() {
  if (dw::FixedJoystick* stick = MoveJoystick.Get()) stick->Release();
  if (dw::FloatingJoystick* look = MoveJoystick2.Get()) look->Release();
  StateW = StateS = StateA = StateD = 0;
}

void FPSController::SetAnimation(const std::string& name) {
  // An unchanged name returns early, so whether something is held is looked at only when the
  // animation changes. MoveStep may ask for several names in a frame; the last one stands.
  if (name == AnimT2) return;
  AnimT2 = name;
  dw::Animator* animator = animator_.Get();
  if (!animator) return;
  for (const char* flag : kAnimFlags) animator->SetBool(flag, false);
  const bool holding = (_valueWeapon && _valueWeapon->_weapon) || (_valueTool && !_valueTool->_name.empty());
  std::string flag = name;
  if (holding && name == "idle") flag = "idleWeapon";
  if (holding && name == "walk") flag = "walkWeapon";
  animator->SetBool(flag, true);
}

}  // namespace duskwell
