#pragma once
// Plays a recorded run (run_record.h) back: each frame gets the recorded events through
// Input::Feed and the recorded notes through Trace, in their order, and the trace of each frame is
// compared with the recorded hash. The first frame that does not match ends the replay with a
// message saying where.
#include <string>

#include "engine/runtime/frame_loop.h"
#include "engine/runtime/run_record.h"

namespace dw {

class RunReplay {
 public:
  RunReplay(std::string path, RunRecording recording);
  ~RunReplay();
  RunReplay(const RunReplay&) = delete;
  RunReplay& operator=(const RunReplay&) = delete;

  [[nodiscard]] const RunRecording& Recording() const { return recording_; }
  [[nodiscard]] const std::string& Path() const { return path_; }
  // Starts comparing the trace: call where the recorder was opened, once the platform is set up.
  void Start();
  // Checks the previous frame's trace, then feeds this frame's events and notes. After a
  // divergence it feeds nothing and asks `loop` to stop.
  void FrameStart(FrameLoop& loop);
  // The step the recorded frame `frame` took.
  [[nodiscard]] float FrameSeconds(long long frame, float fixedFrame) const;
  // Checks the last frame and that the run ended where the recording did. False, with Problem()
  // saying where, when it did not match.
  bool Finish();
  [[nodiscard]] const std::string& Problem() const { return problem_; }

 private:
  void CheckFrame();

  std::string path_;
  RunRecording recording_;
  size_t next_ = 0;      // the next entry to feed
  long long frame_ = 0;  // the frame whose lines frameTrace_ holds
  double frameTime_ = 0;  // its game time
  RunTraceHash frameTrace_;
  std::string firstLine_;  // this build's first line in frame_, for the message
  std::string problem_;
};

// The platform's hooks with the replay feeding each frame instead of the platform's events.
class ReplayHooks : public FrameHooks {
 public:
  ReplayHooks(FrameHooks& inner, RunReplay& replay, FrameLoop& loop) : inner_(inner), replay_(replay), loop_(loop) {}
  bool PumpEvents() override {
    replay_.FrameStart(loop_);
    return true;
  }
  void ProcessInput(Scene& scene) override { inner_.ProcessInput(scene); }
  void Render(Scene& scene) override { inner_.Render(scene); }
  float FrameSeconds(float fixedFrame) override;

 private:
  FrameHooks& inner_;
  RunReplay& replay_;
  FrameLoop& loop_;
};

}  // namespace dw
