#pragma once
// The hotel "Game" scene at night for the benchmarks, run through the frame loop as the headless
// game runs it: every component registered, a fresh process state with a scratch save folder,
// the scene loaded, the night brought on as the start zone brings it, and optionally extra
// characters that walk between the scene's patrol points (crowd agent, capsule, one ray a frame).
// The player stands still at the night spawn, unseen by the murderer, so the night stays steady.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace dw {
class FrameLoop;
class FrameHooks;
class Scene;
}  // namespace dw

namespace dwbench {

// Registration (once), quiet log, content root, statics, clocks, input, seed, a new scratch save
// folder and the headless audio device: what a new game process starts with.
void PrepareHotelProcess();

class HotelNight {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  // Loads "Game", runs `daySeconds` of frames, starts the night, adds `walkers` characters on
  // patrol points, then runs `warmSeconds` of frames.
  // `agentsOnly`: the walkers get only the crowd agent and their walking component (no capsule,
  // no ray), to split the crowd's share from the physics'.
  // `night` false: stops after the day frames (the lobby by day with its guests).
  explicit HotelNight(int walkers, float warmSeconds = 5, float daySeconds = 1.5f, bool agentsOnly = false, bool night = true);
  ~HotelNight();
  HotelNight(const HotelNight&) = delete;
  HotelNight& operator=(const HotelNight&) = delete;

  [[nodiscard]] bool Ready() const { return error_.empty(); }
  [[nodiscard]] const std::string& Error() const { return error_; }

  // One 60 Hz frame through FrameLoop::RunFrame.
  void Frame();
  [[nodiscard]] dw::FrameLoop& Loop() { return *loop_; }
  [[nodiscard]] dw::Scene* GetScene() const;

  // What the night looks like now, for the benchmarks' counters and sanity checks.
  [[nodiscard]] int WalkersOnNavMesh() const;
  [[nodiscard]] long long WalkerArrivals() const;
  [[nodiscard]] int LivesLost() const;
  [[nodiscard]] bool StillInGame() const;
  [[nodiscard]] int MurdererState() const;  // BlueMonster::_State, -2 when there is none
  // Whether the scene's navmesh came from its bake (false: built from the colliders).
  [[nodiscard]] bool NavMeshFromBake() const;

 private:
  void AddWalkers(int count, bool agentsOnly);
  std::unique_ptr<dw::FrameHooks> hooks_;
  std::unique_ptr<dw::FrameLoop> loop_;
  std::vector<dw::Vec3> patrol_;
  int livesAtNight_ = 0;
  std::string error_;
};

}  // namespace dwbench
