#include "frontend_fixture.h"
#include "engine/ui/graphic.h"

namespace duskwell::test {
namespace {

class RatingTest : public FrontendTest {
 protected:
  // Arrives in the main menu as a player who has finished a level; returns the rating window.
  CanvasRate* ArriveInMenu() {
    SaveLevel(1);
    Start("Main");
    RunSeconds(4.1f);
    return ActiveScene().FindObjectOfType<CanvasRate>();
  }
};

TEST_F(RatingTest, NeverOfferedBeforeTheFirstFinishedLevel) {
  Start("Main");
  RunSeconds(8);
  EXPECT_TRUE(TraceTimes("open UI/CanvasRate").empty()) << Trace();
  ASSERT_NE(Find("CanvasMainScene"), nullptr);
}

TEST_F(RatingTest, OfferedWithDimStarsAndStarsLightUpToTheChoice) {
  CanvasRate* rate = ArriveInMenu();
  ASSERT_NE(rate, nullptr);
  ASSERT_EQ(rate->_Stars.size(), 5u);
  const dw::Color gold = rate->_Stars[0]->color;
  for (const auto& star : rate->_Stars) EXPECT_FLOAT_EQ(star->color.a, 0.1f);
  EXPECT_EQ(rate->IndexRate(), 0);

  // The rating window sits above the menu, so its stars take the tap.
  Tap("Star3");
  EXPECT_EQ(rate->IndexRate(), 3);
  for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(rate->_Stars[static_cast<size_t>(k - 1)]->color.a, k <= 3 ? 1.0f : 0.1f) << k;
  Tap("Star1");  // choosing fewer dims the rest again
  for (int k = 1; k <= 5; ++k) EXPECT_FLOAT_EQ(rate->_Stars[static_cast<size_t>(k - 1)]->color.a, k <= 1 ? 1.0f : 0.1f) << k;
  EXPECT_FLOAT_EQ(rate->_Stars[0]->color.r, gold.r) << "the colour is kept";
  EXPECT_FLOAT_EQ(rate->_Stars[0]->color.g, gold.g);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The answer is saved, the store opens only for 4 or 5 stars, and the window never returns.
TEST_F(RatingTest, RateStoresTheAnswerForGood) {
  const struct {
    int stars;  // 0: Rate pressed with no star chosen
    int saved;
    bool storeOpened;
  } kCases[] = {{3, 123, false}, {5, 45, true}, {4, 45, true}, {1, 123, false}, {0, 123, false}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.stars);
    std::filesystem::remove_all(root_ / "save");
    Restart();
    ASSERT_NE(ArriveInMenu(), nullptr);
    if (c.stars > 0) Click("Star" + std::to_string(c.stars));
    Click("ButtonRate");
    RunSeconds(kFrame);
    EXPECT_EQ(ActiveScene().FindObjectOfType<CanvasRate>(true), nullptr) << "closed";
    EXPECT_EQ(SavedInt(CanvasRate::kSaveKey, -1), c.saved);
    if (c.storeOpened)
      EXPECT_EQ(urls_, std::vector<std::string>{FrontendServices::StorePageUrl()});
    else
      EXPECT_TRUE(urls_.empty());

    Restart();
    EXPECT_EQ(ArriveInMenu(), nullptr) << "never offered again";
  }
}

TEST_F(RatingTest, LaterHidesItForThisProcessOnly) {
  ASSERT_NE(ArriveInMenu(), nullptr);
  Click("ButtonLater");
  RunSeconds(kFrame);
  EXPECT_EQ(ActiveScene().FindObjectOfType<CanvasRate>(true), nullptr);
  EXPECT_EQ(SavedInt(CanvasRate::kSaveKey, -1), -1) << "Later saves nothing";

  // Back in the menu within the same process (here through the language window).
  Click("ButtonLanguages");
  Click("ButtonClose");
  RunSeconds(1.1f);
  ASSERT_EQ(TraceTimes("scene Main").size(), 2u) << Trace();
  RunSeconds(4.1f);
  EXPECT_EQ(ActiveScene().FindObjectOfType<CanvasRate>(), nullptr);

  Restart();
  EXPECT_NE(ArriveInMenu(), nullptr) << "offered again after a restart";
}

TEST_F(RatingTest, MissingStarsAreReportedByField) {
  const std::string file = (root_ / "content/UI/CanvasRate.json").string();
  std::filesystem::remove(file);
  std::ofstream(file) << R"({"name": "CanvasRate", "components": [{"type": "CanvasRate", "_Stars": []}]})";
  CanvasRate* rate = ArriveInMenu();
  ASSERT_NE(rate, nullptr);
  ASSERT_FALSE(errors_.empty());
  EXPECT_NE(errors_.back().find("CanvasRate._Stars"), std::string::npos) << errors_.back();
  rate->_Rate(5);  // nothing to light, nothing breaks
  EXPECT_EQ(rate->IndexRate(), 5);
}

}  // namespace
}  // namespace duskwell::test
