/*
 * Parses short controller texts written in the tests and checks either the resulting fields or the
 * error text. A failed parse or load returns null and puts the reason, with the file name, into
 * the caller's string. Parse gets that name as an argument, so these texts need no file on disk;
 * the last test covers a path that cannot be opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator_controller.h"

namespace {

using dw::AnimatorController;

TEST(ControllerTest, ParsesStatesDefaultsAndCollectsParameters) {
  std::string error;
  auto c = AnimatorController::Parse(R"({
    "rig": "humanoid", "crossFade": 0.2, "defaultState": "idle", "parameters": ["extra"],
    "states": [
      {"name": "walk", "speed": 1.5, "parameter": "walk", "events": [{"at": 0.75, "operation": "_Step"}, {"at": 0.25, "operation": "_Step"}]},
      {"name": "idle", "clip": "breathe", "loop": false, "parameter": "idle"}
    ]})",
                                     "Test.animator.json", &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->rig, "humanoid");
  EXPECT_FLOAT_EQ(c->crossFade, 0.2f);
  // The named state is second in the list, so this fails if the first state is simply taken as the
  // default.
  EXPECT_EQ(c->DefaultStateIndex(), 1);
  // Explicitly listed parameters come first, then those the states name, in state order.
  EXPECT_EQ(c->parameters, (std::vector<std::string>{"extra", "walk", "idle"}));
  const auto& walk = c->states[0];
  EXPECT_EQ(walk.clip, "walk");  // defaults to the state name
  EXPECT_FLOAT_EQ(walk.speed, 1.5f);
  // A loop setting left out of the data stays empty, which is different from the explicit false of
  // the second state below.
  EXPECT_FALSE(walk.loop.has_value());
  ASSERT_TRUE(walk.events.has_value());
  EXPECT_FLOAT_EQ((*walk.events)[0].at, 0.25f);  // sorted by time
  EXPECT_EQ(c->states[1].clip, "breathe");
  EXPECT_EQ(c->states[1].loop, false);
}

TEST(ControllerTest, BadDataNamesTheFileAndTheField) {
  struct Case {
    const char* json;
    // Searched for as a substring of the error, so it can be a path with indexes, a path with its
    // reason, or only a message.
    const char* field;
  };
  const std::vector<Case> cases = {
      {"{", "not valid JSON"},
      {R"({"states": []})", "states"},
      {R"({"states": [{"name": "a"}], "colour": 1})", "colour: unknown field"},
      {R"({"states": [{"name": "a", "sped": 1}]})", "states[0].sped: unknown field"},
      {R"({"states": [{"name": "a", "speed": "fast"}]})", "states[0].speed"},
      {R"({"states": [{"name": "a"}, {"name": "a"}]})", "states[1].name"},
      {R"({"states": [{"clip": "a"}]})", "states[0].name"},
      {R"({"states": [{"name": "a"}], "defaultState": "b"})", "defaultState"},
      {R"({"states": [{"name": "a", "events": [{"at": 2, "operation": "x"}]}]})", "states[0].events[0].at"},
      {R"({"states": [{"name": "a", "events": [{"at": 0.5}]}]})", "states[0].events[0].operation"},
      {R"({"rig": "spider", "states": [{"name": "a"}]})", "rig"},
  };
  // Each text holds a single mistake, so the message can be tied to one field. The file name must
  // appear as well.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AnimatorController::Parse(c.json, "Models/Bad.animator.json", &error), nullptr) << c.json;
    EXPECT_NE(error.find("Models/Bad.animator.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << "expected '" << c.field << "' in: " << error;
  }
}

TEST(ControllerTest, MissingFileIsAnErrorNotACrash) {
  std::string error;
  EXPECT_EQ(AnimatorController::LoadFile("/nonexistent/x.animator.json", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/x.animator.json"), std::string::npos);
}

}  // namespace
