// Who takes the pointer, and what buttons, toggles, sliders and drop-downs do with it.
#include "engine/reflect/registry.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/template.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/support/frame_stepper.h"
#include "ui_fixture.h"

namespace {

using dw::PointerPhase;
using dw::PointerSample;
using dw::Vec2;

// Stands in for a game component with operations bound to widgets.
struct UiRecorder : dw::Component {
  int clicks = 0;
  std::vector<int> values;
  void _Click() { ++clicks; }
  void _Pick(int v) { values.push_back(v); }
};

// Templates name the component and its operations by these strings, so the type and both
// operations must be registered before any test parses its JSON. SetUp calls this for each test,
// so the registry has to accept the same name again within one process.
void RegisterRecorder() {
  dw::ComponentRegistry::Get()
      .Register<UiRecorder>("UiTestRecorder")
      .Operation("_Click", &UiRecorder::_Click)
      .Operation("_Pick", &UiRecorder::_Pick);
}

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dwtest::SetUpUi();
    RegisterRecorder();
  }
  dw::UiSystem& Ui() { return scene.System<dw::UiSystem>(); }
  // Press and release go in as two separate frames, so a check made after a Tap sees the state of
  // the release frame, not of the press. Points are in screen pixels with y running down, on the
  // same 800 x 600 screen as the layouts here.
  void Tap(Vec2 p, int id = dw::kMousePointer) {
    Ui().ProcessPointerSamples(800, 600, {{id, PointerPhase::Down, p}});
    Ui().ProcessPointerSamples(800, 600, {{id, PointerPhase::Up, p}});
  }
  // A helper that returns a value can't use ASSERT, so a parse failure is recorded with its
  // message and null is returned. Callers need their own ASSERT_TRUE before they use the object.
  dw::SceneObject* Build(const std::string& json) {
    std::string error;
    auto tmpl = dw::Template::Parse(nlohmann::json::parse(json), "test.json", "Test/Ui", error);
    EXPECT_TRUE(tmpl) << error;
    return tmpl ? dw::Instantiate(tmpl, scene) : nullptr;
  }
  // The text must still be well-formed JSON, because nlohmann's parse throws on a syntax error.
  // Only the template's meaning may be wrong.
  std::string ParseError(const std::string& json) {
    std::string error;
    EXPECT_FALSE(dw::Template::Parse(nlohmann::json::parse(json), "bad.json", "Test/Bad", error));
    return error;
  }
  dw::Scene scene{"pointer"};
};

// Canvas 800 x 600 (y up inside); a box at canvas (x, y) covers screen y from 600 - y - h.
TEST_F(PointerTest, TheTopmostRaycastTargetTakesThePointer) {
  dw::SceneObject* low = dwtest::MakeCanvas(scene, 0, "Low");
  dw::SceneObject* high = dwtest::MakeCanvas(scene, 5, "High");
  dw::SceneObject* lowBox = dwtest::MakeBox(scene, low, {0, 0}, {400, 600}, "LowBox");
  dw::SceneObject* highBox = dwtest::MakeBox(scene, high, {0, 0}, {200, 600}, "HighBox");
  // First covers screen x 300..400 and Second x 350..450, both at y 500..600. They overlap at
  // 350..400, so x = 320 meets First alone and x = 370 meets both, where sibling order decides.
  dw::SceneObject* first = dwtest::MakeBox(scene, lowBox, {300, 0}, {100, 100}, "First");
  dw::SceneObject* second = dwtest::MakeBox(scene, lowBox, {350, 0}, {100, 100}, "Second");
  // Ghost spans the whole screen on the higher canvas, so if it took raycasts it would be a
  // candidate at every point tried below.
  dw::SceneObject* ghost = dwtest::MakeBox(scene, high, {0, 0}, {800, 600}, "Ghost");
  ghost->GetComponent<dw::Image>()->raycastTarget = false;
  Ui().Layout(800, 600);

  // Raycast gives null where nothing is hit. Turning the graphic into its object lets the checks
  // compare with the boxes directly.
  const auto hit = [&](Vec2 p) -> dw::SceneObject* {
    dw::Graphic* g = Ui().Raycast(p);
    return g ? &g->Object() : nullptr;
  };
  EXPECT_EQ(hit({100, 300}), highBox);  // the higher sorting order wins although made later
  EXPECT_EQ(hit({320, 550}), first);    // a child over its parent
  EXPECT_EQ(hit({370, 550}), second);   // the later sibling over the earlier one
  EXPECT_EQ(hit({300, 300}), lowBox);
  EXPECT_EQ(hit({600, 300}), nullptr);  // only the non-target ghost is there

  // Turning off the whole High canvas lets the same point fall through HighBox to LowBox beneath
  // it.
  high->GetComponent<dw::Canvas>()->blocksRaycasts = false;
  Ui().Layout(800, 600);
  EXPECT_EQ(hit({100, 300}), lowBox);
  // The group sits on LowBox but has to cover its children too: First is still active and lies
  // under (370, 550), so the last check fails if the flag is not inherited.
  lowBox->AddComponent<dw::CanvasGroup>()->blocksRaycasts = false;
  second->SetActive(false);
  Ui().Layout(800, 600);
  EXPECT_EQ(hit({100, 300}), nullptr);
  EXPECT_FALSE(Ui().IsPointerOverUi({370, 550}));
}

