#pragma once
// Game time, advanced by the frame loop. All values in seconds.
namespace dw {

struct Time {
  static inline float time = 0;                   // game time since start-up
  static inline float deltaTime = 0;              // duration of the current frame
  static inline float fixedDeltaTime = 0.02f;     // one physics step
  static inline float unscaledTime = 0;           // same as time: the game never scales time
  static inline double realtimeSinceStartup = 0;  // wall clock since start-up
  static inline long long frameCount = 0;
  static inline int targetFrameRate = 60;         // frames per second; <= 0 means as fast as possible
  static inline bool inFixedStep = false;         // true while physics-step callbacks run

  static void Reset() {
    time = deltaTime = unscaledTime = 0;
    fixedDeltaTime = 0.02f;
    realtimeSinceStartup = 0;
    frameCount = 0;
    targetFrameRate = 60;
    inFixedStep = false;
  }
};

}  // namespace dw
