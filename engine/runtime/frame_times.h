#pragma once
// CPU time of every frame of a run, on the loop's thread: the simulation (input, starts, physics,
// updates, sequences, late updates, destruction) and the render hook (UI draw list, submission,
// present), plus any scene load the frame ended with. A scene's first frame does its one-time
// uploads and is kept apart from the summary.
#include <cstdint>
#include <string>
#include <vector>

namespace dw {

class FrameTimes {
 public:
  struct Frame {
    long long index = 0;
    int scene = 0;        // into SceneNames()
    bool first = false;   // first frame of its scene
    float simMs = 0;
    float renderMs = 0;
    float loadMs = 0;     // scene load at the end of the frame (not in the frame's total)
    [[nodiscard]] float TotalMs() const { return simMs + renderMs; }
  };
  struct Summary {
    size_t frames = 0;    // counted: every frame but the first of each scene
    float p50 = 0, p99 = 0, max = 0;  // total CPU [ms]
    long long maxFrame = -1;
    std::string maxScene;
    size_t over = 0;      // frames above the budget
  };
  static constexpr float kBudgetMs = 16.7f;

  // The current thread's CPU time [ms].
  static double ThreadCpuMs();

  void Add(const std::string& scene, float simMs, float renderMs, float loadMs);
  [[nodiscard]] const std::vector<Frame>& Frames() const { return frames_; }
  [[nodiscard]] const std::vector<std::string>& SceneNames() const { return scenes_; }
  [[nodiscard]] Summary Summarise() const;
  // One line per frame (CSV with a header), then nothing else; false with `error` naming the
  // file when it cannot be written whole.
  bool Write(const std::string& path, std::string* error) const;
  // "N frames, CPU p50 … max … ms (frame F, scene S), K over 16.7 ms".
  [[nodiscard]] std::string SummaryLine() const;

 private:
  std::vector<Frame> frames_;
  std::vector<std::string> scenes_;
  int lastScene_ = -1;
};

}  // namespace dw
