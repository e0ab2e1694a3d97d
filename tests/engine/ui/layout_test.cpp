// Rect placement, canvas scaling and the draw list built from the tree.
#include "engine/ui/button.h"
#include "ui_fixture.h"

namespace {

using dw::Vec2;

// One placement on an 800 x 600 canvas. The inputs have y up; the expected rect is in screen
// pixels with y down, so y0 is its top edge and y1 its bottom edge.
struct RectCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  float scale;
  dw::ScreenRect expected;
};

TEST(RectLayoutTest, AnchorsPivotAndOffsetsPlaceTheRect) {
  dwtest::SetUpUi();
  // The size is the anchor span times the parent's size plus sizeDelta, and anchoredPosition moves
  // the pivot from its place in that span. In the top-right case the pivot lands on (800 - 10, 600
  // - 10) = (790, 590); a 100 x 50 box hanging from it spans 540 to 590 upwards, which is 10 to 60
  // from the top.
  const RectCase cases[] = {
      {"defaults", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, 1, {350, 250, 450, 350}},
      {"stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, 1, {10, 10, 790, 590}},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, 1, {690, 10, 790, 60}},
      {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}, 1, {0, 560, 800, 600}},
      {"moved up", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {100, 100}, 1, {350, 150, 450, 250}},
      {"scaled about pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, 2, {300, 200, 500, 400}},
      {"scaled about corner pivot", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100}, 2, {0, 400, 200, 600}},
  };
  for (const RectCase& c : cases) {
    dw::Scene scene("layout");
    dw::SceneObject* canvas = dwtest::MakeCanvas(scene, 0);
    dw::SceneObject* box = scene.CreateObject("Box", &canvas->GetTransform());
    auto* rt = box->AddComponent<dw::RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    // Scale grows the finished rect about its pivot: 100 units doubled about the centre reach from
    // 300 to 500 in x, and about the bottom-left corner from 0 to 200.
    box->GetTransform().SetLocalScale({c.scale, c.scale, 1});
    scene.System<dw::UiSystem>().Layout(800, 600);
    const dw::ScreenRect& r = rt->LastScreenRect();
    EXPECT_FLOAT_EQ(r.x0, c.expected.x0) << c.name;
    EXPECT_FLOAT_EQ(r.y0, c.expected.y0) << c.name;
    EXPECT_FLOAT_EQ(r.x1, c.expected.x1) << c.name;
    EXPECT_FLOAT_EQ(r.y1, c.expected.y1) << c.name;
  }
}

TEST(RectLayoutTest, ChildrenFollowTheirParentAndItsScale) {
  dwtest::SetUpUi();
  dw::Scene scene("nested");
  dw::SceneObject* canvas = dwtest::MakeCanvas(scene, 0);
  dw::SceneObject* panel = dwtest::MakeBox(scene, canvas, {100, 100}, {200, 100}, "Panel");
  panel->GetTransform().SetLocalScale({2, 2, 1});  // about its bottom-left pivot: 400 x 200
  dw::SceneObject* inner = dwtest::MakeBox(scene, panel, {10, 10}, {50, 20}, "Inner");
  scene.System<dw::UiSystem>().Layout(800, 600);
  // Across, x0 is 100 + 2 * 10 = 120 and x1 adds 2 * 50. Upwards the box runs from 120 to 120 + 2
  // * 20 = 160, and both are taken from 600 because screen y grows downwards.
  const dw::ScreenRect& r = inner->GetComponent<dw::RectTransform>()->LastScreenRect();
  // Offsets and sizes inside a doubled parent are doubled too.
  EXPECT_FLOAT_EQ(r.x0, 120);
  EXPECT_FLOAT_EQ(r.x1, 220);
  EXPECT_FLOAT_EQ(r.y1, 600 - 120);
  EXPECT_FLOAT_EQ(r.y0, 600 - 160);
}

