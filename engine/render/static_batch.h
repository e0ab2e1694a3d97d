#pragma once
// Static batching, per scene: mesh renderers that stay put are merged into world-space meshes,
// one per layer and spatial cell, with one sub-mesh per material. A cell draws with one call per
// material instead of one per piece, and is culled as a whole. Where the scene has sight cells
// (SightZones: rooms, corridors, stairwells), batch cells follow them: a room's own furniture is
// one batch, drawn only while the room is in sight, and the pieces on its bounds (walls, slabs,
// doors) another; pieces in no sight cell keep the grid.
//
// Who joins: plain MeshRenderers (never skinned ones) with a rigid mesh and only opaque
// materials, once what they draw (world placement, mesh, materials, layer, enabled and active)
// has stayed the same: at once for those present when the scene is first drawn, after
// kSettleFrames drawn frames for later ones. Any change takes a renderer out of its cell at
// once (the cell is rebuilt without it in the same frame) and it is drawn on its own; each move
// doubles its wait before it may join again, so things that keep moving stay out.
// A material's `transparent` and `invisible` flags are read when the cell is built.
//
// The GL renderer calls Refresh once per frame (merging unless it rasterises in software);
// headless runs never do, so nothing is merged there.
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/handle.h"
#include "engine/object/layers.h"
#include "engine/object/scene_system.h"
#include "engine/render/gpu_resource.h"

namespace dw {

class Material;
class Mesh;
class MeshRenderer;
class Scene;
class SightZones;

struct BatchCell {
  // Each material's triangles are stored once per view direction (+X, -X, +Z, -Z), pieces
  // ordered nearest first for a camera looking that way.
  static constexpr int kDirections = 4;
  [[nodiscard]] static Vec3 Direction(int dir) {
    return dir == 0 ? Vec3(1, 0, 0) : dir == 1 ? Vec3(-1, 0, 0) : dir == 2 ? Vec3(0, 0, 1) : Vec3(0, 0, -1);
  }
  // The stored direction closest to a camera's forward vector.
  [[nodiscard]] static int DirectionOf(const Vec3& forward) {
    if (std::abs(forward.x) >= std::abs(forward.z)) return forward.x >= 0 ? 0 : 1;
    return forward.z >= 0 ? 2 : 3;
  }

  int layer = 0;
  Vec4 sphere{0, 0, 0, 0};  // world bounds of the merged vertices (centre, radius)
  std::shared_ptr<const Mesh> mesh;  // world space; nullptr while the cell is empty
  // Sub-mesh dir * materials.size() + g is drawn with materials[g] (nullptr: the renderer's
  // plain default material); one direction's sub-meshes follow each other without a gap.
  std::vector<std::shared_ptr<const Material>> materials;
  std::vector<float> vertexMember;     // per vertex of `mesh`: index into members (lit per member)
  std::vector<MeshRenderer*> members;  // valid until the next Refresh; at most kMaxMembers
  std::vector<Vec4> memberSpheres;     // world bounding sphere of each member
  std::uint64_t sightCells = 0;        // sight cells any member's box touches (SightZones::CellsTouching)
  mutable GpuSlot gpu;                 // the renderer's copy; emptied when the cell is rebuilt
};

// A renderer drawn on its own this frame.
struct LooseRenderer {
  MeshRenderer* renderer = nullptr;
  bool skinned = false;  // a SkinnedMeshRenderer with a skinned mesh: bone palette program
  // World bounding sphere, doubled for a skinned piece (animated vertices leave the bind pose),
  // and the sight cells it touches (its box; the sphere for a skinned piece; 0 without cells).
  // Kept from frame to frame while the piece does not move.
  Vec4 sphere{0, 0, 0, 0};
  std::uint64_t sightCells = 0;

  [[nodiscard]] static LooseRenderer Of(MeshRenderer& renderer, bool skinned, const SightZones* zones);
};

class StaticBatches : public SceneSystem {
 public:
  static constexpr int kSettleFrames = 30;   // drawn frames a later renderer must stay unchanged
  static constexpr int kMaxSettleShift = 5;  // moves double that wait, up to 32 times
  static constexpr int kMaxMembers = 256;    // per cell; a full cell opens another one at the same place (up to 1023 times)

