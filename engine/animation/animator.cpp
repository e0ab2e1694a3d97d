/*
 * Turns controller states into a skinning palette each frame. Bind resolves the controller and
 * model into a skeleton and a list of states; public calls that need them go through EnsureBound
 * first, so changed pointers take effect on the next use. Advance then picks a state from the
 * parameters, moves time on, fires events, samples and blends the poses, applies root motion, and
 * hands the palette to the PoseSinks. The order matters: events may switch the state or rebind, so
 * sampling comes after them.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <typeindex>

#include "engine/animation/pose_sink.h"
#include "engine/animation/procedural_rig.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/object/scene_object.h"
#include "engine/reflect/registry.h"

namespace dw {
namespace {

// Skeleton and clips of a rig made in code, shared by every animator without a model.
struct RigSet {
  Skeleton skeleton;
  std::vector<AnimationClip> clips;
};

// Builds each rig once and shares it. The lock is held during the build, so two threads asking for
// the same rig cannot both make it. Any name other than "humanoid" gets the quadruped skeleton.
std::shared_ptr<const RigSet> DefaultRig(const std::string& rig) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const RigSet>> cache;
  std::lock_guard lock(mutex);
  if (auto it = cache.find(rig); it != cache.end()) return it->second;
  auto set = std::make_shared<RigSet>();
  const bool humanoid = rig == "humanoid";
  set->skeleton = humanoid ? MakeHumanoidSkeleton() : MakeQuadrupedSkeleton();
  for (const std::string& name : humanoid ? HumanoidClipNames() : QuadrupedClipNames())
    if (auto clip = MakeProceduralClip(rig, name, set->skeleton)) set->clips.push_back(std::move(*clip));
  cache[rig] = set;
  return set;
}

const AnimationClip* FindIn(const std::vector<AnimationClip>& clips, std::string_view name) {
  for (const AnimationClip& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

// Stands in when there is neither a model nor a rig, so skeleton_ is not null after Bind and the
// methods below can use it without a check.
const Skeleton& EmptySkeleton() {
  static const Skeleton empty;
  return empty;
}

}  // namespace

void Animator::Warn(const std::string& message) const { LogWarning("animator on '{}': {}", Object().Name(), message); }

// Compares pointers only: editing a controller or model in place does not cause a rebind.
void Animator::EnsureBound() {
  if (!bound_ || boundController_ != controller.get() || boundModel_ != model.get()) Bind();
}

// Rebuilds everything derived from the two pointers and restarts at the default state. Parameter
// values and the record of warnings already given survive, so a rebind neither clears a bool nor
// repeats a message.
void Animator::Bind() {
  bound_ = true;
  boundController_ = controller.get();
  boundModel_ = model.get();
  states_.clear();
  ownClips_.clear();
  keepAlive_.reset();
  const std::string rig = controller ? controller->rig : std::string();

  const std::vector<AnimationClip>* rigClips = nullptr;
  if (model) {
    skeleton_ = &model->skeleton;
  } else if (!rig.empty()) {
    auto set = DefaultRig(rig);
    skeleton_ = &set->skeleton;
    rigClips = &set->clips;
    // skeleton_ and the state clips point into this set, so it is held for as long as they are in
    // use.
    keepAlive_ = set;
  } else {
    skeleton_ = &EmptySkeleton();
  }

  if (controller) {
    // Exactly one BoundState is added per controller state, even when its clip is not found, so an
    // index from FindState fits both lists.
    for (const ControllerState& cs : controller->states) {
      BoundState b;
      b.speed = cs.speed;
      if (model) b.clip = model->FindClip(cs.clip);
      if (!b.clip && rigClips) b.clip = FindIn(*rigClips, cs.clip);
      // A model that lacks the clip can still get one made for its own skeleton, if the controller
      // names a rig.
      if (!b.clip && model && !rig.empty()) {
        if (auto made = MakeProceduralClip(rig, cs.clip, *skeleton_)) {
          // Each clip has its own allocation, so the pointers in states_ stay valid when ownClips_
          // grows.
          ownClips_.push_back(std::make_unique<AnimationClip>(std::move(*made)));
          b.clip = ownClips_.back().get();
        }
      }
      if (!b.clip)
        WarnOnce("clip:" + cs.name, [&] { return fmt::format("controller '{}' state '{}': clip '{}' is not in model '{}'{}", controller->name,
                                                cs.name, cs.clip, model ? model->name : "(none)",
                                                rig.empty() ? "" : " nor made for rig '" + rig + "'"); });
      // Kept above zero even without a clip, because NormalizedTime, LocalTimeOf and the root
      // motion divide by it.
      b.duration = b.clip && b.clip->duration > 0 ? b.clip->duration : 1.0f;
      b.loop = cs.loop.value_or(b.clip ? b.clip->loop : true);
      if (cs.events) {
        // e.at is a fraction of the clip: 0.25 in a 2 second clip fires at 0.5 seconds. A
        // controller's list replaces the clip's own events, even when it is empty.
        for (const ControllerEvent& e : *cs.events) b.events.push_back({e.at * b.duration, e.operation});
      } else if (b.clip) {
        b.events = b.clip->events;
      }
      states_.push_back(std::move(b));
    }
    // try_emplace leaves a value that is already set alone.
    for (const std::string& p : controller->parameters) params_.try_emplace(p, false);
  }
  current_ = {controller ? controller->DefaultStateIndex() : -1, 0};
  previous_ = {};
  fadeElapsed_ = fadeDuration_ = 0;
  pose_ = skeleton_->BindPose();
  scratch_.reserve(pose_.size());  // cross-fades sample into it: sized before the first one
  // Fills the matrices from the bind pose, so joint queries work before the first evaluation.
  skeleton_->ModelMatrices(pose_, jointModel_);
  skeleton_->Palette(jointModel_, palette_);
}

void Animator::SetBool(std::string_view name, bool value) {
  EnsureBound();
  auto it = params_.find(name);
  if (it == params_.end()) {
    WarnOnce("param:" + std::string(name), [&] { return fmt::format("controller '{}' has no parameter '{}'",
                                                       controller ? controller->name : "(none)", name); });
    // An undeclared name is stored all the same, so GetBool returns it afterwards.
    params_.emplace(std::string(name), value);
    return;
  }
  it->second = value;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

bool Animator::HasParameter(std::string_view name) const {
  return controller && std::find(controller->parameters.begin(), controller->parameters.end(), name) != controller->parameters.end();
}

bool Animator::HasState(std::string_view state) const { return controller && controller->FindState(state) >= 0; }

// Makes `state` current at `time` seconds. With a positive fade the old state moves to previous_
// and keeps playing while it is blended out; otherwise any running fade is dropped. Only one
// outgoing state is kept, so a fade begun during another replaces previous_.
void Animator::Enter(int state, float time, float fade) {
  if (fade > 0 && current_.state >= 0) {
    previous_ = current_;
    fadeDuration_ = fade;
    fadeElapsed_ = 0;
  } else {
    previous_ = {};
    fadeDuration_ = fadeElapsed_ = 0;
  }
  current_ = {state, time};
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  EnsureBound();
  if (layer > 0) WarnOnce("layer", [&] { return fmt::format("only layer 0 exists; layer {} is played as 0", layer); });
  const int index = controller ? controller->FindState(state) : -1;
  if (index < 0) {
    WarnOnce("state:" + std::string(state), [&] { return fmt::format("Play: controller '{}' has no state '{}'",
                                                        controller ? controller->name : "(none)", state); });
    return;
  }
  // kKeepTime is an infinity: it leaves a state that is already current untouched, along with any
  // fade into it, and starts any other state at 0.
  if (std::isinf(normalizedTime) || std::isnan(normalizedTime)) {
    if (index == current_.state) return;
    normalizedTime = 0;
  }
  // From a fraction to seconds: 1.5 of a 2 second state starts at 3. If a parameter selects
  // another state and none selects this one, the next Advance moves on from it.
  Enter(index, normalizedTime * states_[static_cast<size_t>(index)].duration, 0);
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
  EnsureBound();
  const int index = controller ? controller->FindState(state) : -1;
  if (index < 0) {
    WarnOnce("state:" + std::string(state), [&] { return fmt::format("CrossFade: controller '{}' has no state '{}'",
                                                        controller ? controller->name : "(none)", state); });
    return;
  }
  // Unlike Play, naming the current state restarts it and blends from its old time. Zero seconds
  // switches at once.
  Enter(index, normalizedTime * states_[static_cast<size_t>(index)].duration, seconds);
}

const std::string& Animator::CurrentStateName() const {
  const_cast<Animator*>(this)->EnsureBound();  // fields may have been set since the last call
  // Static because the function returns a reference, which must outlive the call.
  static const std::string none;
  if (!controller || current_.state < 0) return none;
  return controller->states[static_cast<size_t>(current_.state)].name;
}

float Animator::NormalizedTime() const {
  const_cast<Animator*>(this)->EnsureBound();
  if (current_.state < 0) return 0;
  return current_.time / states_[static_cast<size_t>(current_.state)].duration;
}

const Skeleton* Animator::GetSkeleton() const {
  const_cast<Animator*>(this)->EnsureBound();
  return skeleton_;
}

std::optional<Mat4> Animator::JointWorldMatrix(std::string_view joint) const {
  const Skeleton* sk = GetSkeleton();
  const int j = sk ? sk->Find(joint) : -1;
  if (j < 0 || static_cast<size_t>(j) >= jointModel_.size()) return std::nullopt;
  // Uses the last evaluated pose, so a call made before this frame's LateUpdate sees the previous
  // frame's joint.
  return GetTransform().LocalToWorld() * jointModel_[static_cast<size_t>(j)];
}

// The current state stays while its own parameter is true; otherwise the first state in controller
// order with a true parameter wins. With walk listed before run and both true, walk keeps playing
// until its parameter turns false, then run starts. If no parameter is true, the state does not
// change.
void Animator::ApplyParameterRule() {
  if (!controller) return;
  const auto& states = controller->states;
  auto selects = [&](int i) {
    const std::string& p = states[static_cast<size_t>(i)].parameter;
    return !p.empty() && GetBool(p);
  };
  if (current_.state >= 0 && selects(current_.state)) return;
  for (int i = 0; i < static_cast<int>(states.size()); ++i)
    if (selects(i)) {
      Enter(i, 0, controller->crossFade);
      return;
    }
}

float Animator::LocalTimeOf(const Playback& p) const {
  const BoundState& s = states_[static_cast<size_t>(p.state)];
  if (s.loop) {
    float t = std::fmod(p.time, s.duration);
    return t < 0 ? t + s.duration : t;
  }
  return std::clamp(p.time, 0.0f, s.duration);
}

void Animator::SampleState(const Playback& p, std::vector<JointPose>& pose) const {
  // Copied into the kept buffer: no allocation once it has the skeleton's size.
  const std::vector<Joint>& joints = skeleton_->joints;
  // Start from the bind pose, since a clip writes only the joints it has keys for; the others
  // would keep the pose of an earlier frame.
  pose.resize(joints.size());
  for (size_t i = 0; i < joints.size(); ++i) pose[i] = joints[i].bind;
  if (p.state < 0) return;
  const BoundState& s = states_[static_cast<size_t>(p.state)];
  if (s.clip) s.clip->Sample(LocalTimeOf(p), pose);
}

// Works in two passes: first collects the names of the events due, then calls them, so no
// reference into the state is used once operations begin to run.
void Animator::FireEvents(const BoundState& s, float from, float to) {
  if (s.events.empty()) return;
  // The kept scratch, unless an operation made us fire again from inside this loop.
  EventScratch nested;
  // A nested call would overwrite the names the outer loop is still reading, so it gets its own
  // buffers.
  EventScratch& scratch = firingEvents_ ? nested : eventScratch_;
  const bool outer = !firingEvents_;
  firingEvents_ = true;
  struct Reset {
    Animator& a;
    bool outer;
    // A destructor, so the flag is also cleared on the early returns below.
    ~Reset() {
      if (outer) a.firingEvents_ = false;
    }
  } reset{*this, outer};

  // Names are copied: an operation may rebind the controller and free the events.
  size_t due = 0;
  ForEachEventBetween(s.events, s.duration, s.loop, from, to, [&](const AnimationEvent& e) {
    if (due == scratch.operations.size()) scratch.operations.emplace_back();
    // Assigning into existing strings reuses their storage; `due`, not the vector's size, says how
    // many are valid.
    scratch.operations[due++].assign(e.operation);
  });
  if (due == 0) return;
  const ComponentRegistry& registry = ComponentRegistry::Get();
  for (size_t i = 0; i < due; ++i) {
    const std::string& op = scratch.operations[i];
    // Snapshot: an operation may add components to this object.
    scratch.targets.clear();
    for (const auto& c : Object().Components()) scratch.targets.push_back(c.get());
    bool handled = false;
    for (Component* c : scratch.targets) {
      if (c->Destroying()) continue;
      const TypeInfo* type = registry.Find(std::type_index(typeid(*c)));
      if (!type || !type->FindOperation(op)) continue;
      registry.Call(*c, op);
      handled = true;
    }
    if (!handled) WarnOnce("event:" + op, [&] { return fmt::format("animation event '{}' found no component with that operation", op); });
    // An operation may have destroyed this animator; the remaining events are dropped.
    if (Destroying()) return;
  }
}

// Moves the object by the root joint's travel between two unwrapped times and takes that travel
// out of the pose.
void Animator::ApplyRootMotion(const BoundState& s, float from, float to, std::vector<JointPose>& pose) {
  if (!s.clip || skeleton_->joints.empty() || pose.empty()) return;
  const JointChannel* root = nullptr;
  for (const JointChannel& c : s.clip->channels)
    if (c.joint == 0 && !c.translation.Empty()) root = &c;
  if (!root) return;
  // Displacement since the state began: whole loops add the clip's start-to-end travel.
  auto travelled = [&](float t) {
    const Vec3 start = root->translation.Sample(0);
    if (!s.loop) return root->translation.Sample(std::clamp(t, 0.0f, s.duration)) - start;
    const float loops = std::floor(t / s.duration);
    const Vec3 perLoop = root->translation.Sample(s.duration) - start;
    // If the root moves 3 units evenly over a 2 second loop, a step from 1.5 to 2.5 gives 3.75 -
    // 2.25 = 1.5. Comparing wrapped positions would give -1.5 and pull the object back at every
    // loop.
    return loops * perLoop + root->translation.Sample(t - loops * s.duration) - start;
  };
  Vec3 delta = travelled(to) - travelled(from);
  // Height stays in the pose, so a bob in the walk moves the mesh but not the object.
  delta.y = 0;
  const Transform& t = GetTransform();
  GetTransform().Translate(t.Rotation() * (delta * t.LossyScale()));
  // The object now carries the horizontal motion; left in the pose, it would be counted twice.
  pose[0].translation.x = skeleton_->joints[0].bind.translation.x;
  pose[0].translation.z = skeleton_->joints[0].bind.translation.z;
}

void Animator::Advance(float dt) {
  EnsureBound();
  // Runs before time moves, so a state chosen now already plays in this frame.
  ApplyParameterRule();
  const float step = dt * speed;
  float from = 0, to = 0;
  if (current_.state >= 0) {
    const BoundState& s = states_[static_cast<size_t>(current_.state)];
    from = current_.time;
    current_.time += step * s.speed;
    to = current_.time;
    const int playing = current_.state;
    // Events fire only when time moves forward; with a negative speed none do.
    if (to > from) FireEvents(s, from, to);
    if (Destroying() || current_.state != playing) {
      // An event switched state or removed us: evaluate what is current now.
      from = to = current_.time;
    }
  }
  if (IsInTransition()) {
    previous_.time += step * states_[static_cast<size_t>(previous_.state)].speed;
    // The absolute value lets a fade finish during reverse playback too.
    fadeElapsed_ += std::abs(step);
  }
  SampleState(current_, pose_);
  // Asked again because the step above may have ended the fade. While it is true fadeDuration_ is
  // above zero, so the division is defined; a 0.2 second fade has w = 0.25 after 0.05 seconds.
  if (IsInTransition()) {
    SampleState(previous_, scratch_);
    const float w = fadeElapsed_ / fadeDuration_;
    for (size_t i = 0; i < pose_.size(); ++i) pose_[i] = Blend(scratch_[i], pose_[i], w);
  } else if (fadeDuration_ > 0) {
    fadeDuration_ = fadeElapsed_ = 0;
    previous_ = {};
  }
  // from equals to after a state switch, so the new state does not move the object until the next
  // step.
  if (applyRootMotion && current_.state >= 0 && to != from)
    ApplyRootMotion(states_[static_cast<size_t>(current_.state)], from, to, pose_);
  Evaluate();
}

void Animator::Evaluate() {
  skeleton_->ModelMatrices(pose_, jointModel_);
  skeleton_->Palette(jointModel_, palette_);
  // Without joints there is nothing to send, and the sinks are left as they were.
  if (palette_.empty()) return;
  SendPalette(Object());
}

void Animator::SendPalette(SceneObject& object) {
  // Same reach as GetComponentsInChildren<PoseSink>() without its list. By index: a sink may add
  // components or children.
  if (!object.ActiveInHierarchy()) return;
  const auto& components = object.Components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    if (c->Destroying()) continue;
    if (auto* sink = dynamic_cast<PoseSink*>(c)) sink->SetBonePalette(palette_);
  }
  const std::vector<Transform*>& children = object.GetTransform().Children();
  for (size_t i = 0; i < children.size(); ++i) SendPalette(children[i]->Object());
}

// Sends a pose without advancing time, so the sinks have a palette before the first LateUpdate.
void Animator::Start() {
  EnsureBound();
  Evaluate();
}

void Animator::LateUpdate() { Advance(Time::deltaTime); }

}  // namespace dw