TEST_F(PointerTest, APressOnTheUiIsTakenFromTheWorldForThatFrame) {
  dw::SceneObject* canvas = dwtest::MakeCanvas(scene, 0);
  dwtest::MakeBox(scene, canvas, {0, 0}, {100, 100});
  // The box covers screen x 0..100 and y 500..600, so (50, 550) is its centre.
  Ui().ProcessPointerSamples(800, 600, {{dw::kMousePointer, PointerPhase::Down, {50, 550}}});
  EXPECT_TRUE(Ui().PointerTakenThisFrame());
  EXPECT_TRUE(Ui().PointerCaptured(dw::kMousePointer));
  // An empty list still counts as a frame. The taken flag belongs to one frame and drops here,
  // although the pointer has not been released yet.
  Ui().ProcessPointerSamples(800, 600, {});
  EXPECT_FALSE(Ui().PointerTakenThisFrame());
  Ui().ProcessPointerSamples(800, 600, {{dw::kMousePointer, PointerPhase::Up, {50, 550}}});
  EXPECT_FALSE(Ui().PointerCaptured(dw::kMousePointer));
  Ui().ProcessPointerSamples(800, 600, {{3, PointerPhase::Down, {500, 100}}});  // empty screen: the world's
  EXPECT_FALSE(Ui().PointerTakenThisFrame());
}

// Close covers screen x 10..110 and y 540..590. Its Label is stretched over it and is a raycast
// target, so a press there meets the text first. The two bindings differ in that _Click gets no
// argument while _Pick gets the fixed 7.
constexpr const char* kButtonWindow = R"({
  "name": "Window", "components": [{"type": "Canvas", "sortingOrder": 3}],
  "children": [
    {"name": "Listener", "id": "listener", "components": [{"type": "UiTestRecorder"}]},
    {"name": "Close", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
       "anchoredPosition": [10, 10], "sizeDelta": [100, 50]},
      {"type": "Image", "color": "#336699"},
      {"type": "Button", "onClick": [
        {"target": "#listener", "component": "UiTestRecorder", "operation": "_Click"},
        {"target": "#listener", "component": "UiTestRecorder", "operation": "_Pick", "arg": 7}]}],
     "children": [{"name": "Label", "components": [
       {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
       {"type": "Text", "text": "Close", "alignment": "MiddleCenter", "raycastTarget": true}]}]}
  ]})";

