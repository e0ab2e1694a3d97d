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

bool SightZones::Hides(const Vec4& s) const {
  if (!active_ || !enclosure_.ContainsSphere(s)) return false;
  // Inside a floor slab (camera not in any storey's clear height) nothing is known to be hidden.
  if (cameraStorey_ >= 0)
    for (size_t i = 0; i < storeys_.size(); ++i)
      if (static_cast<int>(i) != cameraStorey_ && s.y - s.w >= storeys_[i].floorY && s.y + s.w <= storeys_[i].ceilingY)
        return true;
  if (anyRoomHidden_)
    for (const Room& r : rooms_)
      if (r.hidden && r.box.ContainsSphere(s)) return true;
  return false;
}

}  // namespace dw
