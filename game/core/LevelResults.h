#pragma once
// What the level being played has earned, kept after it ends so the win screen can read it.
namespace duskwell {

struct LevelResults {
  static inline float _TimeGame = 0;  // seconds played in this level
  static inline int _StartMoney = 0;  // StaticS::_Money at level start
  static inline int _Stars = 0;       // StaticS::_GameMode + 1
};

}  // namespace duskwell
