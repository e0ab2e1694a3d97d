/*
 * Merges renderers that stay put into shared world-space meshes and lists the others to be drawn
 * one by one. Refresh drives it all: each entry is compared with its last snapshot through Update,
 * put into or taken out of a cell by Join and Leave, or added to the loose lists. Join and Leave
 * only edit a cell's member list and mark it dirty; Rebuild then makes the mesh of each dirty cell
 * once, after all entries are settled. Cells hold raw renderer pointers, so an entry must leave
 * its cell before it is erased.
 */
#include "engine/render/static_batch.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sight_zones.h"

namespace dw {
namespace {

// So far back that any settle time has passed: at frame 1 the age is 2^40 + 1 frames, while the
// longest wait is 30 << 5 = 960.
constexpr long long kLongAgo = -(1LL << 40);

bool Drawable(const MeshRenderer& r) {
  return r.Enabled() && !r.Destroying() && r.Object().ActiveInHierarchy() && r.mesh && !r.mesh->data.indices.empty();
}

// Compares addresses slot by slot, so a swapped or reordered material counts as a change, but an
// edit inside the same material does not.
bool SameMaterials(const std::vector<const Material*>& seen, const std::vector<std::shared_ptr<const Material>>& now) {
  if (seen.size() != now.size()) return false;
  for (size_t i = 0; i < seen.size(); ++i)
    if (seen[i] != now[i].get()) return false;
  return true;
}

// Rigid, and no slot draws with a blended material (those are sorted by distance per object).
bool Eligible(const MeshRenderer& r) {
  if (!r.mesh || r.mesh->Skinned() || !r.mesh->colors.empty()) return false;  // merged cells carry no vertex colours
  for (size_t i = 0; i < r.mesh->subMeshes.size(); ++i) {
    const std::shared_ptr<const Material> m = r.MaterialAt(static_cast<int>(i));
    if (m && m->transparent && !m->invisible) return false;
  }
  return true;
}

}  // namespace

// Works before the first Refresh too. Destroyed renderers are purged here once the list reaches
// compactAt_, which is then set to twice the survivors: with 300 left the next purge comes at 600,
// so a purge's cost is spread over many calls.
void StaticBatches::Add(MeshRenderer& renderer) {
  if (entries_.size() >= compactAt_) {
    RemoveExpired();
    compactAt_ = std::max<size_t>(256, entries_.size() * 2);
  }
  Entry e;
  e.handle = Handle<MeshRenderer>(&renderer);
  e.renderer = &renderer;
  e.skinnedType = dynamic_cast<SkinnedMeshRenderer*>(&renderer) != nullptr;
  // Frame 0 means no Refresh has run yet: such a renderer may join in the first one. Later
  // arrivals wait from the current frame.
  e.changedFrame = frame_ == 0 ? kLongAgo : frame_;
  entries_.push_back(std::move(e));
}

// Takes a new snapshot whenever anything differs, so a change is reported once. Eligibility is
// worked out only here, and the cached loose bounds are marked stale with it.
bool StaticBatches::Update(Entry& e, const MeshRenderer& r) {
  const bool drawable = Drawable(r);
  const std::uint64_t stamp = r.GetTransform().ChangeStamp();
  const int layer = r.Object().Layer();
  if (e.seen && drawable == e.drawable && stamp == e.stamp && layer == e.layer && r.mesh.get() == e.mesh &&
      SameMaterials(e.materials, r.materials))
    return false;
  // Only a changed transform stamp lengthens the wait; toggling a renderer or swapping its
  // material restarts the wait without doubling it.
  if (e.seen && stamp != e.stamp) ++e.moves;
  const bool first = !e.seen;
  e.seen = true;
  e.drawable = drawable;
  e.stamp = stamp;
  e.layer = layer;
  e.mesh = r.mesh.get();
  e.materials.clear();
  for (const auto& m : r.materials) e.materials.push_back(m.get());
  e.eligible = !e.skinnedType && Eligible(r);
  e.boundsStale = true;
  // The first snapshot is not a change. Reporting one would overwrite the changedFrame that Add
  // chose, and the renderers present from the start would have to wait as well.
  return !first;
}

LooseRenderer LooseRenderer::Of(MeshRenderer& renderer, bool skinned, const SightZones* zones) {
  LooseRenderer out{&renderer, skinned, renderer.WorldBoundingSphere(), 0};
  // Doubled before the cell query below, which must use the enlarged radius.
  if (skinned) out.sphere.w *= 2;
  if (zones) {
    if (skinned) {
      out.sightCells = zones->CellsTouching(out.sphere);
    } else {
      Vec3 lo, hi;
      renderer.WorldBounds(lo, hi);
      out.sightCells = zones->CellsTouching(lo, hi);
    }
  }
  return out;
}

// Order matters: regroup if the sight cells changed, settle every entry, drop the dead ones, then
// rebuild. A cell that several pieces enter or leave in one frame is built once.
void StaticBatches::Refresh(bool merge, const SightZones* zones) {
  ++frame_;
  const bool enabled = mode == Mode::On || (mode == Mode::Auto && merge);
  zones_ = zones && !zones->Empty() ? zones : nullptr;
  // Version 0 stands for no zones. A SightZones starts at 1, so gaining or losing zones also
  // differs from the stored value and regroups everything.
  if (const std::uint64_t version = zones_ ? zones_->Version() : 0; version != zonesVersion_) {
    zonesVersion_ = version;
    for (Entry& e : entries_)
      if (e.cell >= 0) Leave(e);  // joins its new cell below, without waiting
    for (Entry& e : entries_) e.boundsStale = true;
  }
  for (auto& list : loose_) list.clear();
  looseLayers_ = 0;
  drawable_ = 0;
  bool expired = false;
  for (Entry& e : entries_) {
    MeshRenderer* r = e.handle.Get();
    // The renderer is gone, but Leave only compares its address and never follows it. The entry is
    // erased after the loop, as erasing here would disturb the iteration.
    if (!r) {
      if (e.cell >= 0) Leave(e);
      e.renderer = nullptr;
      expired = true;
      continue;
    }
    // A renderer that was just switched off leaves its cell here, before the drawable test below
    // skips it.
    if (Update(e, *r)) {
      e.changedFrame = frame_;
      if (e.cell >= 0) Leave(e);
    }
    if (!e.drawable) continue;
    ++drawable_;
    if (!enabled && e.cell >= 0) Leave(e);
    // The wait doubles per move: none gives 30 frames, three give 30 << 3 = 240, five or more give
    // 960.
    const long long settle = static_cast<long long>(kSettleFrames) << std::min(e.moves, kMaxSettleShift);
    if (enabled && e.cell < 0 && e.eligible && frame_ - e.changedFrame >= settle) Join(e);
    if (e.cell >= 0) continue;
    const auto layer = static_cast<size_t>(std::clamp(e.layer, 0, Layers::kCount - 1));
    if (e.boundsStale) {
      // The mesh can be followed without a test, since Drawable has already required one.
      e.bounds = LooseRenderer::Of(*r, e.skinnedType && r->mesh->Skinned(), zones_);
      e.boundsStale = false;
    }
    loose_[layer].push_back(e.bounds);
    looseLayers_ |= 1u << layer;
  }
  if (expired) RemoveExpired();
  // Cells are never removed, only emptied, so the indices kept in entries and in cellIndex_ stay
  // valid.
  for (size_t i = 0; i < cells_.size(); ++i)
    if (dirty_[i]) {
      Rebuild(cells_[i]);
      dirty_[i] = 0;
    }
}

// Gives the key of the batch cell a piece belongs to; Join adds the spill number. Both forms leave
// bits 53-62 clear for it.
std::uint64_t StaticBatches::CellKey(int layer, const MeshRenderer& renderer) const {
  const Vec4 sphere = renderer.WorldBoundingSphere();
  // Pieces merge by the sight cell nearest their centre, those wholly in it apart from those that
  // also touch others (walls, slabs, doors): a room's furniture is then drawn only while the room
  // is in sight. Keys are a hash (two groups sharing one batch only widen where it is seen); bit
  // 63 keeps them apart from the grid's, bits 53-62 count spills.
  Vec3 lo, hi;
  renderer.WorldBounds(lo, hi);
  if (const std::uint64_t cells = zones_ ? zones_->CellsTouching(lo, hi) : 0; cells != 0) {
    int home = -1;
    float nearest = 0;
    // Visits the set bits from lowest to highest; m &= m - 1 clears the one just handled. A centre
    // inside a box is at distance 0, and on a tie the lower index stays.
    for (std::uint64_t m = cells; m != 0; m &= m - 1) {
      const int c = std::countr_zero(m);
      const SightBox& box = zones_->Cell(c);
      const float d = glm::distance(glm::clamp(Vec3(sphere), box.min, box.max), Vec3(sphere));
      if (home < 0 || d < nearest) home = c, nearest = d;
    }
    // True when home is the only bit: with home 2, a mask of 100 binary is inner, 110 is not.
    const bool inner = cells == std::uint64_t{1} << home;
    // Home 3 gives 7 when inner and 6 when not, so the two groups differ before the layer is mixed
    // in. The steps below are the SplitMix64 finaliser, which spreads these few bits over the
    // whole word.
    std::uint64_t h = (static_cast<std::uint64_t>(home) << 1 | (inner ? 1u : 0u)) ^
                      (static_cast<std::uint64_t>(layer) * 0x9E3779B97F4A7C15ull);
    h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
    h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
    h ^= h >> 31;
    return std::uint64_t{1} << 63 | (h & ((std::uint64_t{1} << 53) - 1));
  }
  const Vec3 centre(sphere);
  // Grid index as 16 unsigned bits. With 8 m cells, x = -3 floors to -1 and is stored as 32767; x
  // = 20 gives 2, stored as 32770. The clamp keeps far positions from spilling into the next
  // field, at the price of sharing the outermost cell.
  const auto axis = [](float v, float size) {
    const float cell = std::floor(v / std::max(size, 0.01f));
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(std::clamp(cell, -32768.0f, 32767.0f)) + 32768) & 0xFFFFu;
  };
  // Layer in bits 48-52, then x, y and z with 16 bits each.
  return static_cast<std::uint64_t>(layer & 31) << 48 | axis(centre.x, cellSize.x) << 32 | axis(centre.y, cellSize.y) << 16 |
         axis(centre.z, cellSize.z);
}

