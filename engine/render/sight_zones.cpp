/*
 * Works out which box-shaped cells a camera can see through the doorways between them, so that
 * objects and lights elsewhere can be skipped. BeginCamera starts Walk in each cell holding the
 * eye; Walk follows open portals, narrows the view at doorways ahead of the eye and has See record
 * the views per cell. HidesIn and MayLightWhatIsSeen then answer from that state until the next
 * BeginCamera or Clear. Cell sets are 64-bit masks in which bit i stands for cells_[i].
 */
#include "engine/render/sight_zones.h"

#include <bit>
#include <cmath>

namespace dw {
namespace {

constexpr float kOnPlane = 0.02f;  // an eye this close to a doorway's plane stands in it [m]

}  // namespace

int SightZones::AddCell(const SightBox& box) {
  // Written as a negated test so that NaN bounds are refused along with flat or inverted boxes.
  if (cells_.size() >= static_cast<size_t>(kMaxCells) || !(box.min.x < box.max.x && box.min.y < box.max.y && box.min.z < box.max.z))
    return -1;
  const int index = CellCount();
  cells_.push_back(box);
  portalsOf_.emplace_back();
  seenViews_.emplace_back();
  ++version_;
  return index;
}

bool SightZones::AddPortal(int a, int b, const SightBox& opening, std::function<bool()> open) {
  const int n = CellCount();
  if (a < 0 || b < 0 || a >= n || b >= n || a == b) return false;
  const Vec3 size = opening.max - opening.min;
  // The thinnest side gives the doorway's axis: a size of (1, 2, 0) gives axis 2, with u = 0 and v
  // = 1.
  int axis = 0;
  for (int i = 1; i < 3; ++i)
    if (size[i] < size[axis]) axis = i;
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  if (!(size[axis] >= 0 && size[axis] < 1e-3f && size[u] > 0 && size[v] > 0)) return false;
  const float plane = opening.min[axis];
  // The two cells lie on opposite sides of the plane.
  const float ca = (cells_[static_cast<size_t>(a)].min[axis] + cells_[static_cast<size_t>(a)].max[axis]) * 0.5f - plane;
  const float cb = (cells_[static_cast<size_t>(b)].min[axis] + cells_[static_cast<size_t>(b)].max[axis]) * 0.5f - plane;
  // The product is negative only when the centres lie on different sides; a centre on the plane
  // gives 0 and is refused.
  if (!(ca * cb < 0)) return false;
  portals_.push_back({a, b, opening, axis, plane, std::move(open), true});
  portalsOf_[static_cast<size_t>(a)].push_back(static_cast<int>(portals_.size()) - 1);
  portalsOf_[static_cast<size_t>(b)].push_back(static_cast<int>(portals_.size()) - 1);
  ++version_;
  return true;
}

void SightZones::Clear() {
  cells_.clear();
  portals_.clear();
  portalsOf_.clear();
  seenViews_.clear();
  active_ = false;
  seen_ = 0;
  ++version_;
}

std::uint64_t SightZones::CellsTouching(const Vec4& sphere) const {
  std::uint64_t mask = 0;
  for (size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i].Touches(sphere)) mask |= std::uint64_t{1} << i;
  return mask;
}

std::uint64_t SightZones::CellsTouching(const Vec3& min, const Vec3& max) const {
  std::uint64_t mask = 0;
  const Vec3 lo = min - Vec3(kTouchMargin), hi = max + Vec3(kTouchMargin);
  for (size_t i = 0; i < cells_.size(); ++i) {
    const SightBox& c = cells_[i];
    if (lo.x <= c.max.x && hi.x >= c.min.x && lo.y <= c.max.y && hi.y >= c.min.y && lo.z <= c.max.z && hi.z >= c.min.z)
      mask |= std::uint64_t{1} << i;
  }
  return mask;
}

int SightZones::CellAt(const Vec3& point) const {
  for (size_t i = 0; i < cells_.size(); ++i)
    if (cells_[i].Contains(point)) return static_cast<int>(i);
  return -1;
}

void SightZones::BeginCamera(const Vec3& eye, const ViewVolume& frustum) {
  eye_ = eye;
  seen_ = 0;
  viewCount_ = 0;
  active_ = false;
  // Leaving active_ false, here or when no cell holds the eye, makes HidesIn hide nothing and
  // every light count.
  if (!enabled || Empty()) return;
  // Each door is asked once per camera, so the whole walk works from one answer; an empty function
  // counts as open.
  for (Portal& p : portals_) p.openNow = !p.open || p.open();
  for (Seen& s : seenViews_) s.count = 0;
  // views_ is a pool whose first viewCount_ entries are in use, with the whole frustum at index 0.
  if (views_.empty()) views_.emplace_back();
  views_[0] = frustum;
  viewCount_ = 1;
  for (size_t c = 0; c < cells_.size(); ++c)
    if (cells_[c].Contains(eye)) {
      active_ = true;
      Walk(static_cast<int>(c), 0, std::uint64_t{1} << c, 0);
    }
}

void SightZones::See(int cell, int view) {
  seen_ |= std::uint64_t{1} << cell;
  Seen& s = seenViews_[static_cast<size_t>(cell)];
  if (s.count > 0 && s.views[0] == 0) return;  // already seen with the whole frustum
  // A full list falls back to the whole frustum, which may show too much but does not lose a view.
  if (view == 0 || s.count == kViewsPerCell) {
    s.views[0] = 0;
    s.count = 1;
    return;
  }
  s.views[static_cast<size_t>(s.count++)] = view;
}

