// Draws the consent screen and the main menu in every language with the CPU blitter, writes the
// pictures (for a person to look at: DW_SHOT_DIR, else a folder under the temp directory) and
// checks what a look would: every label has all its glyphs, Arabic reads right to left, nothing
// is left untranslated or blank.
#include "engine/ui/software_blit.h"
#include "engine/ui/text.h"
#include "frontend_fixture.h"

namespace duskwell::test {
namespace {

class MenuPicturesTest : public FrontendTest {
 protected:
  static std::filesystem::path ShotDir() {
    const char* env = std::getenv("DW_SHOT_DIR");
    std::filesystem::path dir = env && *env ? env : std::filesystem::temp_directory_path() / "duskwell-frontend-shots";
    std::filesystem::create_directories(dir);
    return dir;
  }

  // Draws the active scene's UI; returns the image (also written to `file`).
  dw::Image2D Draw(const std::string& file) {
    dw::DrawList2D list;
    ActiveScene().System<dw::UiSystem>().BuildDrawList(kScreenW, kScreenH, list);
    dw::Image2D image;
    image.width = kScreenW;
    image.height = kScreenH;
    image.rgba.resize(static_cast<size_t>(kScreenW) * kScreenH * 4);
    dw::ClearImage(image, {0.02f, 0.015f, 0.03f, 1});
    dw::BlitDrawList(list, image);
    EXPECT_TRUE(dw::WritePng(image, (ShotDir() / file).string()));
    return image;
  }

  // Every drawn label: no missing glyphs, no "empty" placeholder.
  void ExpectLabelsComplete() {
    for (dw::Text* text : ActiveScene().FindObjectsOfType<dw::Text>()) {
      SCOPED_TRACE(text->Object().Name() + ": " + text->GetText());
      EXPECT_EQ(text->LastLayout().missingGlyphs, 0);
      EXPECT_NE(text->GetText(), "empty");
    }
  }
};

TEST_F(MenuPicturesTest, ConsentScreen) {
  Start("Policy");
  RunSeconds(0.5f);
  Draw("policy.png");
  ExpectLabelsComplete();
  auto* policy = ActiveScene().FindObjectOfType<Policy>();
  ASSERT_NE(policy, nullptr);
  // Long lines wrap inside their box instead of running off the panel.
  EXPECT_GE(policy->_Link->LastLayout().lines.size(), 2u);
  EXPECT_LE(policy->_Link->LastLayout().width, 920.0f + 1);
}

TEST_F(MenuPicturesTest, MainMenuInEveryLanguage) {
  const char* kLanguages[] = {"English", "Russian", "Turkish", "Spanish", "Portuguese", "Arabic",
                              "German",  "Japanese", "Korean", "French",  "Chinese",    "Italian"};
  for (const char* language : kLanguages) {
    SCOPED_TRACE(language);
    Restart();
    dw::SetSystemLanguageOverride(language);
    Start("Main");
    RunSeconds(4.1f);
    const dw::Image2D image = Draw(std::string("main-") + language + ".png");
    ExpectLabelsComplete();
    dw::SceneObject* play = Find("ButtonPlay");
    ASSERT_NE(play, nullptr);
    const dw::Text* label = play->GetComponentInChildren<dw::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->LastLayout().rightToLeft, std::string(language) == "Arabic");
    EXPECT_FALSE(label->LastLayout().glyphs.empty());
    // The label is drawn: bright pixels inside the Play button, over its dark fill.
    const dw::ScreenRect r = play->GetComponent<dw::RectTransform>()->LastScreenRect();
    int bright = 0;
    for (int y = static_cast<int>(r.y0) + 8; y < static_cast<int>(r.y1) - 8; ++y)
      for (int x = static_cast<int>(r.x0) + 8; x < static_cast<int>(r.x1) - 8; ++x)
        bright += image.rgba[(static_cast<size_t>(y) * kScreenW + x) * 4] > 200 ? 1 : 0;
    EXPECT_GT(bright, 150);
  }
  dw::SetSystemLanguageOverride("English");
}

TEST_F(MenuPicturesTest, LanguageAndRatingWindows) {
  SaveLevel(1);
  Start("Main");
  RunSeconds(4.1f);
  Click("Star4");
  Draw("rate.png");
  ExpectLabelsComplete();
  Click("ButtonLater");
  Click("ButtonLanguages");
  RunSeconds(kFrame);
  Draw("languages.png");
  ExpectLabelsComplete();
}

}  // namespace
}  // namespace duskwell::test
