// Which renderers the static batches take, when they let them go, and what a cell holds.
// No GL: StaticBatches is plain CPU work.
#include <gtest/gtest.h>

#include <functional>

#include "engine/object/scene.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/static_batch.h"

namespace {

using dw::StaticBatches;
using dw::Vec3;

// A scene with its batches and one shared material, run without a window. Tests place pieces, let
// frames pass, and compare what was merged with what stayed loose.
struct World {
  dw::Scene scene{"batches"};
  StaticBatches& batches = scene.System<StaticBatches>();
  // Shared by the pieces, so that those in one cell fall into one material group.
  std::shared_ptr<dw::Material> stone = dw::Material::Solid({0.5f, 0.5f, 0.5f, 1}, "stone");

  // Makes a cube with its centre at `at`. The scene owns the object and its renderer, so the
  // returned pointer is good until that object is destroyed.
  dw::MeshRenderer* Piece(Vec3 at, const char* name = "Piece") {
    dw::SceneObject* o = scene.CreateObject(name);
    o->GetTransform().SetPosition(at);
    auto* r = o->AddComponent<dw::MeshRenderer>();
    r->mesh = dw::Mesh::Primitive("Primitives/Cube");
    r->materials = {stone};
    return r;
  }
  // A frame here is just one Refresh, the call in which pieces join and leave; nothing is drawn.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) batches.Refresh();
  }
  // Loose renderers are listed per layer, so the total has to go through the layers.
  [[nodiscard]] int LooseCount() const {
    int n = 0;
    for (int layer = 0; layer < dw::Layers::kCount; ++layer) n += static_cast<int>(batches.Loose(layer).size());
    return n;
  }
  // Counts the cells that have a mesh, not the length of Cells(): a cell without one holds nothing
  // to draw.
  [[nodiscard]] int CellsWithMembers() const {
    int n = 0;
    for (const dw::BatchCell& c : batches.Cells()) n += c.mesh ? 1 : 0;
    return n;
  }
};

TEST(StaticBatches, PiecesPresentAtTheFirstFrameJoinAtOnceLaterOnesAfterSettling) {
  World w;
  dw::MeshRenderer* early = w.Piece({0, 0, 0});
  w.Frames(1);
  EXPECT_TRUE(w.batches.Batched(*early));
  dw::MeshRenderer* late = w.Piece({1, 0, 0});
  // The late piece stays loose for kSettleFrames - 1 refreshes and joins in the one after, so this
  // pins the wait to the exact frame.
  w.Frames(StaticBatches::kSettleFrames - 1);
  EXPECT_FALSE(w.batches.Batched(*late));
  EXPECT_EQ(w.LooseCount(), 1);
  w.Frames(1);
  EXPECT_TRUE(w.batches.Batched(*late));
  EXPECT_EQ(w.LooseCount(), 0);
  // Merged and loose pieces both count as drawable: two here, though none is loose any more.
  EXPECT_EQ(w.batches.DrawableCount(), 2);
}