TEST_F(PointerTest, AButtonCallsTheOperationsItIsBoundTo) {
  dw::SceneObject* window = Build(kButtonWindow);
  ASSERT_TRUE(window);
  auto* recorder = window->GetTransform().Find("Listener")->Object().GetComponent<UiRecorder>();
  auto* button = window->GetTransform().Find("Close")->Object().GetComponent<dw::Button>();
  int codeClicks = 0;
  // A listener added from code has to run beside the operations bound in the template, not replace
  // them.
  button->AddListener([&] { ++codeClicks; });

  Tap({50, 570});  // on the label: the press goes up to the button
  EXPECT_EQ(recorder->clicks, 1);
  EXPECT_EQ(recorder->values, std::vector<int>{7});
  EXPECT_EQ(codeClicks, 1);

  // Pressed on the button, released elsewhere: no click.
  Ui().ProcessPointerSamples(800, 600, {{1, PointerPhase::Down, {50, 570}}, {1, PointerPhase::Move, {400, 100}}});
  // The release at (400, 100) is outside the button, so the press that began on it must not count,
  // even though the same pointer 1 made both.
  Ui().ProcessPointerSamples(800, 600, {{1, PointerPhase::Up, {400, 100}}});
  EXPECT_EQ(recorder->clicks, 1);

  // The group is on the window root, so this checks that a button obeys a switch set on its
  // ancestor.
  auto* group = window->AddComponent<dw::CanvasGroup>();
  group->interactable = false;
  Tap({50, 570});
  EXPECT_EQ(recorder->clicks, 1);
  // The group is switched back on before the button's own flag goes off, so the next tap tests
  // that flag alone.
  group->interactable = true;
  button->interactable = false;
  Tap({50, 570});
  EXPECT_EQ(recorder->clicks, 1);
  Ui().ProcessPointerSamples(800, 600, {{2, PointerPhase::Down, {50, 570}}});
  EXPECT_TRUE(Ui().PointerTakenThisFrame());  // a disabled button still keeps the tap from the world
}

TEST_F(PointerTest, AListenerOfADestroyedOwnerIsSkipped) {
  // No canvas or layout is needed here, because Click is called directly instead of through the
  // pointer.
  auto* button = scene.CreateObject("Button")->AddComponent<dw::Button>();
  dw::SceneObject* owner = scene.CreateObject("Owner");
  int calls = 0;
  // The second argument ties the listener to an object's life, while the one added below has no
  // owner. They add 1 and 10 so that the sum tells which of them ran: 10 means only the second, 11
  // would mean both.
  button->AddListener([&] { ++calls; }, owner);
  button->AddListener([&] { calls += 10; });
  scene.Destroy(owner);
  // Destruction waits for the flush, so without this call the owner might still exist when the
  // button is clicked.
  scene.FlushDestroyed();
  button->Click();
  EXPECT_EQ(calls, 10);
}

TEST_F(PointerTest, BadBindingsAreRejectedWithTheFieldNamed) {
  // The object with id "l" makes "#l" resolve, so a case fails only for the fault it carries. The
  // %s is a plain marker replaced as text below, not a printf format.
  const std::string wrap = R"({"name": "W", "children": [{"name": "L", "id": "l", "components": [{"type": "UiTestRecorder"}]}],
      "components": [{"type": "Button", "onClick": [%s]}]})";
  struct Case {
    const char* call;
    const char* message;
  };
  const Case cases[] = {
      {R"({"target": "#l", "component": "UiTestRecorder", "operation": "_Nope"})", "has no operation '_Nope'"},
      {R"({"target": "#l", "component": "NoSuchType", "operation": "_Click"})", "unknown component type 'NoSuchType'"},
      {R"({"target": "#zz", "component": "UiTestRecorder", "operation": "_Click"})", "dangling reference"},
      {R"({"component": "UiTestRecorder", "operation": "_Click"})", "'target'"},
      {R"({"target": "#l", "component": "UiTestRecorder", "operation": "_Click", "extra": 1})", "unknown key 'extra'"},
  };
  for (const Case& c : cases) {
    std::string json = wrap;
    json.replace(json.find("%s"), 2, c.call);
    const std::string error = ParseError(json);
    // The message has to give the file, the field and the particular reason, so that whoever edits
    // the template can find the bad binding.
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("onClick"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  // "Middle" is no alignment value, and the error is expected to mention a valid one.
  EXPECT_NE(ParseError(R"({"name": "T", "components": [{"type": "Text", "alignment": "Middle"}]})").find("MiddleCenter"),
            std::string::npos);
}

TEST_F(PointerTest, ADropdownOpensAListAndReportsThePickedIndex) {
  // The onValueChanged binding has no "arg", unlike the button's _Pick above, so the operation
  // receives the picked index itself.
  dw::SceneObject* root = Build(R"({
    "name": "Settings", "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Listener", "id": "listener", "components": [{"type": "UiTestRecorder"}]},
      {"name": "Language", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1],
         "anchoredPosition": [100, -100], "sizeDelta": [200, 40]},
        {"type": "Image"},
        {"type": "Dropdown", "options": ["English", "Русский", "日本語"], "value": 0, "captionText": "#caption",
         "itemHeight": 40,
         "onValueChanged": [{"target": "#listener", "component": "UiTestRecorder", "operation": "_Pick"}]}],
       "children": [{"name": "Caption", "id": "caption", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "raycastTarget": false}]}]}
    ]})");
  ASSERT_TRUE(root);
  auto* dropdown = root->GetTransform().Find("Language")->Object().GetComponent<dw::Dropdown>();
  auto* caption = root->GetTransform().Find("Language/Caption")->Object().GetComponent<dw::Text>();
  auto* recorder = root->GetTransform().Find("Listener")->Object().GetComponent<UiRecorder>();
  // The caption already shows option 0 before any layout or tap, so it is filled in while the
  // object is built.
  EXPECT_EQ(caption->GetText(), "English");

  // The dropdown covers screen x 100..300, y 100..140; its items follow below, 40 each.
  Tap({150, 120});
  ASSERT_TRUE(dropdown->IsExpanded());
  // 140 + 80 + 20 = 240, the middle of the third item, which spans y 220..260 and has index 2.
  Tap({150, 140 + 2 * 40 + 20});  // the third item
  EXPECT_EQ(recorder->values, std::vector<int>{2});
  EXPECT_EQ(dropdown->value, 2);
  EXPECT_EQ(caption->GetText(), "日本語");
  EXPECT_FALSE(dropdown->IsExpanded());
  // Finishes any pending destruction, so the second opening does not meet objects left from the
  // first list.
  scene.FlushDestroyed();

  // Open and tap outside: closed, nothing picked, and the tap did not reach anything else.
  Tap({150, 120});
  ASSERT_TRUE(dropdown->IsExpanded());
  Tap({700, 500});
  EXPECT_FALSE(dropdown->IsExpanded());
  EXPECT_EQ(recorder->values.size(), 1u);

  dropdown->SetValue(2);  // unchanged: no call
  dropdown->SetValue(99);  // clamped to the last option, still unchanged
  EXPECT_EQ(recorder->values.size(), 1u);
  // Index 0 differs from the current 2, so a change made from code is reported just like a picked
  // one.
  dropdown->SetValue(0);
  EXPECT_EQ(recorder->values, (std::vector<int>{2, 0}));
}