// Tries spill 0, 1, 2 and so on until a cell has room: the 257th piece of a group opens spill 1.
// Starting at 0 each time refills places that earlier members gave up.
void StaticBatches::Join(Entry& e) {
  const std::uint64_t key = CellKey(e.layer, *e.renderer);
  for (std::uint64_t spill = 0;; ++spill) {
    auto [it, made] = cellIndex_.try_emplace(key | spill << 53, static_cast<int>(cells_.size()));
    if (made) {
      // cells_ and dirty_ grow together, as one index serves both.
      cells_.emplace_back();
      cells_.back().layer = e.layer;
      dirty_.push_back(0);
    }
    if (cells_[static_cast<size_t>(it->second)].members.size() < static_cast<size_t>(kMaxMembers)) {
      e.cell = it->second;
      break;
    }
  }
  cells_[static_cast<size_t>(e.cell)].members.push_back(e.renderer);
  dirty_[static_cast<size_t>(e.cell)] = 1;
}

// Needs e.cell >= 0. The last member fills the gap, which changes the order; that is harmless
// because Rebuild renumbers every member.
void StaticBatches::Leave(Entry& e) {
  auto& members = cells_[static_cast<size_t>(e.cell)].members;
  if (auto it = std::find(members.begin(), members.end(), e.renderer); it != members.end()) {
    *it = members.back();
    members.pop_back();
  }
  dirty_[static_cast<size_t>(e.cell)] = 1;
  e.cell = -1;
}

