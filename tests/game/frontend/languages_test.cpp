/*
 * Changes the language through the main menu's language window and checks that the menu comes back
 * in it. LabelIn gives the expected text from the string files and PlayLabel the text on screen. A
 * choice reaches StaticS at once, while the translation tables and the font are checked only after
 * Main has loaded again. Each test first runs 4.1 s, because the menu appears about 4 s into the
 * scene.
 */
#include <nlohmann/json.hpp>

#include "frontend_fixture.h"
#include "engine/ui/text.h"
#include "game/core/localisation/TranslateUI.h"

namespace duskwell::test {
namespace {

using LanguagesTest = FrontendTest;

// An interface label straight from the string file of a language.
std::string LabelIn(const std::string& language, int id) {
  // Reads the real content folder, not the test's scratch root. A missing file or id throws, which
  // gtest reports as a failure.
  std::ifstream in(std::string(DW_CONTENT_DIR) + "/Strings/" + language + ".json");
  const nlohmann::json j = nlohmann::json::parse(in);
  return j.at("TranslateTex").at(std::to_string(id)).get<std::string>();
}

// Returns a marker text instead of asserting, so a missing button or label shows up by name in the
// caller's failed comparison.
std::string PlayLabel(dw::Scene& scene) {
  dw::SceneObject* play = scene.Find("ButtonPlay");
  if (!play) return "<no menu>";
  auto* label = play->GetComponentInChildren<dw::Text>();
  return label ? label->GetText() : "<no label>";
}

TEST_F(LanguagesTest, EachButtonReloadsTheMenuInItsLanguage) {
  const struct {
    const char* button;
    const char* language;
    const char* fontLanguage;
  } kLanguages[] = {{"ButtonRussian", "Russian", "ru"},   {"ButtonEnglish", "English", "en"},
                    {"ButtonTurkish", "Turkish", "tr"},   {"ButtonSpanish", "Spanish", "es"},
                    {"ButtonPortuguese", "Portuguese", "pt"}, {"ButtonArabic", "Arabic", "ar"},
                    {"ButtonGerman", "German", "de"},     {"ButtonJapanese", "Japanese", "ja"},
                    {"ButtonKorean", "Korean", "ko"},     {"ButtonFrench", "French", "fr"},
                    {"ButtonChinese", "Chinese", "zh"},   {"ButtonItalian", "Italian", "it"}};
  Start("Main");
  RunSeconds(4.1f);
  std::string previous = "English";
  for (const auto& l : kLanguages) {
    SCOPED_TRACE(l.language);
    Click("ButtonLanguages");
    Tap(l.button);
    EXPECT_EQ(StaticS::_Language, l.language);
    // The loading screen of this change still speaks the previous language.
    dw::SceneObject* loading = ActiveScene().Find("LoadADS");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->GetComponentInChildren<dw::Text>()->GetText(), LabelIn(previous, 38));
    // The trace keeps growing because no Restart separates the rounds, so loads are counted
    // relative to this: 1 before and 2 after in the first round.
    const size_t loadsBefore = TraceTimes("scene Main").size();
    const float pressedAt = dw::Time::time;
    RunSeconds(1.1f);
    const std::vector<float> mainAt = TraceTimes("scene Main");
    ASSERT_EQ(mainAt.size(), loadsBefore + 1) << Trace();
    EXPECT_NEAR(mainAt.back() - pressedAt, 1.0f, 2 * kFrame);
    EXPECT_EQ(TranslateTex::_Language, l.language);
    EXPECT_EQ(Translate::_Language, l.language);
    EXPECT_EQ(dw::Font::Language(), l.fontLanguage);
    // The reloaded scene brings its menu up from the beginning, so the wait of about 4 s applies
    // again.
    RunSeconds(4.1f);
    EXPECT_EQ(PlayLabel(ActiveScene()), LabelIn(l.language, 9));
    previous = l.language;
  }
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

TEST_F(LanguagesTest, ClosingWithoutChoiceReloadsTheMenuUnchanged) {
  Start("Main");
  RunSeconds(4.1f);
  Click("ButtonLanguages");
  Click("ButtonClose");
  RunSeconds(1.1f);
  EXPECT_EQ(TraceTimes("scene Main").size(), 2u) << Trace();
  EXPECT_EQ(StaticS::_Language, "");
  EXPECT_EQ(TranslateTex::_Language, "English");
}

TEST_F(LanguagesTest, ArabicChoiceIsGoneAfterARestart) {
  Start("Main");
  RunSeconds(4.1f);
  Click("ButtonLanguages");
  Click("ButtonArabic");
  // Covers 1 s until the reload and 4 s until the menu, with 0.2 s to spare.
  RunSeconds(5.2f);
  EXPECT_EQ(PlayLabel(ActiveScene()), LabelIn("Arabic", 9));
  EXPECT_EQ(Translate::Text(0), "-Hi") << "the Arabic table keeps this line as it is";

  Restart();  // the system language (English here) is followed again
  Start("Main");
  RunSeconds(4.1f);
  EXPECT_EQ(TranslateTex::_Language, "English");
  EXPECT_EQ(PlayLabel(ActiveScene()), "Play");
}

}  // namespace
}  // namespace duskwell::test
