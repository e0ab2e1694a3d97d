// Copies of one mesh and material drawn with one instanced call must look exactly like the copies
// drawn one by one (each keeps its own placement and nearest lamps), also after copies change,
// and take fewer draw calls.
#include <functional>
#include <string>

#include "engine/render/static_batch.h"
#include "render_fixture.h"

namespace dwtest {
namespace {

using dw::Vec3;

// A dining hall at night: rows of chairs (turned, scaled unevenly, so their normals need their
// own matrices) and round stools in two materials, more lamps than one draw lights, a spot, fog
// and a glass pane made of the chairs' mesh.
struct Hall {
  dw::Scene scene{"hall"};
  std::vector<dw::MeshRenderer*> chairs;
  std::shared_ptr<dw::Material> wood = dw::Material::Solid({0.55f, 0.35f, 0.2f, 1}, "wood");

  explicit Hall(int extraLamps = 0) {
    scene.System<dw::StaticBatches>().mode = dw::StaticBatches::Mode::Off;
    auto floor = dw::Material::Solid({0.4f, 0.4f, 0.45f, 1}, "floor");
    auto red = dw::Material::Solid({0.6f, 0.1f, 0.1f, 1}, "red");
    auto blue = dw::Material::Solid({0.1f, 0.2f, 0.6f, 1}, "blue");
    const auto piece = [&](const char* mesh, Vec3 at, Vec3 size, Vec3 turn, const std::shared_ptr<dw::Material>& m) {
      dw::MeshRenderer* r = AddBox(scene, at, size, {}, mesh);
      r->GetTransform().SetEulerAngles(turn);
      r->materials = {m};
      return r;
    };
    for (int i = 0; i < 6; ++i)
      for (int j = 0; j < 7; ++j)
        piece("Primitives/Cube", {-5.0f + 2.0f * static_cast<float>(i), -0.05f, -1.0f + 2.0f * static_cast<float>(j)}, {2, 0.1f, 2},
              {0, 0, 0}, floor);
    for (int i = 0; i < 24; ++i) {
      const float x = -4.5f + static_cast<float>(i % 6) * 1.8f, z = 1.0f + static_cast<float>(i / 6) * 2.5f;
      chairs.push_back(piece("Primitives/Cube", {x, 0.35f, z}, {0.5f, 0.7f + 0.05f * static_cast<float>(i % 3), 0.45f},
                             {0, 17.0f * static_cast<float>(i), 4.0f * static_cast<float>(i % 4)}, wood));
    }
    for (int i = 0; i < 10; ++i)
      piece("Primitives/Sphere", {-3.0f + 0.7f * static_cast<float>(i), 0.3f, 10.0f}, {0.4f, 0.3f, 0.4f}, {0, 0, 0}, i % 2 ? red : blue);
    auto glass = dw::Material::Solid({0.6f, 0.8f, 1, 0.35f});
    glass->transparent = true;
    piece("Primitives/Cube", {3, 1.5f, 3}, {2, 2, 0.05f}, {0, 0, 0}, glass);
    for (int i = 0; i < 12; ++i) AddLamp(scene, {-5.0f + static_cast<float>(i % 6) * 2, 2.6f, 2.0f + static_cast<float>(i / 6) * 6}, 5);
    for (int i = 0; i < extraLamps; ++i) AddLamp(scene, {-40.0f - static_cast<float>(i), 2.6f, 40}, 0.5f);  // far off, lighting nothing here
    NightFogAndTorch(scene);
    AddCamera(scene, {0, 1.6f, -1.5f}, {14, 0, 0}, {0.02f, 0.02f, 0.03f, 1});
  }
};

class InstancedRenderTest : public GlRenderTest {
 protected:
  void TearDown() override {
    if (renderer_) renderer_->SetInstancing(true);
  }

  // The hall drawn copy by copy, then instanced; returns the instanced frame's counters.
  dw::RenderStats ExpectSameAsOneByOne(Hall& hall, const char* png) {
    renderer_->SetInstancing(false);
    const dw::Image2D single = Render(hall.scene, {}, (std::string(png) + "-single").c_str());
    const dw::RenderStats singleStats = renderer_->Stats();
    EXPECT_EQ(singleStats.instancedDraws, 0);
    renderer_->SetInstancing(true);
    const dw::Image2D instanced = Render(hall.scene, {}, png);
    const dw::RenderStats stats = renderer_->Stats();
    const Diff d = Compare(single, instanced);
    EXPECT_LE(d.largest, 3) << "see /tmp/render-" << png << ".png";
    EXPECT_EQ(d.pixels, 0);
    EXPECT_EQ(stats.objectsDrawn, singleStats.objectsDrawn);
    EXPECT_EQ(stats.triangles, singleStats.triangles);
    EXPECT_LE(stats.drawCalls, singleStats.drawCalls);
    return stats;
  }
};

TEST_F(InstancedRenderTest, CopiesDrawnTogetherLookLikeCopiesDrawnOneByOne) {
  Hall hall;
  Render(hall.scene);
  const dw::RenderStats s = ExpectSameAsOneByOne(hall, "instanced-hall");
  // Floor tiles, chairs, and the stools in each of their two materials; the glass pane is
  // transparent and keeps its own draw.
  EXPECT_EQ(s.instancedDraws, 4);
  EXPECT_EQ(s.drawCalls, 5);
  EXPECT_GE(s.instances, 24 + 10);
  // Few switches: four instanced draws and the pane, in two programs.
  EXPECT_LE(s.stateChanges, 5 * 3 + 2);
}

TEST_F(InstancedRenderTest, CopiesThatChangeStillLookRight) {
  struct Case {
    const char* name;
    std::function<void(Hall&)> change;
  };
  const Case cases[] = {
      {"a chair put away", [](Hall& h) { h.chairs[3]->Object().SetActive(false); }},
      {"a chair moved", [](Hall& h) { h.chairs[7]->GetTransform().SetPosition({-1.5f, 0.9f, 4}); }},
      {"a chair repainted", [](Hall& h) { h.chairs[2]->SetMaterial(0, dw::Material::Solid({0.1f, 0.5f, 0.1f, 1})); }},
      {"all chairs but one destroyed", [](Hall& h) {
         for (size_t i = 1; i < h.chairs.size(); ++i) h.scene.Destroy(&h.chairs[i]->Object());
         h.scene.FlushDestroyed();
       }},
      {"a lamp switched off", [](Hall& h) { h.scene.FindObjectsOfType<dw::Light>().front()->SetEnabled(false); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Hall hall;
    const dw::Image2D before = Render(hall.scene);
    k.change(hall);
    ExpectSameAsOneByOne(hall, "instanced-change");
    EXPECT_GT(Compare(before, Render(hall.scene)).pixels, 0);  // the change shows
  }
}

TEST_F(InstancedRenderTest, MoreLampsThanAListReachesDrawsCopiesOneByOne) {
  Hall hall(130);
  const dw::RenderStats s = ExpectSameAsOneByOne(hall, "instanced-many-lamps");
  EXPECT_EQ(s.instancedDraws, 0);
}

}  // namespace
}  // namespace dwtest
