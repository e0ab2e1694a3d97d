#pragma once
// The eight murderers of the hotel mode, by number (the chosen task id), and the pure rules of
// the mode that the components apply: unlocks, star pictures, tuning and the win bookkeeping.
#include <array>
#include <string>

namespace duskwell {

inline constexpr int kMurdererCount = 8;

// Skin material of the murderer in the level; "" outside 0..7.
std::string MurdererSkinPath(int number);
// Selection icon sprite of the lobby entry; "" outside 0..7.
std::string MurdererIconPath(int number);

// An entry is open once the player's level reaches its number (entry 0 always).
inline bool MurdererUnlocked(int levelPlayer, int number) { return levelPlayer >= number; }
// Which of the three star pictures to show for a task's stars: 0..2, or -1 for none.
inline int StarPicture(int stars) { return stars >= 1 && stars <= 3 ? stars - 1 : -1; }

// The murderer's settings after the hotel tuning, from its base agent speed.
struct MurdererTuning {
  float speed = 0;              // agent top speed [m/s]
  float enemySeePlayerSetup = 0;  // chase seconds per sighting
  float distanceSee = 0;        // sight ray [m]
};
inline constexpr float kTunedSpeedMax = 3.5f;
inline constexpr float kTunedChaseMax = 4.0f;
MurdererTuning TuneMurderer(float baseSpeed, int levelPlayer, int gameMode);

// Inventory kinds taken away at a win and at the lobby: keys and tools belong to one night.
inline constexpr std::array<const char*, 7> kNightItems = {"axe",        "key_yellow", "hammer",  "key_green",
                                                           "key_orange", "key_black",  "key_blue"};

// Applies a win to the global state: level bookkeeping (the win screen adds the 1 back), best
// stars of the chosen task, the coin bonus. Does not touch the inventory or the scene.
void ApplyHotelWin();

}  // namespace duskwell
