/*
 * Evaluates keyframed clips and finds the events that playback passes. AnimationClip::Sample turns
 * playback time into clip time, then lets each non-empty track find the two keys around it and
 * interpolate between them. Event lookup works on unwrapped time instead, so that a step across a
 * loop boundary still reports the events on both sides.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <cmath>

namespace dw {
namespace {

Vec3 Interpolate(const Vec3& a, const Vec3& b, float t) { return glm::mix(a, b, t); }
// slerp takes the shorter arc; normalising removes rounding drift so the result stays a unit
// rotation.
Quat Interpolate(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, t)); }

// Cubic Hermite from value p0 with tangent m0 to p1 with m1 (tangents already scaled by the span).
template <class T>
T HermiteSum(const T& p0, const T& m0, const T& p1, const T& m1, float t) {
  // The weights give p0 at t = 0 and p1 at t = 1; at t = 0.5 they are 0.5, 0.125, 0.5 and -0.125.
  const float t2 = t * t, t3 = t2 * t;
  return (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * m0 + (-2 * t3 + 3 * t2) * p1 + (t3 - t2) * m1;
}
Vec3 Hermite(const Vec3& p0, const Vec3& m0, const Vec3& p1, const Vec3& m1, float t) { return HermiteSum(p0, m0, p1, m1, t); }
Quat Hermite(const Quat& p0, const Quat& m0, const Quat& p1, const Quat& m1, float t) {
  const Quat q = HermiteSum(p0, m0, p1, m1, t);
  // A sum of quaternions can cancel out to almost zero, which has no direction to normalise, so
  // the first key is used.
  return glm::length(q) > 1e-8f ? glm::normalize(q) : p0;
}

}  // namespace

template <class T>
T Track<T>::Sample(float time) const {
  if (time <= times.front() || times.size() == 1) return values.front();
  if (time >= times.back()) return values.back();
  // The checks above leave a time strictly inside the keys, so both neighbours exist. With keys at
  // 0, 1 and 3, time 1 gives hi = 2 and lo = 1: a key applies from its exact time on. Time 2 then
  // gives t = 0.5.
  const auto it = std::upper_bound(times.begin(), times.end(), time);
  const size_t hi = static_cast<size_t>(it - times.begin());
  const size_t lo = hi - 1;
  if (interpolation == Interpolation::Step) return values[lo];
  const float span = times[hi] - times[lo];
  const float t = span > 0 ? (time - times[lo]) / span : 0.0f;
  if (interpolation == Interpolation::CubicSpline && inTangents.size() == times.size() && outTangents.size() == times.size())
    return Hermite(values[lo], outTangents[lo] * span, values[hi], inTangents[hi] * span, t);
  return Interpolate(values[lo], values[hi], t);
}

// Sample is defined in this source file, so a track of another type needs its own line here to
// link.
template struct Track<Vec3>;
template struct Track<Quat>;

float AnimationClip::LocalTime(float time) const {
  if (duration <= 0) return 0;
  if (!loop) return std::clamp(time, 0.0f, duration);
  float t = std::fmod(time, duration);
  // fmod keeps the sign: with duration 2, -0.25 stays -0.25 and becomes 1.75 here.
  if (t < 0) t += duration;
  return t;
}

void AnimationClip::Sample(float time, std::vector<JointPose>& pose) const {
  const float t = LocalTime(time);
  for (const JointChannel& c : channels) {
    if (c.joint < 0 || static_cast<size_t>(c.joint) >= pose.size()) continue;
    JointPose& p = pose[static_cast<size_t>(c.joint)];
    if (!c.translation.Empty()) p.translation = c.translation.Sample(t);
    if (!c.rotation.Empty()) p.rotation = c.rotation.Sample(t);
    if (!c.scale.Empty()) p.scale = c.scale.Sample(t);
  }
}

void ForEachEventBetween(const std::vector<AnimationEvent>& events, float duration, bool loop, float from, float to,
                         const std::function<void(const AnimationEvent&)>& fire, int maxPerCall) {
  if (!(to > from) || events.empty() || duration <= 0) return;
  int fired = 0;
  if (!loop) {
    if (from >= duration) return;  // held at the end: everything has fired
    for (const AnimationEvent& e : events) {
      // The range excludes `to`, so an event at the very end needs this case to fire when playback
      // lands exactly on duration.
      const bool atEnd = e.time >= duration && to >= duration;
      if ((from <= e.time && e.time < to) || atEnd) {
        if (fired++ >= maxPerCall) return;
        fire(e);
      }
    }
    return;
  }
  // Walk the loops that [from, to) touches, in time order.
  const double d = duration;
  // With duration 1, an event at 0.25 and a step from 0.9 to 2.3, k runs 0, 1, 2 and the event
  // fires at 1.25 and 2.25.
  for (double k = std::floor(from / d); k * d < to; k += 1) {
    for (const AnimationEvent& e : events) {
      const double at = k * d + e.time;
      if (at >= from && at < to) {
        if (fired++ >= maxPerCall) return;
        fire(e);
      }
    }
  }
}

float AnimationClip::LastKeyTime() const {
  float last = 0;
  for (const JointChannel& c : channels) {
    if (!c.translation.times.empty()) last = std::max(last, c.translation.times.back());
    if (!c.rotation.times.empty()) last = std::max(last, c.rotation.times.back());
    if (!c.scale.times.empty()) last = std::max(last, c.scale.times.back());
  }
  return last;
}

}  // namespace dw
