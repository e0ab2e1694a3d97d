/*
 * Formats a trace line stamped with game time and, under one mutex, passes it to the tap and then
 * to the redirected output or stdout.
 */
#include "engine/core/trace.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>

#include "engine/core/time.h"

namespace dw {
namespace {
std::mutex g_traceMutex;
std::function<void(std::string_view)> g_out;
Trace::Tap g_tap;
}  // namespace

void Trace::Line(std::string_view kind, std::string_view text) {
  if (!enabled_) return;
  std::string line = text.empty() ? fmt::format("t={:.3f} {}", Time::time, kind)
                                  : fmt::format("t={:.3f} {} {}", Time::time, kind, text);
  std::lock_guard lock(g_traceMutex);
  // Both callbacks run with the mutex held, so neither may call SetOutput, SetTap, or Line while
  // tracing is on: std::mutex is not recursive.
  if (g_tap) g_tap(kind, text, line);
  if (g_out) {
    g_out(line);
  } else {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
}

void Trace::SetOutput(std::function<void(std::string_view)> out) {
  std::lock_guard lock(g_traceMutex);
  g_out = std::move(out);
}

void Trace::SetTap(Tap tap) {
  std::lock_guard lock(g_traceMutex);
  g_tap = std::move(tap);
}

}  // namespace dw
