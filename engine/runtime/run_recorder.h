#pragma once
// Writes a recorded run (see run_record.h) while the game plays: every event Input::Feed takes,
// the trace lines of the kinds the input's driver writes, and each frame's trace hash.
//
//   auto recorder = RunRecorder::Open(path, options, &error);
//   recorder->KeepTraceKind("autoplay");
//   ... each frame, before anything feeds input: recorder->FrameStart(); ...
//   recorder->Finish();
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/runtime/frame_loop.h"
#include "engine/runtime/run_record.h"

namespace dw {

class RunRecorder {
 public:
  // Creates the file and writes the header; attaches to Input and Trace. Nullptr and `error`
  // when the file cannot be written. Tracing must be on for the hashes (the caller turns it on).
  // Open it once the window and sound device are set up: their lines describe the machine, and a
  // headless replay does not make them.
  static std::unique_ptr<RunRecorder> Open(const std::string& path, const std::map<std::string, std::string>& options,
                                           const std::vector<SaveEntry>& save, std::string& error);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  // Trace lines of this kind come from whoever drives the input, which a replay does not run:
  // they are stored and written again by the replay.
  void KeepTraceKind(std::string kind) { keptKinds_.insert(std::move(kind)); }
  // Closes the previous frame (its trace hash). Called at the start of each frame's input, before
  // any event is fed (RecordingHooks does).
  void FrameStart();
  // Closes the last frame and writes the end; false and `error` when the file could not be
  // written whole (a full disk).
  bool Finish(std::string& error);

 private:
  explicit RunRecorder(std::string path) : path_(std::move(path)) {}
  void Write(const std::string& line);
  void CloseFrame();

  std::string path_;
  std::ofstream out_;
  std::set<std::string, std::less<>> keptKinds_;
  RunTraceHash frameTrace_;
  long long frame_ = 0;  // the frame whose lines frameTrace_ holds
  bool finished_ = false;
};

// The platform's hooks with the recorder at the start of each frame's events.
class RecordingHooks : public FrameHooks {
 public:
  RecordingHooks(FrameHooks& inner, RunRecorder& recorder) : inner_(inner), recorder_(recorder) {}
  bool PumpEvents() override {
    recorder_.FrameStart();
    return inner_.PumpEvents();
  }
  void ProcessInput(Scene& scene) override { inner_.ProcessInput(scene); }
  void Render(Scene& scene) override { inner_.Render(scene); }
  float FrameSeconds(float fixedFrame) override { return inner_.FrameSeconds(fixedFrame); }

 private:
  FrameHooks& inner_;
  RunRecorder& recorder_;
};

}  // namespace dw
