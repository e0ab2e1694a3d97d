#pragma once
// The control bindings a run played with, as a recording keeps them: a replay presses the
// recorded keys, which only mean the same with the same bindings, whatever the settings file of
// the machine that replays says.
#include <map>
#include <string>

namespace duskwell {

// The recorded option that holds them: a JSON object, action name -> list of bindings.
inline constexpr const char* kBindingsOption = "bindings";

// Every action's bindings now (actions must be defined), as the option's value.
std::string RecordedBindingsValue();

// Puts the recorded bindings in place: actions the recording names get its bindings, the others
// their defaults. A recording without the option (an older build's) plays the defaults. False and
// `error` naming the file and the field when the value is damaged; nothing changes then.
bool ApplyRecordedBindings(const std::map<std::string, std::string>& recorded, const std::string& file, std::string& error);

}  // namespace duskwell