TEST_F(PointerTest, ToggleFlipsAndSliderFollowsTheDrag) {
  dw::SceneObject* canvas = dwtest::MakeCanvas(scene, 0);
  // Canvas y 500 with height 50 is screen y 50..100, so the taps at (25, 75) hit the centre.
  dw::SceneObject* toggleBox = dwtest::MakeBox(scene, canvas, {0, 500}, {50, 50}, "Toggle");
  dw::SceneObject* tick = dwtest::MakeBox(scene, toggleBox, {0, 0}, {10, 10}, "Tick");
  auto* toggle = toggleBox->AddComponent<dw::Toggle>();
  toggle->graphic = tick;
  std::vector<bool> states;
  toggle->AddListener([&](bool on) { states.push_back(on); });
  Tap({25, 75});
  Tap({25, 75});
  // The first reported state is false because a new toggle starts switched on. Two taps bring it
  // back on, and the tick must then be active.
  EXPECT_EQ(states, (std::vector<bool>{false, true}));
  EXPECT_TRUE(tick->ActiveSelf());

  dw::SceneObject* sliderBox = dwtest::MakeBox(scene, canvas, {100, 0}, {200, 20}, "Slider");
  auto* slider = sliderBox->AddComponent<dw::Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> values;
  slider->AddListener([&](float v) { values.push_back(v); });
  // The slider covers screen x 100..300. At 260 the value is 160 / 200 * 10 = 8, and 900 lies far
  // past the right end, so it is clamped to 10. The drag keeps following the pointer outside the
  // box, and the release at the same place reports nothing more. All four samples arrive in one
  // frame and must be handled in order.
  Ui().ProcessPointerSamples(800, 600, {{0, PointerPhase::Down, {150, 590}}, {0, PointerPhase::Move, {260, 590}},
                                        {0, PointerPhase::Move, {900, 590}}, {0, PointerPhase::Up, {900, 590}}});
  EXPECT_EQ(values, (std::vector<float>{3, 8, 10}));  // 150 -> 2.5, rounded up
}

}  // namespace
