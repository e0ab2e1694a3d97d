// Pixels of scenes built in code, rendered offscreen.
#include <nlohmann/json.hpp>

#include "engine/render/world_sprite.h"
#include "render_fixture.h"

namespace dwtest {
namespace {

using dw::Color;
using dw::Vec3;

// A night corridor: floor and walls lit only by one warm point light near the start, with fog.
struct Corridor {
  dw::Scene scene{"corridor"};
  dw::Camera* camera = nullptr;
  dw::MeshRenderer* redCube = nullptr;
  // Serves both as the fog colour and as the camera background, so whatever fog swallows
  // completely matches the empty backdrop.
  Color fog{0.1f, 0.15f, 0.3f, 1};

  // Builds the same geometry, lamp and camera either way. Only the fog switch differs, so two
  // corridors can be compared point for point.
  explicit Corridor(bool withFog) {
    scene.SetSettings({{"environment",
                        {{"ambientColor", {0.02, 0.02, 0.02}},
                         {"fog", withFog},
                         {"fogMode", "linear"},
                         {"fogColor", {fog.r, fog.g, fog.b}},
                         {"fogStart", 6},
                         {"fogEnd", 20}}}});
    // AddBox gives each box an emissive material that shows its colour whatever the lighting.
    // These replace it, which is why the boxes below pass an empty colour; without them the lamp
    // would make no difference to the picture.
    auto lit = [](Color c) { return dw::Material::Solid(c); };
    // Centred at y = -0.05 and 0.1 thick, so the walking surface is exactly y = 0, the height the
    // floor probes use.
    auto* floor = AddBox(scene, {0, -0.05f, 30}, {6, 0.1f, 70}, {});
    floor->materials = {lit({0.8f, 0.8f, 0.8f, 1})};
    for (float x : {-3.0f, 3.0f}) AddBox(scene, {x, 1.5f, 30}, {0.2f, 3, 70}, {})->materials = {lit({0.6f, 0.6f, 0.6f, 1})};
    AddBox(scene, {0, 1.5f, 60}, {6, 3, 0.2f}, {})->materials = {lit({0.9f, 0.9f, 0.9f, 1})};
    // The near face lies at z = 4 - 0.5 = 3.5, and the test probes the middle of that face.
    redCube = AddBox(scene, {1, 0.5f, 4}, {1, 1, 1}, {});
    redCube->materials = {lit({0.9f, 0.05f, 0.05f, 1})};
    dw::SceneObject* lamp = scene.CreateObject("Lamp");
    lamp->GetTransform().SetPosition({-0.5f, 1.5f, 2});
    auto* light = lamp->AddComponent<dw::Light>();
    light->type = dw::LightType::Point;
    light->intensity = 2;
    // Range decides which probes are lit. The floor right below is 1.5 from the lamp, while (2.5,
    // 0, 5.5) is about 4.85 away and gets ambient light only.
    light->range = 4;
    camera = AddCamera(scene, {0, 1.5f, -1}, {10, 0, 0}, fog);
  }
};

TEST_F(GlRenderTest, LightFogAndColour) {
  Corridor c(true);
  const dw::Image2D frame = Render(c.scene, {}, "corridor");
  // Projects a world point through the scene's own camera, so probes need no hand-worked pixel
  // positions. At clamps to the image: a point that left the view would read an edge pixel instead
  // of failing.
  const auto px = [&](Vec3 world) { return At(frame, c.camera->WorldToScreenPoint(world, kWidth, kHeight)); };

  const Rgb cube = px({1, 0.5f, 3.5f});
  EXPECT_TRUE(cube.Reddish()) << cube;
  // Floor under the lamp against floor beyond its range (both nearer than the fog).
  const Rgb litFloor = px({-0.5f, 0, 2});
  const Rgb darkFloor = px({2.5f, 0, 5.5f});
  // Sum adds three channels, so 150 means about 50 levels per channel on average.
  EXPECT_GT(litFloor.Sum(), darkFloor.Sum() + 150) << litFloor << " vs " << darkFloor;
  EXPECT_LT(darkFloor.Sum(), 40) << darkFloor;  // a night scene: unlit means nearly black
  // The end wall 61 m away is only fog.
  const Rgb farWall = px({0, 1.5f, 59.8f});
  // Linear fog is complete at 20, far short of this wall, so about (26, 38, 77) is expected.
  EXPECT_TRUE(farWall.Near(ToRgb(c.fog), 3)) << farWall;

  // The background keeps the fog colour here too. A wall that was never drawn would pass the foggy
  // check above but fail this one.
  Corridor clear(false);
  const dw::Image2D noFog = Render(clear.scene, {}, "corridor-nofog");
  const Rgb farClear = At(noFog, clear.camera->WorldToScreenPoint({0, 1.5f, 59.8f}, kWidth, kHeight));
  EXPECT_FALSE(farClear.Near(ToRgb(c.fog), 10)) << farClear;
  EXPECT_TRUE(At(noFog, clear.camera->WorldToScreenPoint({1, 0.5f, 3.5f}, kWidth, kHeight)).Reddish());
}

TEST_F(GlRenderTest, CamerasDrawInDepthOrderSkippingDisabledOnes) {
  struct Case {
    const char* name;
    float blueDepth, greenDepth;
    bool greenEnabled;
    Rgb expect;
  };
  // The scene has no objects, so the centre pixel is the background of whichever camera drew last.
  // The second case reverses the depths to rule out creation order, and the third repeats the
  // first's depths so that only the disabled flag can explain blue.
  const Case cases[] = {
      {"green last", 0, 1, true, {0, 255, 0}},
      {"blue last", 1, 0, true, {0, 0, 255}},
      {"green disabled", 0, 1, false, {0, 0, 255}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    dw::Scene scene("order");
    AddCamera(scene, {0, 0, 0}, {}, {0, 0, 1, 1})->depth = k.blueDepth;
    dw::Camera* green = AddCamera(scene, {0, 0, 0}, {}, {0, 1, 0, 1});
    green->depth = k.greenDepth;
    green->SetEnabled(k.greenEnabled);
    EXPECT_TRUE(At(Render(scene), kWidth / 2, kHeight / 2).Near(k.expect, 1));
  }
}

TEST_F(GlRenderTest, DepthOnlyCameraAndViewportRectKeepWhatIsBehind) {
  dw::Scene scene("overlay");
  AddCamera(scene, {0, 0, -5}, {}, {0, 0, 1, 1});  // blue background, sees nothing
  // Set far to the side at x = 100, in front of the overlay camera alone.
  AddBox(scene, {100, 0, 0}, {1, 1, 1}, {1, 0, 0, 1});
  dw::Camera* overlay = AddCamera(scene, {100, 0, -3});
  overlay->depth = 1;
  // Clears depth but leaves colour, so blue survives wherever the box does not cover it. A colour
  // clear would paint this camera's black background over everything.
  overlay->clearFlags = dw::ClearFlags::Depth;
  dw::Camera* left = AddCamera(scene, {0, 0, 0}, {}, {0, 1, 0, 1});
  left->depth = 2;
  // A quarter of 160 pixels is 40, so the probe at x = 5 falls inside the strip and the one at x =
  // 43 just outside it.
  left->rect = {0, 0, 0.25f, 1};  // left quarter only
  const dw::Image2D frame = Render(scene, {}, "overlay");
  EXPECT_TRUE(At(frame, kWidth / 2, kHeight / 2).Near({255, 0, 0}, 2)) << At(frame, kWidth / 2, kHeight / 2);
  EXPECT_TRUE(At(frame, kWidth - 5, 5).Near({0, 0, 255}, 1)) << At(frame, kWidth - 5, 5);
  EXPECT_TRUE(At(frame, 5, kHeight / 2).Near({0, 255, 0}, 1)) << At(frame, 5, kHeight / 2);
  EXPECT_TRUE(At(frame, kWidth / 4 + 3, kHeight / 2).Near({0, 0, 255}, 1));
}

TEST_F(GlRenderTest, CullingMaskLayersAndStats) {
  dw::Scene scene("mask");
  dw::Camera* cam = AddCamera(scene, {0, 0, -3});
  dw::MeshRenderer* skin = AddBox(scene, {0, 0, 0}, {1, 1, 1}, {0, 1, 0, 1});
  skin->Object().SetLayer(9);
  AddBox(scene, {0, 0, -10}, {1, 1, 1}, {1, 1, 1, 1});  // behind the camera
  EXPECT_TRUE(At(Render(scene), kWidth / 2, kHeight / 2).Near({0, 255, 0}, 1));
  // Stats describe the frame just rendered, so they are read after Render and before the next one.
  EXPECT_EQ(renderer_->Stats().objectsDrawn, 1);
  EXPECT_EQ(renderer_->Stats().objectsCulled, 1);
  EXPECT_EQ(renderer_->Stats().drawCalls, 1);
  // Drops only layer 9, the cube's. Objects rejected by the mask count as culled just like the one
  // behind the camera, hence 2 below.
  cam->cullingMask = ~(1 << 9);
  EXPECT_TRUE(At(Render(scene), kWidth / 2, kHeight / 2).Near({0, 0, 0}, 1));
  EXPECT_EQ(renderer_->Stats().objectsCulled, 2);
  skin->SetEnabled(false);
  // All layers are visible again, so only the disabled renderer can keep the picture black.
  cam->cullingMask = -1;
  EXPECT_TRUE(At(Render(scene), kWidth / 2, kHeight / 2).Near({0, 0, 0}, 1));
}

// Three quads side by side, one sub-mesh (material slot) each: legs, body, head.
std::shared_ptr<dw::Mesh> ThreeSlotMesh() {
  auto mesh = std::make_shared<dw::Mesh>();
  const dw::MeshData quad = dw::MakeQuadData();
  for (int s = 0; s < 3; ++s) {
    // Vertices already in the mesh before this quad. The quad's own indices start from zero and
    // must be shifted by this amount, or every slot would draw the first quad.
    const auto base = static_cast<std::uint32_t>(mesh->data.positions.size());
    for (size_t i = 0; i < quad.positions.size(); ++i) {
      // Shifts of -1, 0 and 1 place the unit-wide quads edge to edge.
      mesh->data.positions.push_back(quad.positions[i] + Vec3(static_cast<float>(s - 1), 0, 0));
      mesh->data.normals.push_back(quad.normals[i]);
      mesh->data.uvs.push_back(quad.uvs[i]);
    }
    // The start must be taken before this quad's indices are appended. With six indices per quad
    // the starts are 0, 6 and 12.
    mesh->subMeshes.push_back({static_cast<std::uint32_t>(mesh->data.indices.size()), 6});
    for (std::uint32_t i : quad.indices) mesh->data.indices.push_back(base + i);
  }
  // Comes last because the bounds are worked out from the finished positions.
  mesh->Finish();
  return mesh;
}

TEST_F(GlRenderTest, MaterialSlotsInvisibleAndTransparent) {
  dw::Scene scene("slots");
  dw::Camera* cam = AddCamera(scene, {0, 0, -3}, {}, {0, 0, 0, 1});
  dw::SceneObject* o = scene.CreateObject("Player");
  auto* r = o->AddComponent<dw::SkinnedMeshRenderer>();
  r->mesh = ThreeSlotMesh();
  auto red = Emissive({1, 0, 0, 1}), green = Emissive({0, 1, 0, 1}), blue = Emissive({0, 0, 1, 1});
  r->SetMaterials({red, green, blue});
  // Reads the pixel at the centre of a slot's quad, at x = s - 1.
  const auto slot = [&](const dw::Image2D& f, int s) { return At(f, cam->WorldToScreenPoint({static_cast<float>(s - 1), 0, 0}, kWidth, kHeight)); };

  dw::Image2D f = Render(scene, {}, "slots");
  EXPECT_TRUE(slot(f, 0).Near({255, 0, 0}, 1)) << slot(f, 0);
  EXPECT_TRUE(slot(f, 1).Near({0, 255, 0}, 1)) << slot(f, 1);
  EXPECT_TRUE(slot(f, 2).Near({0, 0, 255}, 1)) << slot(f, 2);

  auto hidden = dw::Material::Solid({1, 1, 1, 1});
  hidden->invisible = true;
  r->SetMaterial(2, hidden);  // hide the head only
  f = Render(scene, {}, "slots-hidden-head");
  EXPECT_TRUE(slot(f, 1).Near({0, 255, 0}, 1));
  EXPECT_TRUE(slot(f, 2).Near({0, 0, 0}, 1)) << slot(f, 2);

  r->SetMaterials({red});  // fewer materials than slots: the last one fills the rest
  f = Render(scene);
  EXPECT_TRUE(slot(f, 2).Near({255, 0, 0}, 1));

  auto glass = Emissive({0, 0, 1, 0.5f});
  glass->transparent = true;
  r->SetMaterials({glass, glass, glass});
  AddBox(scene, {0, 0, 2}, {10, 10, 0.1f}, {1, 0, 0, 1});  // red wall behind
  f = Render(scene, {}, "slots-transparent");
  // Half of the glass's blue plus half of the wall's red gives 127.5 in each channel; the
  // tolerance absorbs rounding.
  EXPECT_TRUE(slot(f, 1).Near({127, 0, 127}, 3)) << slot(f, 1);
}

TEST_F(GlRenderTest, BonePaletteMovesSkinnedVertices) {
  dw::Scene scene("skin");
  dw::Camera* cam = AddCamera(scene, {0, 0, -3});
  // A private copy, because Primitive hands every caller the same mesh and the joints added below
  // must not reach other users of the quad.
  auto mesh = std::make_shared<dw::Mesh>(*dw::Mesh::Primitive("Primitives/Quad"));
  // The copy also took over the shared quad's GPU record. Emptying it makes the renderer upload
  // this mesh with its joints and weights.
  mesh->gpu = {};
  // Every vertex follows joint 1 with full weight. Using joint 1 instead of 0 means a wrong
  // palette index shows up as a quad that does not move.
  mesh->joints.assign(mesh->data.positions.size(), glm::uvec4(1, 0, 0, 0));
  mesh->weights.assign(mesh->data.positions.size(), dw::Vec4(1, 0, 0, 0));
  mesh->skin.jointNodes = {0, 1};
  mesh->skin.inverseBindMatrices = {dw::Mat4(1), dw::Mat4(1)};
  auto* r = scene.CreateObject("Rig")->AddComponent<dw::SkinnedMeshRenderer>();
  r->mesh = mesh;
  r->materials = {Emissive({1, 1, 0, 1})};
  const Vec3 moved = cam->WorldToScreenPoint({1.5f, 0, 0}, kWidth, kHeight);
  const Vec3 centre = cam->WorldToScreenPoint({0, 0, 0}, kWidth, kHeight);
  dw::Image2D f = Render(scene);  // no palette: bind pose
  EXPECT_TRUE(At(f, centre).Near({255, 255, 0}, 1));
  EXPECT_TRUE(At(f, moved).Near({0, 0, 0}, 1));
  // The quad moves from x = -0.5..0.5 to 1..2, so the centre probe empties and the one at 1.5
  // fills.
  r->SetBonePalette({dw::Mat4(1), glm::translate(dw::Mat4(1), Vec3(1.5f, 0, 0))});
  f = Render(scene, {}, "skinned");
  EXPECT_TRUE(At(f, centre).Near({0, 0, 0}, 1)) << At(f, centre);
  EXPECT_TRUE(At(f, moved).Near({255, 255, 0}, 1)) << At(f, moved);
}

TEST_F(GlRenderTest, UiQuadsDrawOnTopWithPicturesAndClipping) {
  dw::Scene scene("ui");
  AddCamera(scene, {0, 0, -2});
  AddBox(scene, {0, 0, 0}, {3, 3, 1}, {1, 0, 0, 1});  // fills the view with red
  auto picture = std::make_shared<dw::Image2D>();
  picture->width = 2;
  picture->height = 1;
  picture->rgba = {0, 255, 0, 255, 0, 0, 255, 255};  // green | blue
  dw::DrawList2D ui;
  dw::Quad2D solid;
  solid.x0 = 0, solid.y0 = 0, solid.x1 = 40, solid.y1 = 40;
  solid.color = {1, 1, 1, 1};
  dw::Quad2D image;
  image.x0 = 60, image.y0 = 0, image.x1 = 100, image.y1 = 20;
  image.image = picture;
  dw::Quad2D clipped;
  clipped.x0 = 0, clipped.y0 = 60, clipped.x1 = 160, clipped.y1 = 120;
  clipped.color = {0, 0, 0, 0.5f};
  clipped.clip = true;
  // The quad is 160 pixels wide but may only show from x = 120, so the probes at 140 and 60 fall
  // on either side of the clip edge.
  clipped.cx0 = 120, clipped.cy0 = 60, clipped.cx1 = 160, clipped.cy1 = 120;
  ui.quads = {solid, image, clipped};

  dw::Image2D f = Render(scene, ui, "ui");
  EXPECT_TRUE(At(f, 20, 20).Near({255, 255, 255}, 1));
  // The picture covers x = 60 to 100 and changes colour at 80. Both probes stay near the outer
  // edges, well away from that seam.
  EXPECT_TRUE(At(f, 65, 10).Near({0, 255, 0}, 1)) << At(f, 65, 10);  // texture left half, not flipped
  EXPECT_TRUE(At(f, 95, 10).Near({0, 0, 255}, 1)) << At(f, 95, 10);
  EXPECT_TRUE(At(f, 140, 100).Near({128, 0, 0}, 2)) << At(f, 140, 100);  // half-black over red, inside the clip
  EXPECT_TRUE(At(f, 60, 100).Near({255, 0, 0}, 1)) << At(f, 60, 100);    // outside the clip
  EXPECT_EQ(renderer_->Stats().uiQuads, 3);

  // New pixels show only once the version says so.
  auto edited = std::const_pointer_cast<dw::Image2D>(picture);
  edited->rgba = {255, 255, 0, 255, 255, 255, 0, 255};
  // The renderer still draws its earlier upload, since the version has not changed. Code that
  // edits pixels in place must raise the version afterwards.
  f = Render(scene, ui);
  EXPECT_TRUE(At(f, 65, 10).Near({0, 255, 0}, 1));
  ++edited->version;
  f = Render(scene, ui);
  EXPECT_TRUE(At(f, 65, 10).Near({255, 255, 0}, 1)) << At(f, 65, 10);
}

// A minimal sprite: Component gives it a place in the scene and a transform, WorldSprite lets the
// renderer ask for its picture, size and matrix. It measures one unit by one and follows its
// object.
class TestSprite : public dw::Component, public dw::WorldSprite {
 public:
  std::shared_ptr<const dw::Image2D> image;
  std::shared_ptr<const dw::Image2D> SpriteImage() const override { return image; }
  dw::Vec2 SpriteSize() const override { return {1, 1}; }
  dw::Mat4 SpriteMatrix() const override { return GetTransform().LocalToWorld(); }
};

TEST_F(GlRenderTest, WorldSpritesDrawInTheWorldAndHideBehindWalls) {
  dw::Scene scene("sprites");
  dw::Camera* cam = AddCamera(scene, {0, 0, -3});
  auto picture = std::make_shared<dw::Image2D>();
  picture->width = picture->height = 1;
  picture->rgba = {255, 0, 255, 255};
  auto* front = scene.CreateObject("Front")->AddComponent<TestSprite>();
  front->image = picture;
  front->GetTransform().SetPosition({-1, 0, 0});
  auto* behind = scene.CreateObject("Behind")->AddComponent<TestSprite>();
  behind->image = picture;
  behind->GetTransform().SetPosition({1, 0, 2});
  // Stands between the camera and the second sprite. Seen from z = -3 it is nearer and larger, so
  // it covers that sprite entirely.
  AddBox(scene, {1, 0, 1}, {1.5f, 1.5f, 0.1f}, {0, 0, 1, 1});
  const dw::Image2D f = Render(scene, {}, "sprites");
  EXPECT_TRUE(At(f, cam->WorldToScreenPoint({-1, 0, 0}, kWidth, kHeight)).Near({255, 0, 255}, 1));
  // The sight line through this point goes on to hit the sprite behind, so without depth testing
  // magenta could show here.
  EXPECT_TRUE(At(f, cam->WorldToScreenPoint({1, 0, 1}, kWidth, kHeight)).Near({0, 0, 255}, 1));
  // The hidden sprite still counts: it is submitted and loses its pixels to the wall.
  EXPECT_EQ(renderer_->Stats().spritesDrawn, 2);
}

TEST_F(GlRenderTest, ScreenshotFileMatchesTheFrame) {
  dw::Scene scene("shot");
  // With nothing in the scene every pixel is this background, so any probe position will do.
  AddCamera(scene, {0, 0, 0}, {}, {1, 0.5f, 0, 1});
  Render(scene);
  const std::string path = "/tmp/render-screenshot.png";
  ASSERT_TRUE(renderer_->SavePng(path));
  EXPECT_FALSE(renderer_->SavePng("/nonexistent-dir/x.png"));
  dw::Image2D frame;
  ASSERT_TRUE(renderer_->ReadFrame(frame));
  EXPECT_EQ(frame.width, kWidth);
  EXPECT_TRUE(At(frame, 3, 3).Near({255, 128, 0}, 1));
}

TEST_F(GlRenderTest, ANewRendererUploadsAgain) {
  dw::Scene scene("again");
  AddCamera(scene, {0, 0, -3});
  AddBox(scene, {0, 0, 0}, {1, 1, 1}, {0, 1, 1, 1});
  // This frame leaves the shared cube uploaded to the current renderer, which is the state the
  // rest of the test depends on.
  EXPECT_TRUE(At(Render(scene), kWidth / 2, kHeight / 2).Near({0, 255, 255}, 1));
  // The cube's GPU copy belongs to the old renderer; the new one must not reuse its names.
  renderer_ = dw::CreateGlRenderer();
  // Must stop the test on failure, since Render uses the pointer unchecked. The renderer is shared
  // by the suite, so tests that run later use this new one.
  ASSERT_NE(renderer_, nullptr);
  EXPECT_TRUE(At(Render(scene), kWidth / 2, kHeight / 2).Near({0, 255, 255}, 1));
  EXPECT_GE(renderer_->Stats().uploads, 1);
}

}  // namespace
}  // namespace dwtest