// Also reached from Add, between two Refreshes. The cells left then stay dirty, with their old
// mesh, until the next Refresh.
void StaticBatches::RemoveExpired() {
  for (Entry& e : entries_)
    if (!e.handle.Get()) {
      if (e.cell >= 0) Leave(e);
      e.renderer = nullptr;
    }
  std::erase_if(entries_, [](const Entry& e) { return e.renderer == nullptr; });
}

// Searches all entries. A dirty cell does not count, since its mesh no longer matches its member
// list.
bool StaticBatches::Batched(const MeshRenderer& renderer) const {
  for (const Entry& e : entries_)
    if (e.renderer == &renderer) return e.cell >= 0 && !dirty_[static_cast<size_t>(e.cell)];
  return false;
}

// Members' vertices in world space, grouped by material so that each draw touches only its own
// vertices; one index range per material and view direction. Normals go through each member's
// normal matrix unnormalised, as the shader does for a piece drawn on its own.
void StaticBatches::Rebuild(BatchCell& cell) {
  // Emptied first, so that both early returns, without members or without triangles, leave a cell
  // with no mesh.
  cell.mesh.reset();
  cell.gpu.resource.reset();
  cell.materials.clear();
  cell.vertexMember.clear();
  cell.memberSpheres.clear();
  cell.sightCells = 0;
  if (cell.members.empty()) return;
  // Which material each member's sub-meshes go to.
  scratchPieces_.clear();
  for (size_t k = 0; k < cell.members.size(); ++k) {
    const MeshRenderer* r = cell.members[k];
    cell.memberSpheres.push_back(r->WorldBoundingSphere());
    if (zones_) {
      Vec3 lo, hi;
      r->WorldBounds(lo, hi);
      cell.sightCells |= zones_->CellsTouching(lo, hi);
    }
    for (size_t s = 0; s < r->mesh->subMeshes.size(); ++s) {
      std::shared_ptr<const Material> m = r->MaterialAt(static_cast<int>(s));
      if (m && m->invisible) continue;
      // Finds or adds the material's group by address; a null material forms a group of its own.
      size_t g = 0;
      while (g < cell.materials.size() && cell.materials[g] != m) ++g;
      if (g == cell.materials.size()) cell.materials.push_back(std::move(m));
      scratchPieces_.push_back({static_cast<std::uint32_t>(g), static_cast<std::uint32_t>(k), static_cast<std::uint32_t>(s), 0});
    }
  }
  // Puts the pieces of one material next to each other, so their vertices are too; within a
  // material the member order stays.
  std::stable_sort(scratchPieces_.begin(), scratchPieces_.end(), [](const Piece& a, const Piece& b) { return a.group < b.group; });

  auto mesh = std::make_shared<Mesh>();
  MeshData& out = mesh->data;
  scratchIndices_.clear();
  for (Piece& piece : scratchPieces_) {
    const MeshRenderer* r = cell.members[piece.member];
    const MeshData& in = r->mesh->data;
    const SubMesh& sub = r->mesh->subMeshes[piece.sub];
    const size_t begin = std::min<size_t>(sub.firstIndex, in.indices.size());
    // Added as size_t so the sum cannot wrap in 32 bits. A range past the index buffer is cut
    // short, and an empty one keeps count 0 and adds nothing later.
    const size_t end = std::min<size_t>(static_cast<size_t>(sub.firstIndex) + sub.indexCount, in.indices.size());
    if (begin == end) continue;
    // Only the vertices from the lowest to the highest index used are copied, not the whole source
    // mesh.
    std::uint32_t lo = in.indices[begin], hi = in.indices[begin];
    for (size_t i = begin; i < end; ++i) lo = std::min(lo, in.indices[i]), hi = std::max(hi, in.indices[i]);
    if (hi >= in.positions.size()) continue;  // a broken mesh; drawn on its own it would show garbage
    const Mat4& world = r->GetTransform().LocalToWorld();
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1)
    // the normal (1, 0, 0) becomes (0.5, 0, 0).
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(world)));
    const auto base = static_cast<std::uint32_t>(out.positions.size());
    for (std::uint32_t v = lo; v <= hi; ++v) {
      out.positions.push_back(Vec3(world * Vec4(in.positions[v], 1)));
      // Missing normals and uvs get defaults, so the vertex arrays keep equal lengths.
      out.normals.push_back(normal * (v < in.normals.size() ? in.normals[v] : Vec3(0, 1, 0)));
      out.uvs.push_back(v < in.uvs.size() ? in.uvs[v] : Vec2(0));
      cell.vertexMember.push_back(static_cast<float>(piece.member));
    }
    piece.first = static_cast<std::uint32_t>(scratchIndices_.size());
    // Shifts an index from the source mesh to the merged one: with lo 40 and base 100, index 42
    // becomes 102.
    for (size_t i = begin; i < end; ++i) scratchIndices_.push_back(base + in.indices[i] - lo);
    piece.count = static_cast<std::uint32_t>(scratchIndices_.size()) - piece.first;
  }

  // Each material's pieces once per view direction, nearest first for a camera looking that way:
  // the depth test then rejects most of what a cell hides behind its own walls. Direction-major,
  // so one direction's triangles are one range (the depth pass draws it in one call).
  groupEnds_.clear();
  // One past the last piece of each material: groups 0, 0, 1 give ends 2 and 3.
  for (size_t p = 0; p < scratchPieces_.size(); ++p)
    if (p + 1 == scratchPieces_.size() || scratchPieces_[p + 1].group != scratchPieces_[p].group) groupEnds_.push_back(p + 1);
  groupEnds_.resize(cell.materials.size(), scratchPieces_.size());  // materials whose pieces were all empty
  for (int dir = 0; dir < BatchCell::kDirections; ++dir) {
    const Vec3 axis = BatchCell::Direction(dir);
    size_t from = 0;
    for (size_t g = 0; g < cell.materials.size(); ++g) {
      const size_t to = std::max(groupEnds_[g], from);
      order_.clear();
      for (size_t p = from; p < to; ++p)
        if (scratchPieces_[p].group == g) order_.push_back(static_cast<std::uint32_t>(p));
      // Sorts by the centre's distance along the view axis. Centres at x = 2 and x = 9 come in
      // that order for +X; for -X they give -2 and -9, so the one at 9 comes first.
      std::stable_sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return glm::dot(Vec3(cell.memberSpheres[scratchPieces_[a].member]), axis) <
               glm::dot(Vec3(cell.memberSpheres[scratchPieces_[b].member]), axis);
      });
      const auto first = static_cast<std::uint32_t>(out.indices.size());
      for (std::uint32_t p : order_) {
        const auto at = scratchIndices_.begin() + scratchPieces_[p].first;
        out.indices.insert(out.indices.end(), at, at + scratchPieces_[p].count);
      }
      // Pushed even when the range is empty, or the numbering dir * materials + g would slip.
      mesh->subMeshes.push_back({first, static_cast<std::uint32_t>(out.indices.size()) - first});
      from = to;
    }
  }
  if (out.indices.empty()) {
    cell.materials.clear();
    return;
  }
  mesh->name = "static batch";
  // Must come before the bounds are read: nothing else here sets them.
  mesh->Finish();
  // The sphere around the bounding box: a box of 6 x 8 x 0 has a diagonal of 10, so the radius is
  // 5.
  cell.sphere = Vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, glm::length(mesh->boundsMax - mesh->boundsMin) * 0.5f);
  cell.mesh = std::move(mesh);
}

}  // namespace dw
