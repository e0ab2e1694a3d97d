// Merged static pieces must look exactly like the pieces drawn one by one, also after pieces
// change, and take fewer draw calls.
#include <functional>

#include "engine/render/static_batch.h"
#include "render_fixture.h"

namespace dwtest {
namespace {

using dw::Color;
using dw::Vec3;

// A furnished night room: walls and furniture sharing a few materials, more lamps than one draw
// takes (so pieces are lit by different lamps), a spot light, fog, a glowing sign, a glass pane.
struct Room {
  dw::Scene scene{"room"};
  dw::Camera* camera = nullptr;
  dw::MeshRenderer* chair = nullptr;
  dw::MeshRenderer* table = nullptr;
  std::shared_ptr<dw::Material> wood = dw::Material::Solid({0.55f, 0.35f, 0.2f, 1}, "wood");

  Room() {
    scene.System<dw::StaticBatches>().mode = dw::StaticBatches::Mode::On;
    auto wall = dw::Material::Solid({0.7f, 0.65f, 0.6f, 1}, "wall");
    auto floor = dw::Material::Solid({0.4f, 0.4f, 0.45f, 1}, "floor");
    const auto box = [&](Vec3 at, Vec3 size, const std::shared_ptr<dw::Material>& m) {
      dw::MeshRenderer* r = AddBox(scene, at, size, {});
      r->materials = {m};
      return r;
    };
    // Built like the hotel: many small pieces.
    for (int i = 0; i < 6; ++i) {
      const float x = -5.0f + 2.0f * static_cast<float>(i);
      for (int j = 0; j < 7; ++j) box({x, -0.05f, -1.0f + 2.0f * static_cast<float>(j)}, {2, 0.1f, 2}, floor);
      box({x, 3.05f, 5}, {2, 0.1f, 14}, floor);
      box({x, 1.5f, 12}, {2, 3, 0.2f}, wall);
    }
    for (float x : {-6.0f, 6.0f})
      for (int j = 0; j < 7; ++j) box({x, 1.5f, -1.0f + 2.0f * static_cast<float>(j)}, {0.2f, 3, 2}, wall);
    for (int i = 0; i < 4; ++i) box({-4.5f + 3.0f * static_cast<float>(i), 1.0f, 11.5f}, {0.6f, 2, 0.6f}, wood);  // wardrobes
    table = box({0, 0.4f, 6}, {2, 0.8f, 1}, wood);
    chair = box({1.5f, 0.3f, 5}, {0.5f, 0.6f, 0.5f}, wood);
    box({-2, 2.5f, 11.85f}, {1.5f, 0.4f, 0.1f}, Emissive({0.9f, 0.1f, 0.1f, 1}));  // exit sign
    auto glass = dw::Material::Solid({0.6f, 0.8f, 1, 0.35f});
    glass->transparent = true;
    box({3, 1.5f, 3}, {2, 2, 0.05f}, glass);
    for (int i = 0; i < 12; ++i)  // a row of dim lamps along the ceiling
      AddLamp(scene, {-5.0f + static_cast<float>(i % 6) * 2, 2.6f, 2.0f + static_cast<float>(i / 6) * 6}, 5);
    NightFogAndTorch(scene);
    camera = AddCamera(scene, {0, 1.6f, -1}, {8, 0, 0}, {0.02f, 0.02f, 0.03f, 1});
  }

  // Batching asked for: by default the renderer leaves it off.
  dw::StaticBatches& Batches() { return scene.System<dw::StaticBatches>(); }
};

class BatchRenderTest : public GlRenderTest {
 protected:
  // The same scene drawn piece by piece, then as it is batched now.
  void ExpectSameAsUnbatched(Room& room, const char* png) {
    dw::StaticBatches& batches = room.Batches();
    batches.mode = dw::StaticBatches::Mode::Off;
    renderer_->SetInstancing(false);  // instancing alone takes fewer calls than cells here
    const dw::Image2D single = Render(room.scene, {}, (std::string(png) + "-single").c_str());
    const int singleCalls = renderer_->Stats().drawCalls;
    renderer_->SetInstancing(true);
    batches.mode = dw::StaticBatches::Mode::On;
    const dw::Image2D merged = Render(room.scene, {}, png);
    const dw::RenderStats stats = renderer_->Stats();
    EXPECT_GT(stats.batchesDrawn, 0);
    EXPECT_LT(stats.drawCalls, singleCalls);
    const Diff d = Compare(single, merged);
    EXPECT_LE(d.largest, 3) << "see /tmp/render-" << png << ".png";
    EXPECT_EQ(d.pixels, 0);
  }
};

TEST_F(BatchRenderTest, MergedPiecesLookLikeSinglePieces) {
  Room room;
  room.Batches().cellSize = {4, 4, 4};  // several cells, each lit by its own lamps
  Render(room.scene);
  ExpectSameAsUnbatched(room, "batch-room");
  EXPECT_TRUE(room.Batches().Batched(*room.table));
  // The lamps and fog really shape the picture: it is not one flat colour.
  const dw::Image2D frame = Render(room.scene);
  const Rgb lit = At(frame, room.camera->WorldToScreenPoint({0, 0.8f, 5.5f}, kWidth, kHeight));
  const Rgb sign = At(frame, room.camera->WorldToScreenPoint({-2, 2.5f, 11.8f}, kWidth, kHeight));
  EXPECT_GT(lit.Sum(), 60) << lit;
  EXPECT_TRUE(sign.Reddish()) << sign;
}

TEST_F(BatchRenderTest, PiecesThatChangeStillLookRight) {
  struct Case {
    const char* name;
    std::function<void(Room&)> change;
  };
  const Case cases[] = {
      {"chair put away", [](Room& r) { r.chair->Object().SetActive(false); }},
      {"chair moved", [](Room& r) { r.chair->GetTransform().SetPosition({-1.5f, 0.3f, 4}); }},
      {"table repainted", [](Room& r) { r.table->SetMaterial(0, dw::Material::Solid({0.1f, 0.5f, 0.1f, 1})); }},
      {"table destroyed", [](Room& r) {
         r.scene.Destroy(&r.table->Object());
         r.scene.FlushDestroyed();
       }},
      {"a lamp switched off", [](Room& r) { r.scene.FindObjectsOfType<dw::Light>().front()->SetEnabled(false); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Room room;
    const dw::Image2D before = Render(room.scene);
    k.change(room);
    ExpectSameAsUnbatched(room, "batch-change");
    EXPECT_GT(Compare(before, Render(room.scene)).pixels, 0);  // the change shows
  }
}

TEST_F(BatchRenderTest, ACameraSeeingOnlyAnEmptyLayerDrawsNothing) {
  Room room;
  dw::Camera* overlay = AddCamera(room.scene, {0, 1.6f, -1});
  overlay->depth = 1;
  overlay->clearFlags = dw::ClearFlags::Depth;
  overlay->cullingMask = 1 << 7;
  Render(room.scene);
  room.camera->SetEnabled(false);
  Render(room.scene);
  const dw::RenderStats s = renderer_->Stats();
  EXPECT_EQ(s.cameras, 1);
  EXPECT_EQ(s.drawCalls, 0);
  EXPECT_EQ(s.objectsDrawn, 0);
  EXPECT_EQ(s.objectsCulled, room.Batches().DrawableCount());
}

}  // namespace
}  // namespace dwtest
