// Draws labels in the game's scripts through the whole UI path (canvas, layout, atlas, software
// blit) and writes them to /tmp/ui-<language>.png for a person to look at.
#include "engine/ui/software_blit.h"
#include "ui_fixture.h"

namespace {

// The language both selects the fonts and becomes part of the PNG's name.
struct Snapshot {
  const char* language;
  const char* text;
};

TEST(SnapshotTest, LabelsInEveryScriptAreDrawnWithInk) {
  dwtest::SetUpUi();
  const Snapshot shots[] = {
      {"en", "Loading... The quick brown fox jumps over the lazy dog."},
      {"ru", "Загрузка... Съешь же ещё этих мягких французских булок."},
      {"ar", "جار التحميل... مرحبا بكم في الفندق، ابحث عن المفتاح واهرب قبل الفجر"},
      {"ja", "読み込み中… ホテルへようこそ。鍵を見つけて逃げてください。"},
      {"ko", "로딩 중... 호텔에 오신 것을 환영합니다. 열쇠를 찾으세요."},
  };
  for (const Snapshot& s : shots) {
    // The language is shared by all fonts, so it is set before the text is laid out and cleared
    // after the loop, where it would otherwise leak into later tests.
    dw::Font::SetLanguage(s.language);
    dw::Scene scene("snapshot");
    dw::SceneObject* canvas = dwtest::MakeCanvas(scene, 0);
    dw::SceneObject* back = dwtest::MakeBox(scene, canvas, {0, 0}, {480, 160}, "Back");
    back->GetComponent<dw::Image>()->color = {0.08f, 0.08f, 0.1f, 1};
    dw::SceneObject* label = dwtest::MakeBox(scene, back, {10, 10}, {460, 140}, "Label", false);
    auto* text = label->AddComponent<dw::Text>();
    text->text = s.text;
    text->fontSize = 24;
    text->color = {1, 1, 1, 1};
    text->alignment = dw::TextAnchor::MiddleCenter;

    dw::DrawList2D list;
    // The size equals the Back box, so the dark background fills the picture. This call also lays
    // the text out, which is why LastLayout is read only afterwards.
    scene.System<dw::UiSystem>().BuildDrawList(480, 160, list);
    dw::Image2D image;
    image.width = 480;
    image.height = 160;
    dw::ClearImage(image, {0, 0, 0, 1});
    dw::BlitDrawList(list, image);
    EXPECT_EQ(text->LastLayout().missingGlyphs, 0) << s.language;
    EXPECT_GE(text->LastLayout().lines.size(), 2u) << s.language;  // wrapped inside 460 px
    int bright = 0;
    // Looks at the red byte of each four-byte pixel. The background is about 0.08 * 255 = 20, so
    // only the white text can pass 200.
    for (size_t i = 0; i < image.rgba.size(); i += 4) bright += image.rgba[i] > 200;
    EXPECT_GT(bright, 500) << s.language;
    EXPECT_TRUE(dw::WritePng(image, std::string("/tmp/ui-") + s.language + ".png"));
  }
  dw::Font::SetLanguage("");
}

TEST(SnapshotTest, BlitBlendsScissorsAndSamplesNearest) {
  auto tex = std::make_shared<dw::Image2D>();
  tex->width = 2;
  tex->height = 1;
  tex->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red | blue
  dw::DrawList2D list;
  dw::Quad2D q;
  // Two texels stretched over four pixels, so x 0..1 takes red and x 2..3 takes blue, with no
  // mixing at the border.
  q.x0 = 0, q.y0 = 0, q.x1 = 4, q.y1 = 2;
  q.image = tex;
  list.quads.push_back(q);
  dw::Quad2D half;
  half.x0 = 0, half.y0 = 0, half.x1 = 4, half.y1 = 2;
  // This quad has no image and comes second in the list, so it lays half-transparent white over
  // the coloured one.
  half.color = {1, 1, 1, 0.5f};
  half.clip = true;
  half.cx0 = 0, half.cy0 = 0, half.cx1 = 4, half.cy1 = 1;  // top row only
  list.quads.push_back(half);
  dw::Image2D target;
  target.width = 4;
  target.height = 2;
  dw::ClearImage(target, {0, 0, 0, 1});
  dw::BlitDrawList(list, target);
  // Rows are 4 pixels wide with 4 bytes each: pixel (2, 1) starts at byte (1 * 4 + 2) * 4 = 24.
  const auto px = [&](int x, int y) { return target.rgba.data() + (y * 4 + x) * 4; };
  EXPECT_EQ(px(1, 1)[0], 255);  // left half samples red
  EXPECT_EQ(px(2, 1)[2], 255);  // right half samples blue
  EXPECT_EQ(px(1, 0)[0], 255);  // red + half white
  // Green is 0 under the white, so half of 255 gives 127.5, which rounds to 128.
  EXPECT_EQ(px(1, 0)[1], 128);
  EXPECT_EQ(px(2, 1)[1], 0);    // bottom row outside the scissor
}

}  // namespace
