#pragma once
// The recording (--record) or replay (--replay) of one game run, as RunGame wires it in: the
// file read and applied before anything starts, the save seeded, the recorder or replay put at
// the start of each frame, and the outcome folded into the exit code.
#include <filesystem>
#include <memory>

#include "app/game/launch_options.h"
#include "app/game/run_options.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/run_recorder.h"
#include "engine/runtime/run_replay.h"

namespace duskwell {

class RunSession {
 public:
  RunSession() = default;
  ~RunSession();
  RunSession(const RunSession&) = delete;
  RunSession& operator=(const RunSession&) = delete;

  // With --replay: reads the file and applies it to `options` (the recorded options, headless,
  // a fresh save folder unless one is given). Also turns tracing on for the hashes. False (the
  // error printed) when the file cannot be used.
  bool Prepare(LaunchOptions& options);
  // Once the game's save folder is set: a replay writes the recorded save into it.
  bool SeedSave();
  // Once the actions are defined: a replay plays the recorded bindings (the settings file is
  // never read for one). False (the error printed) when they are damaged.
  bool UseRecordedBindings();
  // What the platform told the recorded run, for a replay; `facts` unchanged otherwise.
  void ReplayFacts(PlatformFacts& facts) const;
  // Once the window and sound device are set up: opens the recorder or starts comparing.
  bool Start(const LaunchOptions& options, const PlatformFacts& facts);
  // The hooks the loop should use: the platform's, or them wrapped for recording or replay.
  dw::FrameHooks* Hooks(dw::FrameHooks& platform, dw::FrameLoop& loop);
  // After the loop: closes the recording or checks the replay's end; the exit code to leave with
  // (1 for a recording not written whole, 3 for a replay that did not match).
  int Finish(int code);

 private:
  std::unique_ptr<dw::RunReplay> replay_;
  std::unique_ptr<dw::RunRecorder> recorder_;
  std::unique_ptr<dw::FrameHooks> hooks_;
  std::filesystem::path scratchSave_;  // removed at the end
};

}  // namespace duskwell
