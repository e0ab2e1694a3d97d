/*
 * Hands each log line to one replaceable sink and then, when tracing is on, to the trace, with a
 * mutex guarding the sink variable.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/trace.h"

namespace dw {
namespace {
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
bool g_verbose = false;

void DefaultSink(LogLevel level, std::string_view text) {
  if (level == LogLevel::Info && !g_verbose) return;
  const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

LogSink& Sink() {
  static LogSink sink = DefaultSink;
  return sink;
}
}  // namespace

void LogLine(LogLevel level, std::string_view text) {
  LogSink sink;
  {
    // The sink is copied under the lock and called outside it, so a sink may itself log or call
    // SetLogSink without deadlocking.
    std::lock_guard lock(LogMutex());
    sink = Sink();
  }
  if (sink) sink(level, text);
  if (Trace::Enabled()) Trace::Line("log", text);
}

LogSink SetLogSink(LogSink sink) {
  std::lock_guard lock(LogMutex());
  LogSink old = Sink();
  Sink() = sink ? std::move(sink) : LogSink(DefaultSink);
  return old;
}

void SetLogVerbose(bool verbose) { g_verbose = verbose; }

}  // namespace dw