TEST(CanvasScalerTest, ScaleFollowsTheScreenAsMatched) {
  struct Case {
    Vec2 reference;
    float match;
    int w, h;
    float expected;
  };
  // Match 0 goes by width, 1600 / 800 = 2, and match 1 by height, 600 / 600 = 1. Halfway gives the
  // geometric mean, sqrt(2 * 1) = 1.414, where a plain average would give 1.5. A zero reference
  // turns matching off.
  const Case cases[] = {
      {{0, 0}, 0, 1920, 1080, 1},        {{800, 600}, 0, 1600, 1200, 2},   {{800, 600}, 0, 1600, 600, 2},
      {{800, 600}, 1, 1600, 600, 1},     {{800, 600}, 0.5f, 1600, 600, std::sqrt(2.0f)},
      {{1920, 1080}, 1, 960, 540, 0.5f},
  };
  for (const Case& c : cases) {
    dw::Canvas canvas;
    canvas.referenceResolution = c.reference;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.ScaleFor(c.w, c.h), c.expected, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
  }
  // With no reference resolution set, scaleFactor comes back unchanged and the screen size plays
  // no part.
  dw::Canvas constant;
  constant.scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(constant.ScaleFor(100, 100), 1.5f);
}

TEST(CanvasScalerTest, TextIsRasterisedAtItsOnScreenSize) {
  dwtest::SetUpUi();
  dw::Scene scene("scaled text");
  dw::SceneObject* canvas = dwtest::MakeCanvas(scene, 0);
  canvas->GetComponent<dw::Canvas>()->referenceResolution = {800, 600};
  dw::SceneObject* label = dwtest::MakeBox(scene, canvas, {0, 0}, {400, 100}, "Label", false);
  auto* text = label->AddComponent<dw::Text>();
  text->text = "Loading";
  text->fontSize = 20;
  dw::DrawList2D list;
  // BuildDrawList lays the tree out itself, so no Layout call is needed. The canvas scale is 1600
  // / 800 = 2, which turns font size 20 into 40 pixels. The label box has no image, so the seven
  // quads are the seven letters.
  scene.System<dw::UiSystem>().BuildDrawList(1600, 1200, list);
  EXPECT_EQ(text->LastLayout().pixelSize, 40);
  EXPECT_EQ(list.quads.size(), 7u);
}

TEST(DrawListTest, CanvasesDrawInSortingOrderWithInheritedAlphaAndClip) {
  dwtest::SetUpUi();
  dw::Scene scene("draw");
  // The canvas that must draw last is created first, so creation order alone cannot give the
  // expected result.
  dw::SceneObject* top = dwtest::MakeCanvas(scene, 10, "Top");
  dw::SceneObject* bottom = dwtest::MakeCanvas(scene, -1, "Bottom");
  dwtest::MakeBox(scene, top, {0, 0}, {10, 10})->GetComponent<dw::Image>()->color = {1, 0, 0, 1};
  dwtest::MakeBox(scene, bottom, {0, 0}, {10, 10})->GetComponent<dw::Image>()->color = {0, 1, 0, 1};
  top->AddComponent<dw::CanvasGroup>()->alpha = 0.5f;
  dw::SceneObject* masked = dwtest::MakeBox(scene, bottom, {100, 100}, {50, 50}, "Mask");
  masked->AddComponent<dw::RectMask2D>();
  dwtest::MakeBox(scene, masked, {0, 0}, {500, 500}, "Big");
  dwtest::MakeBox(scene, bottom, {0, 0}, {10, 10}, "Hidden")->SetActive(false);

  dw::DrawList2D list;
  scene.System<dw::UiSystem>().BuildDrawList(800, 600, list);
  // The four are the green box, the mask's own image, the big box and the red box; the inactive
  // one adds none.
  ASSERT_EQ(list.quads.size(), 4u);
  EXPECT_EQ(list.quads[0].color, (dw::Color{0, 1, 0, 1}));  // bottom canvas first
  EXPECT_FALSE(list.quads[1].clip);                          // the mask itself is not clipped
  EXPECT_TRUE(list.quads[2].clip);
  EXPECT_FLOAT_EQ(list.quads[2].cx0, 100);
  EXPECT_FLOAT_EQ(list.quads[2].cx1, 150);
  EXPECT_FLOAT_EQ(list.quads[2].cy0, 600 - 150);
  EXPECT_EQ(list.quads[3].color, (dw::Color{1, 0, 0, 0.5f}));
}

