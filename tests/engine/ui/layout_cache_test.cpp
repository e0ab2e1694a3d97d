// The kept layout: a canvas is laid out again exactly when something it depends on changed.
// A steady canvas is detected by planting a wrong last-layout rect: only a fresh layout fixes it.
#include <functional>
#include <string>

#include "ui_fixture.h"

namespace {

using dw::Vec2;

constexpr int kW = 800, kH = 600;

struct CacheFixture {
  dw::Scene scene{"cache"};
  dw::SceneObject* canvas = nullptr;
  dw::SceneObject* panel = nullptr;
  dw::SceneObject* box = nullptr;   // 100 x 50 at (10, 20) inside the panel
  dw::SceneObject* other = nullptr; // a second panel at (400, 0)
  dw::SceneObject* hidden = nullptr;

  CacheFixture() {
    dwtest::SetUpUi();
    canvas = dwtest::MakeCanvas(scene, 0);
    panel = dwtest::MakeBox(scene, canvas, {0, 0}, {400, 600}, "Panel", false);
    box = dwtest::MakeBox(scene, panel, {10, 20}, {100, 50}, "Box");
    other = dwtest::MakeBox(scene, canvas, {400, 0}, {400, 600}, "Other", false);
    hidden = dwtest::MakeBox(scene, panel, {200, 300}, {50, 50}, "Hidden");
    hidden->SetActive(false);
    Ui().Layout(kW, kH);
  }
  dw::UiSystem& Ui() { return scene.System<dw::UiSystem>(); }
  static dw::RectTransform* Rt(dw::SceneObject* o) { return o->GetComponent<dw::RectTransform>(); }
  // Writes a rect no layout would produce.
  static void Plant(dw::SceneObject* o) { Rt(o)->SetLastLayout({-1, -1, -1, -1}, {}, 1); }
  static bool Planted(dw::SceneObject* o) { return Rt(o)->LastScreenRect().x0 == -1; }
};

TEST(LayoutCacheTest, ASteadyCanvasIsNotLaidOutAgain) {
  CacheFixture f;
  CacheFixture::Plant(f.box);
  f.Ui().Layout(kW, kH);
  f.Ui().ProcessPointerSamples(kW, kH, {});
  dw::DrawList2D list;
  f.Ui().BuildDrawList(kW, kH, list);
  EXPECT_TRUE(CacheFixture::Planted(f.box));
  EXPECT_EQ(list.quads.size(), 1u) << "the cached graphics are still drawn";
  EXPECT_EQ(f.Ui().Raycast({50, 550}), f.box->GetComponent<dw::Image>()) << "and still take the pointer";
}

TEST(LayoutCacheTest, EveryInputOfTheLayoutMakesItRunAgain) {
  struct Case {
    const char* what;
    std::function<void(CacheFixture&)> change;
  };
  const Case cases[] = {
      {"anchoredPosition", [](CacheFixture& f) { CacheFixture::Rt(f.box)->anchoredPosition = {30, 20}; }},
      {"sizeDelta", [](CacheFixture& f) { CacheFixture::Rt(f.box)->sizeDelta = {10, 10}; }},
      {"anchors", [](CacheFixture& f) { CacheFixture::Rt(f.box)->anchorMax = {1, 0}; }},
      {"pivot", [](CacheFixture& f) { CacheFixture::Rt(f.box)->pivot = {1, 1}; }},
      {"a parent's rect", [](CacheFixture& f) { CacheFixture::Rt(f.panel)->anchoredPosition = {5, 5}; }},
      {"a parent's local scale", [](CacheFixture& f) { f.panel->GetTransform().SetLocalScale({2, 2, 1}); }},
      {"a sibling activated", [](CacheFixture& f) { f.hidden->SetActive(true); }},
      {"a new child", [](CacheFixture& f) { dwtest::MakeBox(f.scene, f.panel, {0, 0}, {5, 5}, "New"); }},
      {"reparented", [](CacheFixture& f) { f.box->GetTransform().SetParent(&f.other->GetTransform(), false); }},
      {"a component added", [](CacheFixture& f) { f.box->AddComponent<dw::CanvasGroup>()->alpha = 0.5f; }},
      {"a graphic disabled", [](CacheFixture& f) { f.box->GetComponent<dw::Image>()->SetEnabled(false); }},
      {"raycastTarget", [](CacheFixture& f) { f.box->GetComponent<dw::Image>()->raycastTarget = false; }},
      {"the canvas scaler", [](CacheFixture& f) { f.canvas->GetComponent<dw::Canvas>()->scaleFactor = 2; }},
      {"blocksRaycasts", [](CacheFixture& f) { f.canvas->GetComponent<dw::Canvas>()->blocksRaycasts = false; }},
  };
  for (const Case& c : cases) {
    CacheFixture f;
    CacheFixture::Plant(f.box);
    c.change(f);
    f.Ui().Layout(kW, kH);
    EXPECT_FALSE(CacheFixture::Planted(f.box)) << c.what;
  }

  CacheFixture f;
  CacheFixture::Plant(f.box);
  f.Ui().Layout(1024, 768);
  EXPECT_FALSE(CacheFixture::Planted(f.box)) << "screen size";
}

TEST(LayoutCacheTest, ChangesShowInRectsHitsAndDrawing) {
  CacheFixture f;
  dw::RectTransform* rt = CacheFixture::Rt(f.box);
  rt->anchoredPosition = {300, 20};
  f.Ui().ProcessPointerSamples(kW, kH, {});
  EXPECT_FLOAT_EQ(rt->LastScreenRect().x0, 300);
  EXPECT_EQ(f.Ui().Raycast({320, 550}), f.box->GetComponent<dw::Image>());
  EXPECT_EQ(f.Ui().Raycast({50, 550}), nullptr);

  // A panel shown later is laid out and takes the pointer.
  f.hidden->SetActive(true);
  f.Ui().ProcessPointerSamples(kW, kH, {});
  EXPECT_TRUE(CacheFixture::Rt(f.hidden)->LaidOut());
  EXPECT_EQ(f.Ui().Raycast({220, 280}), f.hidden->GetComponent<dw::Image>());

  // A group that lets the pointer through, then one that fades.
  auto* group = f.panel->AddComponent<dw::CanvasGroup>();
  group->blocksRaycasts = false;
  f.Ui().Layout(kW, kH);
  EXPECT_EQ(f.Ui().Raycast({320, 550}), nullptr);
  group->blocksRaycasts = true;
  group->alpha = 0.25f;
  dw::DrawList2D list;
  f.Ui().BuildDrawList(kW, kH, list);
  ASSERT_EQ(list.quads.size(), 2u);
  EXPECT_FLOAT_EQ(list.quads[0].color.a, 0.25f);

  // A mask switched off and on again over the same tree: the scissor follows.
  auto* mask = f.panel->AddComponent<dw::RectMask2D>();
  f.Ui().BuildDrawList(kW, kH, list);
  EXPECT_TRUE(list.quads[0].clip);
  mask->SetEnabled(false);
  f.Ui().BuildDrawList(kW, kH, list);
  EXPECT_FALSE(list.quads[0].clip);
  mask->SetEnabled(true);
  CacheFixture::Rt(f.panel)->sizeDelta = {200, 600};
  f.Ui().BuildDrawList(kW, kH, list);
  ASSERT_TRUE(list.quads[0].clip);
  EXPECT_FLOAT_EQ(list.quads[0].cx1, 200);

  // Text and colour are read at every draw, with no layout change.
  auto* label = f.scene.CreateObject("Label", &f.other->GetTransform())->AddComponent<dw::Text>();
  label->SetFont(dwtest::UiFont());
  label->text = "ab";
  f.Ui().BuildDrawList(kW, kH, list);
  const size_t withTwo = list.quads.size();
  CacheFixture::Plant(f.box);
  label->text = "abcd";
  f.box->GetComponent<dw::Image>()->color = {0, 1, 0, 1};
  f.Ui().BuildDrawList(kW, kH, list);
  EXPECT_TRUE(CacheFixture::Planted(f.box));
  EXPECT_EQ(list.quads.size(), withTwo + 2);
  EXPECT_FLOAT_EQ(list.quads[0].color.r, 0);
  EXPECT_FLOAT_EQ(list.quads[0].color.g, 1);
}

TEST(LayoutCacheTest, DestroyedElementsAndCanvasesLeaveNoStaleTargets) {
  CacheFixture f;
  f.scene.Destroy(f.box);
  f.Ui().Layout(kW, kH);  // going, not gone: already skipped
  EXPECT_EQ(f.Ui().Raycast({50, 550}), nullptr);
  f.scene.FlushDestroyed();
  f.Ui().Layout(kW, kH);
  EXPECT_EQ(f.Ui().Raycast({50, 550}), nullptr);

  // A component destroyed and another of the same size made at once (the address may be reused).
  dw::SceneObject* top = dwtest::MakeBox(f.scene, f.other, {0, 0}, {400, 600}, "Top");
  f.Ui().Layout(kW, kH);
  f.scene.Destroy(top->GetComponent<dw::Image>());
  f.scene.FlushDestroyed();
  top->AddComponent<dw::RawImage>();
  f.Ui().Layout(kW, kH);
  EXPECT_EQ(f.Ui().Raycast({500, 300}), top->GetComponent<dw::RawImage>());

  // The canvas itself: its list entry goes with it.
  dw::SceneObject* second = dwtest::MakeCanvas(f.scene, 5, "Second");
  dwtest::MakeBox(f.scene, second, {0, 0}, {800, 600}, "Cover");
  f.Ui().Layout(kW, kH);
  ASSERT_NE(f.Ui().Raycast({500, 300}), top->GetComponent<dw::RawImage>());
  f.scene.Destroy(second);
  f.scene.FlushDestroyed();
  EXPECT_EQ(f.Ui().Raycast({500, 300}), top->GetComponent<dw::RawImage>()) << "the last layout forgets a destroyed canvas";
}

TEST(LayoutCacheTest, CanvasesComeAndGoWithTheirActivity) {
  CacheFixture f;
  dw::SceneObject* over = dwtest::MakeCanvas(f.scene, 1, "Over");
  dw::SceneObject* cover = dwtest::MakeBox(f.scene, over, {0, 0}, {800, 600}, "Cover");
  dw::Graphic* coverImage = cover->GetComponent<dw::Image>();
  f.Ui().Layout(kW, kH);
  EXPECT_EQ(f.Ui().Raycast({50, 550}), coverImage);
  over->SetActive(false);
  f.Ui().Layout(kW, kH);
  EXPECT_EQ(f.Ui().Raycast({50, 550}), f.box->GetComponent<dw::Image>());
  over->SetActive(true);
  over->GetComponent<dw::Canvas>()->SetEnabled(false);
  f.Ui().Layout(kW, kH);
  EXPECT_EQ(f.Ui().Raycast({50, 550}), f.box->GetComponent<dw::Image>());
  over->GetComponent<dw::Canvas>()->SetEnabled(true);
  over->GetComponent<dw::Canvas>()->sortingOrder = -1;  // now below: the box is on top again
  f.Ui().Layout(kW, kH);
  EXPECT_EQ(f.Ui().Raycast({50, 550}), f.box->GetComponent<dw::Image>());

  // Moved under the first canvas, it is a plain element of that tree: a default 100 x 100 box
  // in the middle, with the cover's corner at its corner.
  over->GetTransform().SetParent(&f.canvas->GetTransform(), false);
  f.Ui().Layout(kW, kH);
  EXPECT_FLOAT_EQ(CacheFixture::Rt(cover)->LastScreenRect().x0, 350);
  EXPECT_FLOAT_EQ(CacheFixture::Rt(cover)->LastScreenRect().y1, 350);
}

}  // namespace
