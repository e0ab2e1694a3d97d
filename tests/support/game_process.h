#pragma once
// For game tests that link duskwell_app: every component and loader registered as the game
// registers them, the process-wide state a fresh game process starts with, and a save folder of
// the test's own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/game/game_app.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/object/scene_manager.h"
#include "engine/resources/resources.h"
#include "game/ads/ADSOsko.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/flow/LoadGame.h"
#include "game/player/CanvasControll.h"
#include "game/player/FPSController.h"
#include "game/player/MySkin.h"
#include "game/player/OpenWindows.h"
#include "game/ui/frontend/MainController.h"
#include "game/ui/windows/CanvasSetup.h"

namespace dwtest {

// Registration is once per process; every suite calls this first.
inline void RegisterGame() { duskwell::RegisterEverything(); }

// What a new process would know: game statics at their defaults, clocks at zero, no input, no
// scene change asked for, the real content. The save store is left to ScratchSaveDir.
inline void ResetGameProcess() {
  duskwell::StaticS::ResetStatics();
  duskwell::MySkin::ResetStatics();
  duskwell::LoadGame::ResetStatics();
  duskwell::ADSOsko::ResetStatics();
  duskwell::FPSController::Moved = false;
  duskwell::CanvasSetup::_hideFirstPersonView = false;
  duskwell::CanvasControll::_showCursorAlways = false;
  duskwell::OpenWindows::Reset();
  duskwell::MainController::_soundMissingNotice = false;
  dw::Time::Reset();
  dw::Input::Reset();
  dw::SceneManager::ClearRequest();
  dw::Resources::SetContentRoot(DW_CONTENT_DIR);
}

// An empty save folder under the temp folder, named after the suite, the process and the test
// (suites run in parallel under CTest); SPlayerPrefs forgets what it held and saves there. The
// folder goes with the object.
class ScratchSaveDir {
 public:
  explicit ScratchSaveDir(const std::string& suite) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("dw-" + suite + "-" + std::to_string(::getpid()) + "-" + (test ? test->name() : "none"));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    duskwell::SPlayerPrefs::ResetForTests();
    duskwell::SPlayerPrefs::SetSaveDir(path_.string());
  }
  ~ScratchSaveDir() {
    duskwell::SPlayerPrefs::ResetForTests();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchSaveDir(const ScratchSaveDir&) = delete;
  ScratchSaveDir& operator=(const ScratchSaveDir&) = delete;

  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace dwtest
