/*
 * Carries one run through recording or replay, with plain runs passing through almost untouched.
 * Prepare comes first because it may replace the options and creates the replay that the later
 * steps test for. The save, bindings and facts follow, then Start, which opens the recorder; Hooks
 * must come after it to see that recorder. Finish runs after the loop and merges failures into the
 * exit code.
 */
#include "app/game/run_session.h"

#include <unistd.h>

#include <cstdio>

#include "app/game/run_bindings.h"
#include "engine/core/trace.h"

namespace duskwell {

// Deletes only a folder that Prepare chose itself; one given by the user leaves scratchSave_
// empty. The error_code form keeps a failed removal from throwing out of the destructor.
RunSession::~RunSession() {
  std::error_code ec;
  if (!scratchSave_.empty()) std::filesystem::remove_all(scratchSave_, ec);
}

bool RunSession::Prepare(LaunchOptions& options) {
  if (!options.replay.empty()) {
    // A copy, because options is assigned as a whole below.
    const std::string file = options.replay;
    dw::RunRecording recording;
    std::string error;
    std::optional<LaunchOptions> applied;
    if (dw::ReadRunRecording(file, recording, error)) applied = ApplyRunShapingOptions(recording.options, options, file, error);
    if (!applied) {
      std::fprintf(stderr, "duskwell: --replay %s\n", error.c_str());
      return false;
    }
    options = *applied;
    replay_ = std::make_unique<dw::RunReplay>(file, std::move(recording));
    // A replay must not touch the player's save.
    if (options.saveDir.empty()) {
      // The process id keeps replays running at the same time in separate folders.
      scratchSave_ = std::filesystem::temp_directory_path() / ("duskwell-replay-" + std::to_string(::getpid()));
      options.saveDir = scratchSave_.string();
    }
  }
  // Recording and replaying hash every trace line, shown or not.
  if (replay_ || !options.record.empty()) {
    // Tracing has to be on for the hashes, so when the user did not ask to see it, the lines go to
    // an output that drops them.
    if (!options.trace) dw::Trace::SetOutput([](std::string_view) {});
    dw::Trace::Enable(true);
  }
  return true;
}

bool RunSession::SeedSave() {
  if (!replay_) return true;
  std::string error;
  if (duskwell::SeedSave(replay_->Recording().save, error)) return true;
  std::fprintf(stderr, "duskwell: --replay %s\n", error.c_str());
  return false;
}

bool RunSession::UseRecordedBindings() {
  if (!replay_) return true;
  std::string error;
  if (ApplyRecordedBindings(replay_->Recording().options, replay_->Path(), error)) return true;
  std::fprintf(stderr, "duskwell: --replay %s\n", error.c_str());
  return false;
}

void RunSession::ReplayFacts(PlatformFacts& facts) const {
  if (replay_) facts = RecordedPlatformFacts(replay_->Recording().options);
}

bool RunSession::Start(const LaunchOptions& options, const PlatformFacts& facts) {
  if (replay_) replay_->Start();
  if (options.record.empty()) return true;
  std::string error;
  // The save is captured here, so Start must run before the game changes it.
  recorder_ = dw::RunRecorder::Open(options.record, RunShapingOptions(options, facts), SaveSnapshot(), error);
  if (!recorder_) {
    std::fprintf(stderr, "duskwell: --record %s\n", error.c_str());
    return false;
  }
  recorder_->KeepTraceKind("autoplay");  // the bot's commentary: the bot does not run in a replay
  return true;
}

// A wrapper belongs to this session, so the returned pointer is valid only while the session lives
// and Hooks is not called again. In a plain run the caller's own object comes back.
dw::FrameHooks* RunSession::Hooks(dw::FrameHooks& platform, dw::FrameLoop& loop) {
  if (recorder_) hooks_ = std::make_unique<dw::RecordingHooks>(platform, *recorder_);
  if (replay_) hooks_ = std::make_unique<dw::ReplayHooks>(platform, *replay_, loop);
  return hooks_ ? hooks_.get() : &platform;
}

// The first failure wins: a nonzero code from the loop is kept, and 1 from the recorder is not
// replaced by 3 from the replay. The messages are printed in either case.
int RunSession::Finish(int code) {
  std::string error;
  if (recorder_ && !recorder_->Finish(error)) {
    std::fprintf(stderr, "duskwell: --record %s\n", error.c_str());
    if (code == 0) code = 1;
  }
  if (replay_ && !replay_->Finish()) {
    std::fprintf(stderr, "duskwell: --replay %s\n", replay_->Problem().c_str());
    if (code == 0) code = 3;
  }
  return code;
}

}  // namespace duskwell
