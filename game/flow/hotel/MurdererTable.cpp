/*
 * Holds what depends on a murderer's number: skin and icon paths, and the reward for a win. It
 * also works out the murderer's strength from player level and difficulty. Tuning is a pure
 * calculation, while the win writes to StaticS and the task record.
 */
#include "game/flow/hotel/MurdererTable.h"

#include <algorithm>

#include "game/core/StaticS.h"
#include "game/core/save/save_limits.h"
#include "game/flow/TaskTriggerClass.h"

namespace duskwell {
namespace {

// The position is the murderer's number, so both arrays must keep the same order. They differ only
// in the first entry's capital letter.
constexpr std::array<const char*, kMurdererCount> kNames = {
    "Granny", "Pennywise", "hello_neighbor", "Cyborg", "scary_teacher", "The_Nun", "Spooky_clown", "Jeff_1"};
constexpr std::array<const char*, kMurdererCount> kIcons = {
    "granny", "Pennywise", "hello_neighbor", "Cyborg", "scary_teacher", "The_Nun", "Spooky_clown", "Jeff_1"};

bool InRange(int number) { return number >= 0 && number < kMurdererCount; }

}  // namespace

std::string MurdererSkinPath(int number) {
  return InRange(number) ? std::string("_Duskwell/EnemySkins/") + kNames[static_cast<size_t>(number)] : "";
}

std::string MurdererIconPath(int number) {
  return InRange(number) ? std::string("_Duskwell/SelectMurder/") + kIcons[static_cast<size_t>(number)] : "";
}

// For base speed 3, level 10 and mode 2, before the caps, speed is 3 + 0.5 + 0.3 = 3.8 and the
// chase value about 3.33 + 2 + 0.3 = 5.63; the sight distance is 30.
MurdererTuning TuneMurderer(float baseSpeed, int levelPlayer, int gameMode) {
  const float level = static_cast<float>(levelPlayer);
  MurdererTuning t;
  t.speed = baseSpeed + level / 20.0f;
  t.enemySeePlayerSetup = level / 3.0f + 2.0f;
  if (gameMode == 2) {
    t.speed += 0.3f;
    t.enemySeePlayerSetup += 0.3f;
  }
  // Capped after the hard-mode bonus, so the bonus cannot push past the limit.
  t.speed = std::min(t.speed, kTunedSpeedMax);
  t.enemySeePlayerSetup = std::min(t.enemySeePlayerSetup, kTunedChaseMax);
  t.distanceSee = level + 20.0f;
  return t;
}

void ApplyHotelWin() {
  const int murderer = StaticS::_TaskCurrentID;
  if (StaticS::_LevelPlayer != murderer) --StaticS::_LevelPlayer;
  if (std::shared_ptr<Tasks> task = FindTask(murderer)) {
    const int stars = StaticS::_GameMode + 1;
    // Keeps the best result: a win in mode 2 gives 3 stars, and a later win in mode 0 does not
    // lower them.
    if (task->_Stars < stars) task->_Stars = stars;
  }
  // The reward grows with the number: murderer 4 pays 20, murderer 0 nothing. It is paid even when
  // no task record was found.
  StaticS::_Money = save_limits::AddMoney(StaticS::_Money, murderer * 5);
}

}  // namespace duskwell
