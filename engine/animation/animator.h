#pragma once
// Plays a model's clips under an animator controller: bool parameters choose the state (see
// animator_controller.h), Play jumps to a state, events call named operations on the components
// of this object, and every evaluated pose goes to the PoseSinks of this object and its children.
//
// Evaluation runs in LateUpdate, so parameters set during Update show in the same frame.
// Time: state time advances by frame time x speed x the state's speed; cross-fades advance by
// frame time x speed, so speed 0 freezes everything.
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated_model.h"
#include "engine/animation/animator_controller.h"
#include "engine/object/component.h"

namespace dw {

class Animator : public Component {
 public:
  // Play's default time: keep the state's time when it is already playing, else start at 0.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  // Data fields.
  std::shared_ptr<const AnimatorController> controller;
  std::shared_ptr<const AnimatedModel> model;  // skeleton and clips; none: the controller's rig made in code
  float speed = 1;                             // playback multiplier; 0 freezes
  bool applyRootMotion = false;                // move this object by the root joint's horizontal motion

  void SetBool(std::string_view name, bool value);
  [[nodiscard]] bool GetBool(std::string_view name) const;  // false for a parameter never set
  [[nodiscard]] bool HasParameter(std::string_view name) const;

  // Switches to `state` at once (no blend). normalizedTime: fraction of the clip (1.5 = one loop
  // and a half). Only layer 0 exists; -1 means it. An unknown state is logged and ignored.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);
  // Blends to `state` over `seconds`, starting it at normalizedTime (0 by default).
  void CrossFade(std::string_view state, float seconds, float normalizedTime = 0);

  [[nodiscard]] float Speed() const { return speed; }
  void SetSpeed(float s) { speed = s; }

  // The state playing, or being blended to during a cross-fade ("" without a controller).
  [[nodiscard]] const std::string& CurrentStateName() const;
  // Playback time of the current state over its clip's duration, not wrapped: 1.5 is halfway through the second loop.
  [[nodiscard]] float NormalizedTime() const;
  [[nodiscard]] bool IsPlaying(std::string_view state) const { return CurrentStateName() == state; }
  [[nodiscard]] bool IsInTransition() const { return fadeDuration_ > 0 && fadeElapsed_ < fadeDuration_; }
  [[nodiscard]] bool HasState(std::string_view state) const;

  // The evaluated pose (the bind pose before the first frame).
  [[nodiscard]] const Skeleton* GetSkeleton() const;
  [[nodiscard]] const std::vector<Mat4>& JointModelMatrices() const { return jointModel_; }
  [[nodiscard]] const std::vector<Mat4>& BonePalette() const { return palette_; }
  // World matrix of a joint by name (to hang a weapon on "HandR"); nullopt for an unknown joint.
  [[nodiscard]] std::optional<Mat4> JointWorldMatrix(std::string_view joint) const;

  // Advances by `dt` game seconds, fires events and evaluates; LateUpdate calls it each frame.
  void Advance(float dt);

  void Start() override;
  void LateUpdate() override;

 private:
  struct BoundState {
    const AnimationClip* clip = nullptr;
    float speed = 1;
    bool loop = true;
    float duration = 1;
    std::vector<AnimationEvent> events;
  };
  struct Playback {
    int state = -1;
    float time = 0;  // seconds since the state began, not wrapped
  };

  void EnsureBound();
  void Bind();
  void Enter(int state, float time, float fade);
  void ApplyParameterRule();
  void FireEvents(const BoundState& s, float from, float to);
  void SampleState(const Playback& p, std::vector<JointPose>& pose) const;
  void ApplyRootMotion(const BoundState& s, float from, float to, std::vector<JointPose>& pose);
  void Evaluate();
  void SendPalette(SceneObject& object);
  [[nodiscard]] float LocalTimeOf(const Playback& p) const;
  // Logs message() the first time `key` comes up; later calls format nothing (an event that
  // fires every step would otherwise build its text every step).
  template <class MakeMessage>
  void WarnOnce(const std::string& key, MakeMessage&& message) const {
    if (!warned_.contains(key)) {
      warned_.insert(key);
      Warn(message());
    }
  }
  void Warn(const std::string& message) const;

  // Bound from `controller` and `model`; rebuilt when either pointer changes.
  const AnimatorController* boundController_ = nullptr;
  const AnimatedModel* boundModel_ = nullptr;
  bool bound_ = false;
  const Skeleton* skeleton_ = nullptr;
  std::shared_ptr<const void> keepAlive_;  // shared skeleton and clips of a rig made in code
  std::vector<std::unique_ptr<AnimationClip>> ownClips_;
  std::vector<BoundState> states_;

  std::map<std::string, bool, std::less<>> params_;
  Playback current_;
  Playback previous_;
  float fadeElapsed_ = 0;
  float fadeDuration_ = 0;

  std::vector<JointPose> pose_;
  std::vector<JointPose> scratch_;
  std::vector<Mat4> jointModel_;
  std::vector<Mat4> palette_;
  mutable std::set<std::string> warned_;

  // FireEvents' buffers, kept between frames.
  struct EventScratch {
    std::vector<std::string> operations;  // only the first `due` are this call's
    std::vector<Component*> targets;
  };
  EventScratch eventScratch_;
  bool firingEvents_ = false;
};

}  // namespace dw
