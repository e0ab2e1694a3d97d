#pragma once
// A recorded run (--record / --replay): the options that shaped it, every input event with its
// frame, the trace lines of whoever drove the input (the bot's own commentary), and per frame a
// hash of the trace lines, so that a replay can say where it stopped matching.
//
// The file is JSON lines: a header {"format":"duskwell-run","version":1,"options":{...},
// "save":[["_Money","int",40], ...]} (the save the run started from), then
// one entry a line, in the order things happened:
//   {"f":12,"event":"key","name":"w","value":1}          an input event (see InputEvent; fields
//                                                        at their zero are left out)
//   {"f":12,"note":"autoplay","text":"the way is open"}  a trace line the input's driver wrote
//   {"f":12,"lines":3,"hash":"9a0c..."}                  frame 12 traced 3 lines with this hash
//   {"f":12,"dt":0.0171}                                 frame 12 was not the fixed headless step
//   {"end":4810}                                         the run stopped after frame 4810
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/input_event.h"
#include "engine/platform/save_store.h"

namespace dw {

struct RunNote {
  std::string kind, text;
  bool operator==(const RunNote&) const = default;
};

struct RunEntry {
  long long frame = 0;
  std::variant<InputEvent, RunNote> what;
};

// What one frame traced: the count of lines and an FNV-1a hash over them.
struct RunFrameTrace {
  int lines = 0;
  std::uint64_t hash = 0;
  bool operator==(const RunFrameTrace&) const = default;
};

struct RunRecording {
  std::map<std::string, std::string> options;
  std::vector<SaveEntry> save;                   // the save the run started from
  std::vector<RunEntry> entries;                 // events and notes, in order
  std::map<long long, RunFrameTrace> traces;     // frames that traced anything
  std::map<long long, float> frameSeconds;       // frames whose step was not the fixed one
  long long endFrame = 0;
};

inline constexpr int kRunRecordVersion = 1;

// Reads and checks a whole recording. A damaged or hostile file gives false and an error naming
// the file, the line and the field; nothing is partly loaded.
bool ReadRunRecording(const std::string& path, RunRecording& out, std::string& error);

// The hash a frame's lines add up to, as the recorder and the replay compute it.
class RunTraceHash {
 public:
  void Add(std::string_view line);
  [[nodiscard]] RunFrameTrace Get() const { return {lines_, hash_}; }
  void Clear();

 private:
  int lines_ = 0;
  std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace dw
