/*
 * Loads templates and scene files from the test content folder, builds objects from them and
 * checks fields, references, placement, traces and error texts. The fixture registers the probe
 * component and the resource loaders once for the suite, then points the content root at the test
 * data before each test; loads rely on both. The log sink and trace output are shared by the whole
 * process, so tests that replace them put them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/object/layers.h"
#include "engine/reflect/registry.h"
#include "engine/resources/async_load.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_file.h"
#include "support/probe_component.h"

namespace {

using dwtest::Probe;

class TemplateTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Probe::Register();
    dw::RegisterResourceLoaders();
  }
  void SetUp() override { dw::Resources::SetContentRoot(DW_TEST_DATA_DIR "/content"); }

  // The text goes through nlohmann's parser first, which throws on broken syntax, so each case has
  // to be valid JSON with only its content wrong. The message comes back through the `error`
  // argument.
  std::string ParseError(const std::string& text) {
    std::string error;
    auto t = dw::Template::Parse(nlohmann::json::parse(text), "UI/Bad.json", "UI/Bad", error);
    EXPECT_EQ(t, nullptr) << text;
    return error;
  }
  dw::Scene scene{"Test"};
};

TEST_F(TemplateTest, InstantiateSetsFieldsAndReferencesBeforeOnCreate) {
  auto t = dw::Resources::Load<dw::Template>("UI/Panel");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(dw::Resources::Load<dw::Template>("UI/Panel"), t) << "cached";
  dw::SceneObject* root = dw::Instantiate(t, scene);
  ASSERT_NE(root, nullptr);
  auto* p = root->GetComponent<Probe>();
  EXPECT_EQ(p->createdWithCount, 3);
  EXPECT_EQ(p->targetNameAtCreate, "Button");
  // Alpha is 128 of 255, about 0.502; with an integer divisor the division would give 0.
  EXPECT_EQ(p->tint, (dw::Color{1, 0, 0, 128 / 255.0f}));
  EXPECT_EQ(root->Layer(), dw::Layers::NameToLayer("UI"));
  dw::Transform* button = root->GetTransform().Find("Button");
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->LocalPosition(), dw::Vec3(1, 2, 3));
  EXPECT_EQ(button->Object().GetComponent<Probe>()->offsets.size(), 2u);
  // Two instances are independent: references point inside each copy.
  dw::SceneObject* second = dw::Instantiate(t, scene);
  // Comparing addresses tells the copies apart: a reference carried over from the first instance
  // would also reach an object named Button, but the wrong one.
  EXPECT_EQ(second->GetComponent<Probe>()->target.Get(), &second->GetTransform().Find("Button")->Object());
}

TEST_F(TemplateTest, PlacementUnderParentAndAtPosition) {
  auto t = dw::Resources::Load<dw::Template>("UI/Panel");
  dw::Transform& parent = scene.CreateObject("parent")->GetTransform();
  parent.SetPosition({10, 0, 0});
  // With the flag false the panel's own position (0, 0, 0) counts from the parent at (10, 0, 0),
  // giving (10, 0, 0). With it true the same position is kept in world space, giving (0, 0, 0).
  dw::Placement local{&parent, false, nullptr, nullptr};
  EXPECT_EQ(dw::Instantiate(t, scene, local)->GetTransform().Position(), dw::Vec3(10, 0, 0));
  dw::Placement world{&parent, true, nullptr, nullptr};
  EXPECT_EQ(dw::Instantiate(t, scene, world)->GetTransform().Position(), dw::Vec3(0, 0, 0));
  const dw::Vec3 at(1, 2, 3);
  const dw::Quat rot(1, 0, 0, 0);
  // An explicit position is a world position even under a parent: taken as local, it would end up
  // at (11, 2, 3). The placement holds pointers to `at` and `rot`, so both must live until
  // Instantiate returns.
  dw::Placement placed{&parent, false, &at, &rot};
  EXPECT_EQ(dw::Instantiate(t, scene, placed)->GetTransform().Position(), at);
}

TEST_F(TemplateTest, NestedTemplateAndTrace) {
  std::vector<std::string> lines;
  dw::Trace::Enable(true);
  dw::Trace::SetOutput([&](std::string_view l) { lines.emplace_back(l); });
  dw::SceneObject* outer = dw::Instantiate(dw::Resources::Load<dw::Template>("UI/Outer"), scene);
  // The output callback writes into the local `lines`, so it is removed before the first ASSERT,
  // which could leave the test early.
  dw::Trace::Enable(false);
  dw::Trace::SetOutput(nullptr);
  ASSERT_NE(outer, nullptr);
  dw::Transform* inner = outer->GetTransform().Find("InnerPanel");
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->LocalPosition(), dw::Vec3(0, 5, 0));
  EXPECT_EQ(inner->Find("Button")->Object().GetComponent<Probe>()->count, 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("open UI/Outer"), std::string::npos);
}

TEST_F(TemplateTest, StrictErrorsNameTheFileAndTheField) {
  struct Case {
    const char* json;
    const char* expected;
  } cases[] = {
      {R"({"components": [{"type": "Nope"}]})", "UI/Bad.json: components[0].type: unknown component 'Nope'"},
      {R"({"components": [{"type": "Probe", "cnt": 1}]})", "components[0] (Probe).cnt: unknown field of Probe"},
      {R"({"components": [{"type": "Probe", "count": "3"}]})", "(Probe).count: expected integer, got string"},
      {R"({"components": [{"type": "Probe", "count": 1.5}]})", "(Probe).count: expected integer, got number"},
      {R"({"components": [{"type": "Probe", "target": "#nobody"}]})", "dangling reference \"#nobody\""},
      {R"({"components": [{"type": "Probe", "offsets": [[1, 2]]}]})", "(Probe).offsets: [0]: expected [x, y, z]"},
      {R"({"components": [{"type": "Probe", "tint": "red"}]})", "(Probe).tint: expected colour"},
      {R"({"position": [1, 2]})", "position: expected [x, y, z]"},
      {R"({"layer": "Nowhere"})", "layer: unknown layer 'Nowhere'"},
      {R"({"colour": 1})", "colour: unknown field"},
      {R"({"children": [{"id": "x"}, {"id": "x"}]})", "duplicate id 'x'"},
      {R"({"children": [{"template": "UI/Missing"}]})", "children[0].template: cannot load template 'UI/Missing'"},
      {R"([1, 2])", "expected an object at the top"},
  };
  // SetLogSink returns the sink it replaces, so `quiet` holds the earlier sink and is what gets
  // restored below.
  auto quiet = dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  for (const Case& c : cases) {
    const std::string error = ParseError(c.json);
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.json << "\n  gave: " << error;
    // rfind with position 0 can match only at the start, so this demands that the message begins
    // with the file name.
    EXPECT_EQ(error.rfind("UI/Bad.json: ", 0), 0u) << error;
  }
  dw::SetLogSink(quiet);
}

TEST_F(TemplateTest, MissingAndUnsafePathsReadAsNoneWithALogLine) {
  std::vector<std::string> logged;
  auto old = dw::SetLogSink([&](dw::LogLevel, std::string_view t) { logged.emplace_back(t); });
  EXPECT_EQ(dw::Resources::Load<dw::Template>("UI/DoesNotExist"), nullptr);
  EXPECT_EQ(dw::Resources::Load<dw::Template>("../../etc/passwd"), nullptr);
  EXPECT_EQ(dw::Resources::Load<dw::Template>("/etc/passwd"), nullptr);
  dw::SetLogSink(old);
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_NE(logged[0].find("UI/DoesNotExist"), std::string::npos);
  EXPECT_EQ(dw::Instantiate(nullptr, scene), nullptr);
}

TEST_F(TemplateTest, BackgroundLoadCompletesOnTheWorker) {
  // Earlier tests may have left UI/Outer in the cache; clearing it makes the request a real load.
  dw::Resources::ClearCache();
  auto load = dw::AsyncLoader::Load<dw::Template>("UI/Outer");
  auto missing = dw::AsyncLoader::Load<dw::Template>("UI/Absent");
  auto quiet = dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  dw::AsyncLoader::WaitIdle();
  dw::SetLogSink(quiet);
  ASSERT_TRUE(load->Done());
  ASSERT_NE(load->Result<dw::Template>(), nullptr);
  EXPECT_EQ(load->Result<dw::Template>()->Path(), "UI/Outer");
  EXPECT_TRUE(missing->Done());
  // A failed load is also Done, so only the null result tells it from a success.
  EXPECT_EQ(missing->Result<dw::Template>(), nullptr);
}

TEST_F(TemplateTest, SceneFileBuildsRootsWithSharedIdsAndSettings) {
  auto loaded = dw::LoadSceneFile("Tiny");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Name(), "Tiny");
  EXPECT_EQ(loaded->Settings()["environment"]["ambient"][2], 0.2);
  dw::SceneObject* a = loaded->Find("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), loaded->FindWithTag("Player"));
  dw::SceneObject* panel = loaded->Find("Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetTransform().Position(), dw::Vec3(0, 0, 10));
  auto quiet = dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  EXPECT_EQ(dw::LoadSceneFile("NoSuchScene"), nullptr);
  // The last part names a scene that loaded above, so the null result is about the climbing path
  // and not a missing scene.
  EXPECT_EQ(dw::LoadSceneFile("../Scenes/Tiny"), nullptr);
  dw::SetLogSink(quiet);
}

}  // namespace
