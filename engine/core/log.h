#pragma once
// The engine log. Every line also goes to the trace (as "log <text>") when tracing is on.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace dw {

enum class LogLevel : unsigned char { Info, Warning, Error };

// A sink sees every line; tests install one to read what was logged.
using LogSink = std::function<void(LogLevel, std::string_view)>;

void LogLine(LogLevel level, std::string_view text);
// Replaces the sink; returns the previous one. The default writes to stderr.
LogSink SetLogSink(LogSink sink);
// When false, Info lines are dropped from stderr (they still reach the trace).
void SetLogVerbose(bool verbose);

template <typename... Args>
void LogInfo(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
}
template <typename... Args>
void LogError(fmt::format_string<Args...> f, Args&&... args) {
  LogLine(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace dw
