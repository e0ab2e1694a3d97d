/*
 * Checks the template pool and two small helpers of FFunc. The pool loads templates by path
 * through the shared resource cache, places them either at once or after a background load, and
 * remembers misses so that each is logged once. A background load needs two steps to show its
 * result: WaitIdle lets the loading finish, and a stepped frame then delivers it. The fixture
 * makes its scene the active one before the pool is initialised.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/reflect/registry.h"
#include "engine/resources/async_load.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "game/core/FFunc.h"
#include "game/core/PrefabS.h"
#include "support/probe_component.h"
#include "support/frame_stepper.h"

namespace {

using duskwell::PrefabS;

using dwtest::Probe;

class PrefabPoolTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Probe::Register();
    dw::RegisterResourceLoaders();
  }
  void SetUp() override {
    dw::Resources::SetContentRoot(DW_TEST_DATA_DIR "/content");
    dw::Scene::SetActive(&scene);
    pool = scene.CreateObject("StaticS")->AddComponent<PrefabS>();
    pool->_Initialization();
  }
  // The scene is a member of the fixture and is about to go, so the active pointer must not keep
  // its address.
  void TearDown() override { dw::Scene::SetActive(nullptr); }
  size_t CountNamed(const std::string& name) {
    size_t n = 0;
    for (auto& o : scene.Objects()) n += o->Name() == name;
    return n;
  }
  dw::Scene scene{"Pool"};
  PrefabS* pool = nullptr;
};

TEST_F(PrefabPoolTest, LoadSharesTheResourceCacheAndPlacesNothing) {
  auto a = pool->_Load("UI/Panel");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(pool->_Load("UI/Panel"), a);
  EXPECT_EQ(dw::Resources::Cached<dw::Template>("UI/Panel"), a);
  EXPECT_EQ(CountNamed("Panel"), 0u) << "_Load places nothing";
}

// A missing template asked for every frame must not flood the log: once per scene, by either call.
TEST_F(PrefabPoolTest, MissingTemplateIsReportedOncePerScene) {
  int errors = 0;
  auto previous = dw::SetLogSink([&](dw::LogLevel level, std::string_view) { errors += level == dw::LogLevel::Error; });
  // Three frames with a direct and a background request each make six misses, but one error. The
  // next block asks in the background first, so either call can be the one that records the miss.
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(pool->_Load("UI/Nothing"), nullptr);
    pool->_LoadAsync("UI/Nothing", {0, 0, 0}, dw::Quat(1, 0, 0, 0));
    dw::AsyncLoader::WaitIdle();
    dwtest::StepFrame(scene);
  }
  EXPECT_EQ(errors, 1);
  pool->_LoadAsync("UI/AlsoNothing", {0, 0, 0}, dw::Quat(1, 0, 0, 0));
  for (int frame = 0; frame < 3; ++frame) {
    dw::AsyncLoader::WaitIdle();
    dwtest::StepFrame(scene);
    EXPECT_EQ(pool->_Load("UI/AlsoNothing"), nullptr);
  }
  EXPECT_EQ(errors, 2) << "a miss found by a background load is remembered too";

  dw::Scene next{"Next"};
  auto* nextPool = next.CreateObject("StaticS")->AddComponent<PrefabS>();
  // A live pool is not replaced by a second one, so the instance has to be emptied before the new
  // scene's pool can take its place. The fixture's pool is put back at the end.
  PrefabS::instance.Reset();
  nextPool->_Initialization();
  EXPECT_EQ(nextPool->_Load("UI/Nothing"), nullptr);
  EXPECT_EQ(errors, 3) << "a new scene reports it again";
  // The sink refers to the local counter and must be removed before that goes out of scope.
  dw::SetLogSink(previous);
  PrefabS::instance = pool;
}

TEST_F(PrefabPoolTest, LoadAsyncPlacesAtOnceWhenCachedLaterOtherwise) {
  pool->_LoadAsync("UI/Panel", {1, 2, 3}, dw::Quat(1, 0, 0, 0));
  EXPECT_EQ(CountNamed("Panel"), 0u) << "uncached: placed in a later frame";
  dw::AsyncLoader::WaitIdle();
  dwtest::StepFrame(scene);
  ASSERT_EQ(CountNamed("Panel"), 1u);
  EXPECT_EQ(scene.Find("Panel")->GetTransform().Position(), dw::Vec3(1, 2, 3));
  pool->_LoadAsync("UI/Panel", {0, 0, 0}, dw::Quat(1, 0, 0, 0));
  EXPECT_EQ(CountNamed("Panel"), 2u) << "cached: placed inside the call";
}

TEST_F(PrefabPoolTest, SecondPoolDoesNotReplaceALiveOne) {
  auto* other = scene.CreateObject("Other")->AddComponent<PrefabS>();
  other->_Initialization();
  EXPECT_EQ(PrefabS::instance.Get(), pool);
  scene.Destroy(&pool->Object());
  dwtest::StepFrame(scene);
  EXPECT_EQ(PrefabS::instance.Get(), nullptr);
}

// Fractions of a second are cut off, so 59.9 gives 00:59. Hours appear from 3600 seconds on, or
// earlier when forced: 75 gives 01:15 or 0:01:15, and 3725 is 1 hour, 2 minutes and 5 seconds.
TEST(FFuncTest, TimeFormatterAndRandomSign) {
  struct {
    float seconds;
    bool force;
    const char* text;
  } cases[] = {{59.9f, false, "00:59"}, {75, false, "01:15"},      {3600, false, "1:00:00"},
               {75, true, "0:01:15"},   {3725, false, "1:02:05"}, {0, false, "00:00"}};
  for (auto& c : cases) EXPECT_EQ(duskwell::FFunc::__TimeFormatter(c.seconds, c.force), c.text) << c.seconds;
  bool seen[2] = {false, false};
  // With even odds, 200 draws practically always contain both signs.
  for (int i = 0; i < 200; ++i) {
    const int s = duskwell::FFunc::__RandomPlusMinus();
    ASSERT_TRUE(s == 1 || s == -1);
    seen[s > 0] = true;
  }
  EXPECT_TRUE(seen[0] && seen[1]);
}

}  // namespace
