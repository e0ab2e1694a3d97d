#pragma once
// Keyframed joint motion: per-joint translation, rotation and scale tracks, sampled linearly
// (rotations by slerp), held (step) or by cubic Hermite splines with per-key tangents, and events
// that call a named operation at a time.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/core/math.h"

namespace dw {

enum class Interpolation : std::uint8_t { Linear, Step, CubicSpline };

template <class T>
struct Track {
  std::vector<float> times;  // seconds, ascending
  std::vector<T> values;     // one per time
  Interpolation interpolation = Interpolation::Linear;
  // CubicSpline only: one each per time, in value units per second (rotations: the quaternion's
  // components, normalised after interpolation).
  std::vector<T> inTangents;
  std::vector<T> outTangents;

  [[nodiscard]] bool Empty() const { return times.empty() || values.size() != times.size(); }
  void Add(float time, const T& value) {
    times.push_back(time);
    values.push_back(value);
  }
  // Value at `time`; the first and last keys hold outside the keyed range. Requires !Empty().
  [[nodiscard]] T Sample(float time) const;
};

struct JointChannel {
  int joint = -1;  // index into the skeleton the clip was made for
  Track<Vec3> translation;
  Track<Quat> rotation;
  Track<Vec3> scale;
};

// Calls `operation` on the components of the animator's object when playback reaches `time`.
struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string operation;
};

// Calls `fire` for every event that playback passes going from `from` to `to` (unwrapped
// seconds since the state began, from < to): an event at e fires when from <= e + k * duration
// < to for a whole loop count k. Without looping each event fires at most once, those at the
// end when playback reaches the end. At most `maxPerCall` events fire.
void ForEachEventBetween(const std::vector<AnimationEvent>& events, float duration, bool loop, float from, float to,
                         const std::function<void(const AnimationEvent&)>& fire, int maxPerCall = 64);

class AnimationClip {
 public:
  std::string name;
  float duration = 0;  // seconds; > 0 for a usable clip
  bool loop = true;
  std::vector<JointChannel> channels;
  std::vector<AnimationEvent> events;  // ascending time

  // Writes the keyed joints of `pose` at `time` seconds (wrapped when looping, else clamped);
  // joints without a channel keep what `pose` holds.
  void Sample(float time, std::vector<JointPose>& pose) const;
  // Clip-local time of an unwrapped playback time.
  [[nodiscard]] float LocalTime(float time) const;
  // The free function above with this clip's events, duration and loop flag.
  void ForEachEventBetween(float from, float to, const std::function<void(const AnimationEvent&)>& fire,
                           int maxPerCall = 64) const {
    dw::ForEachEventBetween(events, duration, loop, from, to, fire, maxPerCall);
  }
  // Largest key time over all tracks (0 when none).
  [[nodiscard]] float LastKeyTime() const;
};

}  // namespace dw