  explicit StaticBatches(Scene&) {}

  // Cell size [m, x y z], cells aligned on its multiples. A renderer in no sight cell belongs to
  // the grid cell of its bounding sphere's centre. Set before the first Refresh.
  Vec3 cellSize{8, 3.6f, 8};
  // Auto: the renderer decides (the GL renderer draws pieces on their own, hidden by sight cells
  // and instanced, which takes fewer calls than merged cells).
  // Off: every renderer is drawn on its own (cells are emptied at the next Refresh).
  enum class Mode : std::uint8_t { Auto, On, Off };
  Mode mode = Mode::Auto;

  // Called by MeshRenderer::OnCreate. Destroyed renderers are noticed through their handle.
  void Add(MeshRenderer& renderer);
  // Once per drawn frame, before anything is drawn: notices changes, rebuilds the cells whose
  // members changed and lists the renderers drawn on their own. `merge`: what Auto means for
  // the calling renderer. `zones` (may be null): the scene's sight cells, which group the pieces;
  // when they change, every piece is grouped again.
  void Refresh(bool merge = true, const SightZones* zones = nullptr);

  // Cells, empty ones included (skip those without members). Valid until the next Refresh.
  [[nodiscard]] const std::vector<BatchCell>& Cells() const { return cells_; }
  // Drawable renderers outside every cell, by layer.
  [[nodiscard]] const std::vector<LooseRenderer>& Loose(int layer) const { return loose_[static_cast<size_t>(layer)]; }
  // Bit per layer that has loose renderers.
  [[nodiscard]] std::uint32_t LooseLayers() const { return looseLayers_; }
  // Enabled, active renderers with triangles, batched or not.
  [[nodiscard]] int DrawableCount() const { return drawable_; }
  // True when the renderer is in a built cell (after the last Refresh).
  [[nodiscard]] bool Batched(const MeshRenderer& renderer) const;

 private:
  struct Entry {
    Handle<MeshRenderer> handle;
    MeshRenderer* renderer = nullptr;
    bool skinnedType = false;  // a SkinnedMeshRenderer: never batched
    bool seen = false;         // snapshot taken
    bool drawable = false;
    bool eligible = false;     // rigid mesh, opaque materials
    int layer = 0;
    std::uint64_t stamp = 0;
    const Mesh* mesh = nullptr;
    std::vector<const Material*> materials;
    long long changedFrame = 0;
    int moves = 0;
    int cell = -1;
    bool boundsStale = true;  // `bounds` is from an older snapshot or older sight cells
    LooseRenderer bounds;
  };
  // Compares the renderer with its snapshot and takes a new one; true when something changed.
  bool Update(Entry& e, const MeshRenderer& r);
  void Join(Entry& e);
  void Leave(Entry& e);
  void RemoveExpired();
  void Rebuild(BatchCell& cell);
  [[nodiscard]] std::uint64_t CellKey(int layer, const MeshRenderer& renderer) const;

  std::vector<Entry> entries_;
  std::vector<BatchCell> cells_;
  std::vector<char> dirty_;  // per cell
  std::unordered_map<std::uint64_t, int> cellIndex_;
  std::array<std::vector<LooseRenderer>, Layers::kCount> loose_;
  std::uint32_t looseLayers_ = 0;
  int drawable_ = 0;
  long long frame_ = 0;
  const SightZones* zones_ = nullptr;  // during Refresh
  std::uint64_t zonesVersion_ = 0;     // of the sight cells the pieces are grouped by
  size_t compactAt_ = 256;  // Add drops expired entries past this size (headless runs never Refresh)
  struct Piece {  // one sub-mesh of a member; its indices in scratchIndices_ once copied
    std::uint32_t group, member, sub, first = 0, count = 0;
  };
  std::vector<std::uint32_t> scratchIndices_;
  std::vector<Piece> scratchPieces_;
  std::vector<std::uint32_t> order_;
  std::vector<size_t> groupEnds_;
};

}  // namespace dw