// Depth first from the camera's cell; a line of sight never comes back into a cell it left, so
// a path skips the cells it already holds.
void SightZones::Walk(int cell, int view, std::uint64_t path, int depth) {
  See(cell, view);
  if (depth == kMaxDepth) return;
  for (int index : portalsOf_[static_cast<size_t>(cell)]) {
    const Portal& p = portals_[static_cast<size_t>(index)];
    const int other = p.a == cell ? p.b : p.a;
    if (!p.openNow || (path >> other & 1u)) continue;
    const SightBox& from = cells_[static_cast<size_t>(cell)];
    const float towards = (from.min[p.axis] + from.max[p.axis]) * 0.5f < p.plane ? 1.0f : -1.0f;  // into `other`
    // With the plane at 4 and `from` below it, an eye at 1 gives 3 and an eye at 5 gives -1.
    const float ahead = (p.plane - eye_[p.axis]) * towards;  // eye to the doorway's plane, forwards
    int next = view;
    if (ahead > kOnPlane) {
      if (!OpeningInView(p, views_[static_cast<size_t>(view)])) continue;
      // Built as a copy, because sibling doorways still need the old view and emplace_back may
      // move views_.
      ViewVolume narrowed = views_[static_cast<size_t>(view)];
      NarrowThrough(p, towards, narrowed);
      if (views_.size() <= viewCount_) views_.emplace_back();
      views_[viewCount_] = narrowed;
      next = static_cast<int>(viewCount_++);
    } else {
      // Standing in the doorway: both sides are seen with the view as it is. Behind the plane,
      // the doorway cannot be looked through.
      const int u = (p.axis + 1) % 3, v = (p.axis + 2) % 3;
      const bool within = eye_[u] >= p.opening.min[u] - kOnPlane && eye_[u] <= p.opening.max[u] + kOnPlane &&
                          eye_[v] >= p.opening.min[v] - kOnPlane && eye_[v] <= p.opening.max[v] + kOnPlane;
      if (ahead < -kOnPlane || !within) continue;
    }
    Walk(other, next, path | std::uint64_t{1} << other, depth + 1);
  }
}

bool SightZones::OpeningInView(const Portal& p, const ViewVolume& v) const {
  const int u = (p.axis + 1) % 3, w = (p.axis + 2) % 3;
  Vec3 corners[4];
  for (int k = 0; k < 4; ++k) {
    corners[k][p.axis] = p.plane;
    corners[k][u] = (k == 1 || k == 2) ? p.opening.max[u] : p.opening.min[u];
    corners[k][w] = k >= 2 ? p.opening.max[w] : p.opening.min[w];
  }
  // Only an opening with all four corners behind one plane is rejected, so a near miss can pass
  // but a visible one is kept.
  for (int i = 0; i < v.count; ++i) {
    const Vec4& plane = v.planes[static_cast<size_t>(i)];
    bool anyInside = false;
    for (const Vec3& c : corners) anyInside = anyInside || glm::dot(Vec3(plane), c) + plane.w >= 0;
    if (!anyInside) return false;
  }
  return true;
}

// The planes through the eye and each edge of the opening, and the opening's own plane: what is
// seen through a doorway lies beyond it and inside the cone it leaves.
void SightZones::NarrowThrough(const Portal& p, float towards, ViewVolume& v) const {
  const int u = (p.axis + 1) % 3, w = (p.axis + 2) % 3;
  Vec3 corners[4];
  // The corners go round the rectangle, so each consecutive pair is an edge of it.
  for (int k = 0; k < 4; ++k) {
    corners[k][p.axis] = p.plane;
    corners[k][u] = (k == 1 || k == 2) ? p.opening.max[u] : p.opening.min[u];
    corners[k][w] = k >= 2 ? p.opening.max[w] : p.opening.min[w];
  }
  const Vec3 centre = (p.opening.min + p.opening.max) * 0.5f;
  for (int k = 0; k < 4; ++k) {
    Vec3 n = glm::cross(corners[k] - eye_, corners[(k + 1) % 4] - eye_);
    // The cross product's direction depends on the side the eye is on, so it is turned to face the
    // opening.
    if (glm::dot(n, centre - eye_) < 0) n = -n;
    v.Add(n, eye_);
  }
  Vec3 normal(0);
  normal[p.axis] = towards;
  v.Add(normal, centre);
}

bool SightZones::HidesIn(std::uint64_t cells, const Vec4& sphere) const {
  if (!active_) return false;
  // m &= m - 1 drops the lowest set bit, so 1010 binary visits cells 1 and 3. With no seen cell in
  // the mask the sphere is hidden at once.
  for (std::uint64_t m = cells & seen_; m != 0; m &= m - 1) {
    const Seen& s = seenViews_[static_cast<size_t>(std::countr_zero(m))];
    for (int i = 0; i < s.count; ++i)
      if (views_[static_cast<size_t>(s.views[static_cast<size_t>(i)])].Touches(sphere)) return false;
  }
  return true;
}

bool SightZones::MayLightWhatIsSeen(const Vec3& light, float range) const {
  if (!active_ || !hideLights) return true;
  const Vec4 reach(light, range);
  // A light counts when its reach touches any seen cell, even if the light itself stands in an
  // unseen one.
  for (std::uint64_t m = seen_; m != 0; m &= m - 1)
    if (cells_[static_cast<size_t>(std::countr_zero(m))].Touches(reach)) return true;
  return false;
}

}  // namespace dw