// The black loading screen as game code builds it: a canvas with an image on the canvas object
// itself and a text object without a RectTransform attached under it.
TEST(LoadingScreenTest, CoversTheScreenTakesEveryTapAndCentresItsText) {
  dwtest::SetUpUi();
  dw::Scene scene("loading");
  dw::SceneObject* hud = dwtest::MakeCanvas(scene, 10, "Hud");
  auto* under = dwtest::MakeBox(scene, hud, {0, 0}, {400, 400}, "Under")->AddComponent<dw::Button>();
  int clicks = 0;
  under->AddListener([&] { ++clicks; });

  dw::SceneObject* load = scene.CreateObject("LoadADS");
  auto* canvas = load->AddComponent<dw::Canvas>();
  canvas->sortingOrder = 99;
  canvas->referenceResolution = {800, 600};
  load->AddComponent<dw::Image>()->color = {0, 0, 0, 1};
  dw::SceneObject* label = scene.CreateObject("Text");
  auto* text = label->AddComponent<dw::Text>();
  text->SetFont(dw::Font::Builtin("Arial.ttf"));
  text->SetText("Loading, please wait");
  // Wrapping would break the sentence at the default box's width and fail the one-line check
  // below.
  text->horizontalOverflow = dw::HorizontalWrapMode::Overflow;
  text->verticalOverflow = dw::VerticalWrapMode::Overflow;
  text->alignment = dw::TextAnchor::MiddleCenter;
  text->fontSize = 24;
  label->GetTransform().SetParent(&load->GetTransform(), false);

  dw::UiSystem& ui = scene.System<dw::UiSystem>();
  dw::DrawList2D list;
  ui.BuildDrawList(1280, 720, list);
  ASSERT_GT(list.quads.size(), 2u);
  const dw::Quad2D& black = list.quads[1];  // after the HUD's box
  EXPECT_EQ(black.color, (dw::Color{0, 0, 0, 1}));
  EXPECT_FLOAT_EQ(black.x1 - black.x0, 1280);
  EXPECT_FLOAT_EQ(black.y1 - black.y0, 720);
  // The starting values lie far outside the screen, so the first glyph replaces them. The loop
  // begins at quad 2, past the HUD's box and the black image, to get the bounds of the text alone.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (size_t i = 2; i < list.quads.size(); ++i) {
    minX = std::min(minX, list.quads[i].x0);
    maxX = std::max(maxX, list.quads[i].x1);
    minY = std::min(minY, list.quads[i].y0);
    maxY = std::max(maxY, list.quads[i].y1);
  }
  EXPECT_NEAR((minX + maxX) / 2, 640, 4);
  EXPECT_NEAR((minY + maxY) / 2, 360, 6);
  // One line, wider than its default box (100 units = 160 px here): overflow both ways.
  EXPECT_EQ(text->LastLayout().lines.size(), 1u);
  EXPECT_GT(maxX - minX, 160);

  // This point is 70 px above the bottom, inside the button's 400 x 400 box, so a press and
  // release here would click it if the loading canvas let them through.
  ui.ProcessPointerSamples(1280, 720, {{0, dw::PointerPhase::Down, {100, 650}}});
  EXPECT_TRUE(ui.PointerTakenThisFrame());
  ui.ProcessPointerSamples(1280, 720, {{0, dw::PointerPhase::Up, {100, 650}}});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
