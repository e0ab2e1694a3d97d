#pragma once
// Build settings: links, advertising unit identifiers, content folders of the tasks.
// The link and unit values are settings a release build replaces (content/Settings/Personal.json).
#include <string>
#include <vector>

namespace duskwell {

struct Personal {
  static inline std::string _linkYotube = "https://duskwell.example/videos";
  static inline std::string _linkPolicy = "https://duskwell.example/privacy";
  static inline std::string _storeBaseUrl = "https://store.example/app/";
  static inline std::string _BannerUnitId = "local-banner-0001";
  static inline std::string _InterUnitId = "local-interstitial-0001";
  static inline std::string _RewardUnitId = "local-rewarded-0001";
  static inline std::string _PathTasks = "_Duskwell/Tasks_Murder/";
  static inline std::vector<std::string> _PathTasksScenes = {"Lobby"};
  static inline std::string _PathTasksObjects = "_Duskwell/TasksObjects_Murder/";
  static inline std::vector<std::string> _PathTasksObjectsScenes = {"Game"};

  // Reads overrides from content/Settings/Personal.json when present (unknown keys are errors).
  static void LoadSettings();
};

struct PersonalTasks {
  static inline bool initialization = false;
  // Builds StaticS::_Tasks once per process: eight tasks, ids 0..7.
  static void Initializate();
};

}  // namespace duskwell
