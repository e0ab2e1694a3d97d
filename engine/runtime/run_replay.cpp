/*
 * Drives the game from a recording and judges it frame by frame. Start puts a tap on Trace that
 * hashes the lines of the current frame; FrameStart closes that hash, compares it, then feeds what
 * was recorded for the new frame, and Finish closes the last one. The first mismatch stays in
 * problem_, which ends both feeding and comparing.
 */
#include "engine/runtime/run_replay.h"

#include <fmt/format.h>

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"

namespace dw {

RunReplay::RunReplay(std::string path, RunRecording recording) : path_(std::move(path)), recording_(std::move(recording)) {}

void RunReplay::Start() {
  frame_ = Time::frameCount;
  frameTime_ = Time::time;
  Trace::SetTap([this](std::string_view, std::string_view, std::string_view line) {
    if (frameTrace_.Get().lines == 0) firstLine_ = line;
    frameTrace_.Add(line);
  });
}

// The tap captures `this`, so it must be gone before the object is.
RunReplay::~RunReplay() { Trace::SetTap(nullptr); }

void RunReplay::CheckFrame() {
  if (!problem_.empty()) return;
  const RunFrameTrace got = frameTrace_.Get();
  auto it = recording_.traces.find(frame_);
  // A frame with no stored trace must have traced nothing: it is compared with an empty hash, so
  // one unexpected line there is a divergence.
  const RunFrameTrace want = it == recording_.traces.end() ? RunTraceHash().Get() : it->second;
  if (got != want) {
    problem_ = fmt::format("{}: diverged at frame {} (t={:.3f}): the recording traced {} line(s) there (hash {:016x}), "
                           "this build {} (hash {:016x}){}{}",
                           path_, frame_, frameTime_, want.lines, want.hash, got.lines, got.hash,
                           got.lines > 0 ? ", the first: " : "", firstLine_);
  }
  frameTrace_.Clear();
  firstLine_.clear();
}

void RunReplay::FrameStart(FrameLoop& loop) {
  // Before feeding, so that lines traced while events are handled count toward the new frame.
  CheckFrame();
  frame_ = Time::frameCount;
  frameTime_ = Time::time;
  if (!problem_.empty()) {
    loop.RequestQuit();
    return;
  }
  const auto& entries = recording_.entries;
  for (; next_ < entries.size() && entries[next_].frame <= frame_; ++next_) {
    if (const auto* e = std::get_if<InputEvent>(&entries[next_].what))
      Input::Feed(*e);
    else if (const auto* n = std::get_if<RunNote>(&entries[next_].what))
      Trace::Line(n->kind, n->text);
  }
  if (frame_ >= recording_.endFrame) loop.RequestQuit();
}

float RunReplay::FrameSeconds(long long frame, float fixedFrame) const {
  auto it = recording_.frameSeconds.find(frame);
  return it == recording_.frameSeconds.end() ? fixedFrame : it->second;
}

bool RunReplay::Finish() {
  CheckFrame();
  if (problem_.empty() && Time::frameCount != recording_.endFrame)
    problem_ = fmt::format("{}: the replay stopped at frame {}, the recording ran to frame {}", path_, Time::frameCount,
                           recording_.endFrame);
  Trace::SetTap(nullptr);
  return problem_.empty();
}

// With frameCount at 41 this looks up the step recorded for frame 42.
float ReplayHooks::FrameSeconds(float fixedFrame) { return replay_.FrameSeconds(Time::frameCount + 1, fixedFrame); }

}  // namespace dw
