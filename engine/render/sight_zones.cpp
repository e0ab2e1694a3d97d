#include "engine/render/sight_zones.h"

namespace dw {

void SightZones::Clear() {
  storeys_.clear();
  rooms_.clear();
  active_ = false;
}

void SightZones::BeginCamera(const Vec3& eye) {
  active_ = enabled && !Empty() && enclosure_.Contains(eye);
  cameraStorey_ = -1;
  anyRoomHidden_ = false;
  if (!active_) return;
  for (size_t i = 0; i < storeys_.size(); ++i)
    if (eye.y >= storeys_[i].floorY && eye.y <= storeys_[i].ceilingY) cameraStorey_ = static_cast<int>(i);
  for (Room& r : rooms_) {
    r.hidden = !r.box.Contains(eye) && !(r.open && r.open());
    anyRoomHidden_ = anyRoomHidden_ || r.hidden;
  }
}

int SightZones::StoreyOf(const Vec4& s) const {
  for (size_t i = 0; i < storeys_.size(); ++i)
    if (s.y - s.w >= storeys_[i].floorY && s.y + s.w <= storeys_[i].ceilingY) return static_cast<int>(i);
  return -1;
}

bool SightZones::HidesLight(const Vec3& light, const Vec4& sphere) const {
  if (!active_ || !hideLights || !enclosure_.ContainsSphere(sphere) || !enclosure_.Contains(light)) return false;
  if (anyRoomHidden_)
    for (const Room& r : rooms_)
      if (r.hidden && r.box.Contains(light)) return true;
  const int lit = StoreyOf(Vec4(light, 0));
  const int piece = StoreyOf(sphere);
  return lit >= 0 && piece >= 0 && lit != piece;
}

bool SightZones::Hides(const Vec4& s) const {
  if (!active_ || !enclosure_.ContainsSphere(s)) return false;
  // Inside a floor slab (camera not in any storey's clear height) nothing is known to be hidden.
  if (cameraStorey_ >= 0) {
    const int storey = StoreyOf(s);
    if (storey >= 0 && storey != cameraStorey_) return true;
  }
  if (anyRoomHidden_)
    for (const Room& r : rooms_)
      if (r.hidden && r.box.ContainsSphere(s)) return true;
  return false;
}

}  // namespace dw
