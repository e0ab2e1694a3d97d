/*
 * Records the CPU cost of each frame and reports it as a CSV file or a one-line summary. Add
 * appends frames and marks those that start a scene; Summarise leaves the marked ones out so that
 * start-up work does not distort the figures, while Write keeps them with their flag.
 */
#include "engine/runtime/frame_times.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>

namespace dw {

// CPU time of the calling thread, so sleeping and work on other threads do not count. Only
// differences between two readings on one thread are meaningful.
double FrameTimes::ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void FrameTimes::Add(const std::string& scene, float simMs, float renderMs, float loadMs) {
  Frame f;
  f.index = static_cast<long long>(frames_.size());
  // Compares with the latest scene only: frames from A, B, then A again give three entries. The
  // test for a negative index protects the lookup before the first frame.
  if (lastScene_ < 0 || scenes_[static_cast<size_t>(lastScene_)] != scene) {
    scenes_.push_back(scene);
    lastScene_ = static_cast<int>(scenes_.size()) - 1;
    f.first = true;
  }
  // A load at the end of the previous frame starts the scene anew, even under the same name.
  if (!frames_.empty() && frames_.back().loadMs > 0) f.first = true;
  f.scene = lastScene_;
  f.simMs = simMs;
  f.renderMs = renderMs;
  f.loadMs = loadMs;
  frames_.push_back(f);
}

FrameTimes::Summary FrameTimes::Summarise() const {
  Summary s;
  std::vector<float> totals;
  totals.reserve(frames_.size());
  for (const Frame& f : frames_) {
    if (f.first) continue;
    const float t = f.TotalMs();
    totals.push_back(t);
    if (t > kBudgetMs) ++s.over;
    // Strictly greater, so of equally slow frames the earliest is named.
    if (t > s.max) {
      s.max = t;
      s.maxFrame = f.index;
      s.maxScene = scenes_[static_cast<size_t>(f.scene)];
    }
  }
  s.frames = totals.size();
  // With no frames the rank below would have nothing to index.
  if (totals.empty()) return s;
  std::sort(totals.begin(), totals.end());
  // Nearest rank.
  const auto rank = [&](double q) {
    // For 50 frames, 0.50 gives rank 25, index 24; 0.99 gives 49.5, rounded up to rank 50, the
    // slowest frame.
    const size_t k = static_cast<size_t>(std::ceil(q * static_cast<double>(totals.size())));
    return totals[std::clamp<size_t>(k, 1, totals.size()) - 1];
  };
  s.p50 = rank(0.50);
  s.p99 = rank(0.99);
  return s;
}

bool FrameTimes::Write(const std::string& path, std::string* error) const {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), std::fclose);
  if (!file) {
    if (error) *error = path + ": cannot open for writing";
    return false;
  }
  bool ok = std::fprintf(file.get(), "frame,scene,first,sim_ms,render_ms,total_ms,load_ms\n") > 0;
  for (const Frame& f : frames_) {
    if (!ok) break;
    ok = std::fprintf(file.get(), "%lld,%s,%d,%.3f,%.3f,%.3f,%.3f\n", f.index, scenes_[static_cast<size_t>(f.scene)].c_str(),
                      f.first ? 1 : 0, f.simMs, f.renderMs, f.TotalMs(), f.loadMs) > 0;
  }
  ok = std::fflush(file.get()) == 0 && ok;
  // release() hands the file over so it is closed once, and a write error that shows only on
  // closing is still reported.
  ok = std::fclose(file.release()) == 0 && ok;
  if (!ok && error) *error = path + ": write failed (disk full?)";
  return ok;
}

std::string FrameTimes::SummaryLine() const {
  const Summary s = Summarise();
  char line[256];
  // snprintf cuts the line to fit the buffer if the scene name is very long.
  std::snprintf(line, sizeof line, "%zu frames, CPU p50 %.2f p99 %.2f max %.2f ms (frame %lld, %s), %zu over %.1f ms", s.frames,
                s.p50, s.p99, s.max, s.maxFrame, s.maxScene.c_str(), s.over, kBudgetMs);
  return line;
}

}  // namespace dw
