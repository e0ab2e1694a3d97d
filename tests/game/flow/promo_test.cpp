// The train mode's promotional scene: its start-up, the HUD it hands to the game's windows, the
// monster's rise, and the generated scene playing its shot.
#include <gtest/gtest.h>

#include "engine/resources/scene_file.h"
#include "engine/ui/text.h"
#include "game/core/EventManager.h"
#include "game/flow/train/TrainPromo.h"
#include "game/ui/hud/HudCounters.h"
#include "support/game_fixture.h"

namespace duskwell::test {
namespace {

class PromoTest : public GameTest {
 protected:
  dw::Scene& EmptyScene() {
    scene_ = std::make_unique<dw::Scene>("TrainPromo");
    dw::Scene::SetActive(scene_.get());
    return *scene_;
  }
  ChooChooPromoSpider* AddSpider(dw::Vec3 at) {
    dw::SceneObject* o = scene().CreateObject("PromoMonster");
    o->GetTransform().SetPosition(at);
    return o->AddComponent<ChooChooPromoSpider>();
  }
  static float Height(const ChooChooPromoSpider* s) { return s->GetTransform().Position().y; }
};

TEST_F(PromoTest, StartUpBringsUpTheStateOnItsOwnObjectOnceAScene) {
  for (bool sceneHasOne : {false, true}) {
    SCOPED_TRACE(sceneHasOne ? "the scene carries a start-up component" : "bare scene");
    EmptyScene();
    if (sceneHasOne) scene().CreateObject("StaticS")->AddComponent<StaticS>();
    dw::SceneObject* host = scene().CreateObject("Promo");
    host->AddComponent<LoadPromo>();
    // At once, before any frame: what the scene places next needs the bus and the pool.
    EXPECT_TRUE(StaticS::initialization);
    EXPECT_EQ(scene().FindObjectsOfType<EventManager>().size(), 1u);
    EXPECT_EQ(scene().FindObjectsOfType<StaticS>().size(), 1u);
    EXPECT_EQ(host->GetComponent<StaticS>() != nullptr, !sceneHasOne);
    EXPECT_TRUE(PrefabS::instance);
  }
}

TEST_F(PromoTest, ControllerHandsTheScenesHudToTheWindows) {
  // A scene without the HUD must not keep the interface of the scene before it.
  for (bool withHud : {true, false}) {
    SCOPED_TRACE(withHud ? "HUD" : "no HUD");
    NewScene("TrainPromo");
    dw::SceneObject* old = scene().CreateObject("Previous");
    StaticS::_Canvas = old;
    dw::SceneObject* hud = nullptr;
    if (withHud) {
      hud = scene().CreateObject("CanvasMain");
      hud->AddComponent<CanvasMain>();
    }
    scene().CreateObject("Controller")->AddComponent<PromoController>();
    Step();
    EXPECT_EQ(StaticS::_Canvas.Get(), hud);
  }
}

TEST_F(PromoTest, MonsterWaitsAtFiveThenRisesTwoMetresASecondAndStopsAtEleven) {
  NewScene("TrainPromo");
  ChooChooPromoSpider* spider = AddSpider({-15, 40, 18});
  Step();
  EXPECT_EQ(spider->GetTransform().Position(), dw::Vec3(-15, ChooChooPromoSpider::kLowHeight, 18))
      << "only the height is set";

  StepSeconds(9.9f);
  EXPECT_FALSE(spider->_Start);
  EXPECT_FLOAT_EQ(Height(spider), ChooChooPromoSpider::kLowHeight) << "still before 10 s";

  StepSeconds(0.2f);
  ASSERT_TRUE(spider->_Start);
  const float risingFrom = Height(spider);
  StepSeconds(1.0f);
  EXPECT_NEAR(Height(spider) - risingFrom, 2.0f, 0.05f) << "2 m/s";

  Step(5.0f);  // a long frame near the top
  EXPECT_FLOAT_EQ(Height(spider), ChooChooPromoSpider::kHighHeight) << "held at the top, not carried past";
  StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(Height(spider), ChooChooPromoSpider::kHighHeight);
  EXPECT_EQ(spider->GetTransform().Position().x, -15);
  EXPECT_EQ(spider->GetTransform().Position().z, 18);
}

// The generated scene: the HUD listens on the bus its start-up brought, the train rolls and the
// monster comes up on time.
TEST_F(PromoTest, GeneratedSceneRollsTheTrainAndRaisesTheMonster) {
  std::vector<std::string> errors;
  auto old = dw::SetLogSink([&](dw::LogLevel level, std::string_view text) {
    if (level == dw::LogLevel::Error) errors.emplace_back(text);
  });
  scene_ = dw::LoadSceneFile("TrainPromo");
  ASSERT_NE(scene_, nullptr);
  dw::Scene::SetActive(scene_.get());
  Step();
  const dw::SceneObject* train = scene().Find("Train");
  ASSERT_NE(train, nullptr);
  const float trainFrom = train->GetTransform().Position().z;
  const ChooChooPromoSpider* spider = scene().FindObjectOfType<ChooChooPromoSpider>();
  ASSERT_NE(spider, nullptr);
  ASSERT_TRUE(StaticS::_Canvas);
  EXPECT_NE(StaticS::_Canvas->GetComponent<CanvasMain>(), nullptr);

  StaticS::_Money = 37;
  EventManager::TriggerEvent("changeMoney");
  const Money* money = scene().FindObjectOfType<Money>(true);
  ASSERT_NE(money, nullptr);
  ASSERT_TRUE(money->_text);
  EXPECT_EQ(money->_text->GetText(), "37");

  StepSeconds(9.5f);
  EXPECT_FLOAT_EQ(Height(spider), ChooChooPromoSpider::kLowHeight);
  StepSeconds(4.5f);
  EXPECT_FLOAT_EQ(Height(spider), ChooChooPromoSpider::kHighHeight);
  EXPECT_NEAR(train->GetTransform().Position().z - trainFrom, 6.0f * 14.0f, 0.5f);
  dw::SetLogSink(old);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace duskwell::test
