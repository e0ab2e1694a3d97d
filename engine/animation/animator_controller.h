#pragma once
// Animator controller data. Resource kind "animatorcontroller", JSON files "<path>.animator.json":
//
//   {
//     "rig": "humanoid",            // clips the model file lacks are made in code for this rig
//                                   // ("humanoid", "quadruped"; optional)
//     "crossFade": 0.15,            // seconds a parameter-driven switch blends over (default 0.15)
//     "defaultState": "idle",       // optional; the first state otherwise
//     "parameters": ["walk"],       // optional extra bool parameters (false at start)
//     "states": [
//       {"name": "walk", "clip": "walk", "speed": 1.0, "loop": true, "parameter": "walk",
//        "events": [{"at": 0.25, "operation": "_Step"}]}
//     ]
//   }
//
// Switching rule: whenever a state's "parameter" is true and that state is not the one playing,
// the animator cross-fades to it from its start (from any state). With no parameter true it
// stays where it is. "clip" defaults to the state name, "loop" to the clip's own flag, a state's
// "events" ("at": fraction of the clip, 0..1) replace the clip's events when given.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

struct ControllerEvent {
  float at = 0;  // fraction of the clip's duration, 0..1
  std::string operation;
};

struct ControllerState {
  std::string name;
  std::string clip;        // clip name in the model (or the rig's code-made clips)
  float speed = 1;         // multiplies the animator's speed
  std::optional<bool> loop;  // unset: the clip's own flag
  std::string parameter;   // bool parameter that selects this state; "" for none
  std::optional<std::vector<ControllerEvent>> events;  // unset: the clip's own events
};

class AnimatorController {
 public:
  static constexpr const char* kResourceKind = "animatorcontroller";

  std::string name;  // resource path or file, for messages
  std::string rig;
  float crossFade = 0.15f;
  std::string defaultState;
  std::vector<std::string> parameters;  // every bool parameter, states' ones included
  std::vector<ControllerState> states;

  [[nodiscard]] int FindState(std::string_view stateName) const;  // -1 when absent
  [[nodiscard]] int DefaultStateIndex() const;                      // -1 without states

  // Strict parse: unknown keys, wrong types, duplicate or missing names are errors that name
  // `source` and the field. nullptr with `error` set on failure.
  static std::shared_ptr<AnimatorController> Parse(std::string_view text, const std::string& source, std::string* error);
  static std::shared_ptr<AnimatorController> LoadFile(const std::string& file, std::string* error);
};

}  // namespace dw
