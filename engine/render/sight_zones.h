#pragma once
// What walls hide, for the renderer: a building's open spaces as cells (rooms, corridor
// segments, stairwells; boxes) joined by portals (doorways; rectangles in the face two cells
// share). Each camera walks from its own cell through the open portals in view, narrowing its
// view to each doorway's edges; a piece is drawn when it touches a cell so reached and that
// cell's narrowed view. The cells must hold all the open space, and what lies between them must
// be solid except at the portals: from a camera inside a cell, nothing outside every cell shows.
// A camera in no cell (outside, inside a wall) hides nothing.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/scene_system.h"
#include "engine/render/view_volume.h"

namespace dw {

class Scene;

struct SightBox {
  Vec3 min{0}, max{0};
  [[nodiscard]] bool Contains(const Vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
  [[nodiscard]] bool Touches(const Vec4& s) const {
    const Vec3 nearest = glm::clamp(Vec3(s), min, max);
    const Vec3 d = nearest - Vec3(s);
    return glm::dot(d, d) <= s.w * s.w;
  }
};

class SightZones : public SceneSystem {
 public:
  static constexpr int kMaxCells = 64;        // cells are bits of a mask
  static constexpr int kMaxDepth = 8;         // doorways one line of sight may pass
  static constexpr int kViewsPerCell = 8;     // past that a cell is seen with the whole frustum

  explicit SightZones(Scene&) {}

  bool enabled = true;     // off: nothing is hidden (benchmarks compare both)
  bool hideLights = true;  // off: lights reach every piece in range, through walls as before

  // Returns the cell's index, or -1 past kMaxCells or for an empty box.
  int AddCell(const SightBox& box);
  // A doorway between cells a and b: `opening` is flat along one axis and lies in the plane that
  // parts the two. `open` (empty: always) says whether sight passes now. False when malformed.
  bool AddPortal(int a, int b, const SightBox& opening, std::function<bool()> open = {});
  void Clear();
  [[nodiscard]] bool Empty() const { return cells_.empty(); }
  [[nodiscard]] int CellCount() const { return static_cast<int>(cells_.size()); }
  [[nodiscard]] const SightBox& Cell(int index) const { return cells_[static_cast<size_t>(index)]; }
  // Grows whenever cells or portals change (static batches regroup their pieces then).
  [[nodiscard]] std::uint64_t Version() const { return version_; }

  // Once per camera, before anything is asked. Without a frustum the camera sees all round.
  void BeginCamera(const Vec3& eye, const ViewVolume& frustum);
  void BeginCamera(const Vec3& eye) { BeginCamera(eye, ViewVolume()); }

  // Bit per cell the sphere touches (camera independent; 0: outside every cell).
  [[nodiscard]] std::uint64_t CellsTouching(const Vec4& sphere) const;
  // The same for a box, which fits walls and slabs far closer; it counts as touching within
  // kTouchMargin, so that a face lying on a cell's bounds belongs to the cell, and so do the
  // pieces set into its walls (doors, frames, signs stand up to a wall's depth beyond the open
  // space: at 5 cm the lobby's doors vanished by day).
  static constexpr float kTouchMargin = 0.3f;
  [[nodiscard]] std::uint64_t CellsTouching(const Vec3& min, const Vec3& max) const;
  // The cell that holds the point, else -1 (the first one where cells meet).
  [[nodiscard]] int CellAt(const Vec3& point) const;
  // True when nothing of the sphere can be seen from the camera of the last BeginCamera.
  [[nodiscard]] bool Hides(const Vec4& sphere) const { return HidesIn(CellsTouching(sphere), sphere); }
  // The same for a sphere whose CellsTouching is known.
  [[nodiscard]] bool HidesIn(std::uint64_t cells, const Vec4& sphere) const;
  // False when a light at `light` with `range` can light nothing the camera sees: its range
  // touches no cell the camera reached (what is seen lies in those cells). Such lights are left
  // out without changing a pixel.
  [[nodiscard]] bool MayLightWhatIsSeen(const Vec3& light, float range) const;
  // True while the last camera hides anything (it stands in a cell, hiding on).
  [[nodiscard]] bool Active() const { return active_; }
  // Cells the last camera reached (0 while nothing is hidden).
  [[nodiscard]] std::uint64_t CellsSeen() const { return active_ ? seen_ : 0; }

 private:
  struct Portal {
    int a, b;
    SightBox opening;
    int axis;     // the flat one
    float plane;  // its coordinate
    std::function<bool()> open;
    bool openNow;
  };
  struct Seen {
    std::array<int, kViewsPerCell> views;
    int count;
  };
  void Walk(int cell, int view, std::uint64_t path, int depth);
  [[nodiscard]] bool OpeningInView(const Portal& p, const ViewVolume& v) const;
  void NarrowThrough(const Portal& p, float towards, ViewVolume& v) const;
  void See(int cell, int view);

  std::vector<SightBox> cells_;
  std::vector<Portal> portals_;
  std::vector<std::vector<int>> portalsOf_;  // per cell
  std::uint64_t version_ = 1;

  bool active_ = false;  // camera inside a cell
  Vec3 eye_{0};
  std::uint64_t seen_ = 0;
  std::vector<Seen> seenViews_;     // per cell; views are indices into views_ (0: the whole frustum)
  std::vector<ViewVolume> views_;
  size_t viewCount_ = 0;
};

}  // namespace dw
