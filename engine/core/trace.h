#pragma once
// The run trace (--trace): one line per notable event, "t=<game seconds> <kind> <text>".
#include <functional>
#include <string>
#include <string_view>

namespace dw {

class Trace {
 public:
  static bool Enabled() { return enabled_; }
  static void Enable(bool on) { enabled_ = on; }
  // Writes "t=<Time::time> <kind> <text>" to the trace output (stdout unless redirected).
  static void Line(std::string_view kind, std::string_view text = {});
  // Tests capture the trace through this; nullptr restores stdout.
  static void SetOutput(std::function<void(std::string_view)> out);
  // Also sees every line written, with its kind and text apart (the run recorder hashes them);
  // nullptr removes it.
  using Tap = std::function<void(std::string_view kind, std::string_view text, std::string_view line)>;
  static void SetTap(Tap tap);

 private:
  static inline bool enabled_ = false;
};

}  // namespace dw
