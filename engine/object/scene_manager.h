#pragma once
// Scene changes requested by the game. The load happens after the current frame ends and
// discards the old scene whole (engine/runtime/frame_loop.h).
#include <string>

namespace dw {

class SceneManager {
 public:
  static void LoadScene(const std::string& name) { requested_ = name; }
  [[nodiscard]] static const std::string& Requested() { return requested_; }
  static void ClearRequest() { requested_.clear(); }
  // Name of the loaded scene ("" before the first).
  [[nodiscard]] static const std::string& ActiveSceneName() { return active_; }
  static void SetActiveSceneName(std::string name) { active_ = std::move(name); }

 private:
  static inline std::string requested_;
  static inline std::string active_;
};

}  // namespace dw