TEST(StaticBatches, AChangeTakesAPieceOutAtOnce) {
  struct Case {
    const char* name;
    // Takes the world as well, because the parent case has to create an object and run frames.
    std::function<void(World&, dw::MeshRenderer&)> change;
    bool drawable;  // still drawn (on its own) after the change
  };
  const Case cases[] = {
      {"moved", [](World&, dw::MeshRenderer& r) { r.GetTransform().SetPosition({0, 0.5f, 0}); }, true},
      {"parent moved", [](World& w, dw::MeshRenderer& r) {
         dw::SceneObject* parent = w.scene.CreateObject("Parent");
         r.GetTransform().SetParent(&parent->GetTransform());
         // A piece that moved waits 2 * kSettleFrames, so four times that is enough for it to be
         // merged again. Otherwise it would still be loose from the reparenting, and the parent's
         // move would prove nothing.
         w.Frames(StaticBatches::kSettleFrames * 4);  // reparenting is a move too: let it settle
         // Only the parent is touched; the piece's world position changes while its local one does
         // not.
         parent->GetTransform().SetPosition({0, 1, 0});
       }, true},
      {"material swapped", [](World&, dw::MeshRenderer& r) { r.SetMaterial(0, dw::Material::Solid({1, 0, 0, 1})); }, true},
      {"layer changed", [](World&, dw::MeshRenderer& r) { r.Object().SetLayer(5); }, true},
      {"disabled", [](World&, dw::MeshRenderer& r) { r.SetEnabled(false); }, false},
      {"deactivated", [](World&, dw::MeshRenderer& r) { r.Object().SetActive(false); }, false},
      {"mesh removed", [](World&, dw::MeshRenderer& r) { r.mesh = nullptr; }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    World w;
    // A neighbour that must stay merged: one piece's change may not throw the rest of its cell
    // out.
    dw::MeshRenderer* stays = w.Piece({2, 0, 0});
    dw::MeshRenderer* r = w.Piece({0, 0, 0});
    w.Frames(1);
    ASSERT_TRUE(w.batches.Batched(*r));
    k.change(w, *r);
    // One refresh is enough to leave, unlike joining, which has to wait; a stale merged copy would
    // otherwise be drawn in the old place.
    w.Frames(1);
    EXPECT_FALSE(w.batches.Batched(*r));
    EXPECT_TRUE(w.batches.Batched(*stays));
    EXPECT_EQ(w.LooseCount(), k.drawable ? 1 : 0);
    // The neighbour counts in any case, and the changed piece only while it can still be drawn: 2
    // or 1.
    EXPECT_EQ(w.batches.DrawableCount(), k.drawable ? 2 : 1);
    // The cell now holds only the piece that stayed.
    for (const dw::BatchCell& c : w.batches.Cells())
      if (c.mesh) {
        EXPECT_EQ(c.members, std::vector<dw::MeshRenderer*>{stays});
      }
  }
}

TEST(StaticBatches, APieceThatMovedWaitsTwiceAsLongBeforeItJoinsAgain) {
  World w;
  dw::MeshRenderer* r = w.Piece({0, 0, 0});
  w.Frames(1);
  r->GetTransform().SetPosition({0, 1, 0});
  // This frame notices the move and takes the piece out. The doubled wait is counted from the
  // frames after it.
  w.Frames(1);
  w.Frames(2 * StaticBatches::kSettleFrames - 1);
  EXPECT_FALSE(w.batches.Batched(*r));
  w.Frames(1);
  EXPECT_TRUE(w.batches.Batched(*r));

  // Back in its cell, it shows where it is now.
  for (const dw::BatchCell& c : w.batches.Cells())
    if (c.mesh) {
      // The y of the bounding sphere's centre: 1 after the move, where a cell built from the old
      // position would give 0.
      EXPECT_NEAR(c.sphere.y, 1.0f, 1e-5f);
    }
}

TEST(StaticBatches, SkinnedBlendedAndSwitchedOffRenderersAreDrawnOnTheirOwn) {
  World w;
  auto* skinned = w.scene.CreateObject("Rig")->AddComponent<dw::SkinnedMeshRenderer>();
  skinned->mesh = dw::Mesh::Primitive("Primitives/Cube");
  dw::MeshRenderer* glass = w.Piece({0, 0, 0});
  auto clear = dw::Material::Solid({1, 1, 1, 0.5f});
  clear->transparent = true;
  glass->materials = {clear};
  dw::MeshRenderer* wall = w.Piece({1, 0, 0});
  w.Frames(1);
  EXPECT_FALSE(w.batches.Batched(*skinned));
  EXPECT_FALSE(w.batches.Batched(*glass));
  EXPECT_TRUE(w.batches.Batched(*wall));
  // The skinned cube and the glass; the wall is in a cell.
  EXPECT_EQ(w.LooseCount(), 2);

  w.batches.mode = StaticBatches::Mode::Off;
  w.Frames(1);
  EXPECT_FALSE(w.batches.Batched(*wall));
  EXPECT_EQ(w.LooseCount(), 3);
  // Switching off also drops the cell meshes, or the wall would be drawn twice, merged and loose.
  EXPECT_EQ(w.CellsWithMembers(), 0);
  w.batches.mode = StaticBatches::Mode::On;  // nothing changed: it goes back at once
  w.Frames(1);
  EXPECT_TRUE(w.batches.Batched(*wall));
  w.batches.mode = StaticBatches::Mode::Auto;  // a renderer that does not want merging
  // In Auto mode the argument of Refresh decides, and false sends the wall back out.
  w.batches.Refresh(false);
  EXPECT_FALSE(w.batches.Batched(*wall));
}

TEST(StaticBatches, DestroyedPiecesLeaveTheirCell) {
  World w;
  dw::MeshRenderer* a = w.Piece({0, 0, 0});
  dw::MeshRenderer* b = w.Piece({1, 0, 0});
  w.Frames(1);
  w.scene.Destroy(&a->Object());
  // Destroy is completed here, before the next refresh. From now on `a` dangles and must not be
  // read; only `b` is.
  w.scene.FlushDestroyed();
  w.Frames(1);
  ASSERT_EQ(w.CellsWithMembers(), 1);
  for (const dw::BatchCell& c : w.batches.Cells())
    if (c.mesh) {
      EXPECT_EQ(c.members, std::vector<dw::MeshRenderer*>{b});
    }
  EXPECT_EQ(w.batches.DrawableCount(), 1);
}

TEST(StaticBatches, CellsSplitByPlaceLayerAndSize) {
  World w;
  // With 4 m cells, x = 1 and x = 2 give index 0 and x = 9 gives index 2. Together with the piece
  // on layer 3 that makes three cells. Set before the first frame, when pieces are assigned.
  w.batches.cellSize = {4, 4, 4};
  w.Piece({1, 0, 1});
  w.Piece({2, 0, 3});   // same cell
  w.Piece({9, 0, 1});   // the next cell but one along x
  w.Piece({1, 0, 1})->Object().SetLayer(3);  // same place, other layer
  w.Frames(1);
  EXPECT_EQ(w.CellsWithMembers(), 3);

  World crowd;
  // Steps of one millimetre keep the crowd in one place, so the member limit alone splits it:
  // kMaxMembers + 10 pieces need two cells.
  for (int i = 0; i < StaticBatches::kMaxMembers + 10; ++i) crowd.Piece({0.001f * static_cast<float>(i), 0, 0});
  crowd.Frames(1);
  EXPECT_EQ(crowd.CellsWithMembers(), 2);
  for (const dw::BatchCell& c : crowd.batches.Cells())
    EXPECT_LE(c.members.size(), static_cast<size_t>(StaticBatches::kMaxMembers));
}

TEST(StaticBatches, ACellHoldsWorldSpaceTrianglesPerMaterialNearestFirst) {
  World w;
  auto brick = dw::Material::Solid({0.6f, 0.2f, 0.1f, 1}, "brick");
  auto hidden = dw::Material::Solid({1, 1, 1, 1});
  hidden->invisible = true;
  dw::MeshRenderer* east = w.Piece({3, 0, 0});
  dw::MeshRenderer* west = w.Piece({1, 0, 0});
  west->GetTransform().SetLocalScale({2, 1, 1});
  // Materials are replaced before the first frame, so the piece joins with them and no change is
  // seen later.
  w.Piece({2, 0, 0})->materials = {brick};
  w.Piece({2, 0, 2})->materials = {hidden};  // draws nothing
  w.Frames(1);
  ASSERT_EQ(w.CellsWithMembers(), 1);
  const dw::BatchCell& cell = w.batches.Cells().front();
  ASSERT_EQ(cell.materials.size(), 2u);
  const dw::Mesh& mesh = *cell.mesh;
  // Sub-meshes are ordered by direction, then by material: direction `dir` and group `g` are at
  // dir * 2 + g. The hidden material gets no group, which leaves two.
  ASSERT_EQ(mesh.subMeshes.size(), 2u * dw::BatchCell::kDirections);
  const size_t cube = dw::Mesh::Primitive("Primitives/Cube")->data.indices.size();
  // The order of the materials within a cell is not relied on, so the stone group is looked up.
  const size_t stoneGroup = cell.materials[0].get() == w.stone.get() ? 0 : 1;
  // World-space bounds: the west piece is 2 m wide around x = 1, the east one ends at 3.5.
  EXPECT_NEAR(mesh.boundsMin.x, 0.0f, 1e-5f);
  EXPECT_NEAR(mesh.boundsMax.x, 3.5f, 1e-5f);
  EXPECT_NEAR(mesh.boundsMax.z, 0.5f, 1e-5f);  // the hidden piece adds nothing
  for (int dir = 0; dir < dw::BatchCell::kDirections; ++dir) {
    const dw::SubMesh& stone = mesh.subMeshes[static_cast<size_t>(dir) * 2 + stoneGroup];
    // Both stone cubes appear in each direction's range: the indices are repeated per direction,
    // and only their order differs.
    EXPECT_EQ(stone.indexCount, 2 * cube);
    // Looking along +X the west piece comes first, along -X the east one.
    const auto first = static_cast<size_t>(cell.vertexMember[mesh.data.indices[stone.firstIndex]]);
    // The first index of the range leads to a vertex, the vertex to its member, and so to the
    // piece drawn first.
    const dw::MeshRenderer* nearest = cell.members[first];
    if (dir == 0) {
      EXPECT_EQ(nearest, west);
    }
    if (dir == 1) {
      EXPECT_EQ(nearest, east);
    }
  }
  // One direction's sub-meshes follow each other (the depth pass draws them as one range).
  for (int dir = 0; dir < dw::BatchCell::kDirections; ++dir)
    EXPECT_EQ(mesh.subMeshes[dir * 2].firstIndex + mesh.subMeshes[dir * 2].indexCount, mesh.subMeshes[dir * 2 + 1].firstIndex);
  // Every vertex names the member it came from.
  ASSERT_EQ(cell.vertexMember.size(), mesh.data.positions.size());
  for (size_t v = 0; v < mesh.data.positions.size(); ++v) {
    const auto m = static_cast<size_t>(cell.vertexMember[v]);
    ASSERT_LT(m, cell.members.size());
    // Positions and spheres are both in world space, so a vertex tied to the wrong member would
    // fall outside its sphere. The small slack is for rounding.
    EXPECT_LT(glm::distance(mesh.data.positions[v], Vec3(cell.memberSpheres[m])), cell.memberSpheres[m].w + 1e-4f);
  }
  EXPECT_TRUE(w.batches.Batched(*east));
}

}  // namespace
