#pragma once
// A harness that plays the front end the way the game process does: scenes loaded by name from
// content, the frame loop at 60 frames per second, the run trace captured, a save folder of its
// own. Restart() forgets everything a new process would not know, keeping the save.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/object/scene_manager.h"
#include "engine/platform/system_language.h"
#include "engine/resources/async_load.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/ui/button.h"
#include "engine/ui/text/font.h"
#include "engine/ui/ui_system.h"
#include "game/ads/ADSOsko.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/player/CanvasControll.h"
#include "game/ui/frontend/CanvasRate.h"
#include "game/ui/frontend/FrontendServices.h"
#include "game/ui/frontend/Policy.h"
#include "support/game_process.h"

namespace duskwell::test {

class FrontendTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;
  static constexpr int kScreenW = 1280, kScreenH = 720;

  void SetUp() override {
    dwtest::RegisterGame();
    root_ = std::filesystem::temp_directory_path() /
            ("dw-frontend-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    BuildContent(root_ / "content");
    dw::Resources::AllowLinksInto(DW_CONTENT_DIR);  // the scratch root is made of links into it
    dw::Trace::SetOutput([this](std::string_view line) { trace_.emplace_back(line); });
    dw::Trace::Enable(true);
    previousSink_ = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      if (level != dw::LogLevel::Info) errors_.emplace_back(text);
    });
    FrontendServices::SetUrlOpener([this](const std::string& address) { urls_.push_back(address); });
    dw::SetSystemLanguageOverride("English");
    Restart();
  }

  void TearDown() override {
    loop_.reset();
    dw::AsyncLoader::WaitIdle();
    dw::Trace::Enable(false);
    dw::Trace::SetOutput(nullptr);
    dw::SetLogSink(std::move(previousSink_));
    FrontendServices::SetUrlOpener(nullptr);
    dw::SetSystemLanguageOverride("");
    ResetProcess();
    SPlayerPrefs::ResetForTests();
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
    std::filesystem::remove_all(root_);
  }

  // The state of a fresh process; the save folder stays.
  void ResetProcess() {
    loop_.reset();
    dw::AsyncLoader::WaitIdle();  // a click sound still loading must not read the next root
    dwtest::ResetGameProcess();
    Policy::_Policy = -1;
    CanvasRate::_DontShow = false;
    FrontendServices::screenNeverSleeps = false;
    dw::Font::SetLanguage("");
    dw::Resources::ClearCache();
    SPlayerPrefs::ResetForTests();
    SPlayerPrefs::SetSaveDir((root_ / "save").string());
    dw::Resources::SetContentRoot((root_ / "content").string());
  }

  // A new process; the next Start() loads its first scene.
  void Restart() {
    ResetProcess();
    trace_.clear();
    urls_.clear();
  }

  void Start(const std::string& scene) {
    loop_ = std::make_unique<dw::FrameLoop>(dw::LoopOptions{});
    loop_->SetHooks(frameHooks_);
    ASSERT_TRUE(loop_->LoadScene(scene)) << scene;
  }

  void RunSeconds(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) loop_->RunFrame(kFrame);
  }

  [[nodiscard]] dw::Scene& ActiveScene() const { return *loop_->ActiveScene(); }
  [[nodiscard]] std::string SceneName() const { return loop_->ActiveScene()->Name(); }

  [[nodiscard]] dw::SceneObject* Find(const std::string& name) const { return ActiveScene().Find(name); }

  // Presses the named button as the game's data binding does.
  void Click(const std::string& name) {
    dw::SceneObject* object = Find(name);
    ASSERT_NE(object, nullptr) << "no active object " << name << " in " << SceneName();
    auto* button = object->GetComponent<dw::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->Click();
  }

  // Taps the centre of the named object's rect on a 1280 x 720 screen, through the UI's
  // layout and hit testing: only what the player can actually reach gets the tap.
  void Tap(const std::string& name) {
    dw::SceneObject* object = Find(name);
    ASSERT_NE(object, nullptr) << name;
    auto& ui = ActiveScene().System<dw::UiSystem>();
    ui.Layout(kScreenW, kScreenH);
    auto* rect = object->GetComponent<dw::RectTransform>();
    ASSERT_NE(rect, nullptr) << name;
    const dw::Vec2 at = rect->LastScreenRect().Center();
    ui.ProcessPointerSamples(kScreenW, kScreenH,
                             {{dw::kMousePointer, dw::PointerPhase::Down, at}, {dw::kMousePointer, dw::PointerPhase::Up, at}});
  }

  // Game times of the trace lines "t=... <what>", in order.
  [[nodiscard]] std::vector<float> TraceTimes(const std::string& what) const {
    std::vector<float> out;
    for (const std::string& line : trace_) {
      const size_t space = line.find(' ');
      if (line.rfind("t=", 0) == 0 && space != std::string::npos && line.substr(space + 1) == what)
        out.push_back(std::strtof(line.c_str() + 2, nullptr));
    }
    return out;
  }
  [[nodiscard]] std::string Trace() const {
    std::string all;
    for (const std::string& l : trace_) all += l + "\n";
    return all;
  }

  [[nodiscard]] static int SavedInt(const std::string& key, int missing) {
    const std::string dir = SPlayerPrefs::SaveDir();
    SPlayerPrefs::ResetForTests();  // read the file as the next process would
    SPlayerPrefs::SetSaveDir(dir);
    return SPlayerPrefs::Store().GetInt(key).value_or(missing);
  }

  // A save in which the player has finished `level` levels (read by the first scene's start-up).
  static void SaveLevel(int level) { SPlayerPrefs::SetInt("_LevelPlayer", level); }

  std::vector<std::string> errors_;
  std::vector<std::string> urls_;
  std::vector<std::string> trace_;
  std::filesystem::path root_;
  dw::FrameHooks* frameHooks_ = nullptr;  // none: nothing renders (set before Start)

 private:
  // The real content, with placeholders for the lobby scene and the shop window where the
  // content has none yet, so a run needs nothing beyond this folder.
  static void BuildContent(const std::filesystem::path& dst) {
    namespace fs = std::filesystem;
    const fs::path src = DW_CONTENT_DIR;
    // Real folders of links, so that placeholders and a test's damaged copy of a file land here
    // and never in the content itself.
    const std::set<std::string> mirrored = {"Scenes", "Skins", "UI"};
    fs::create_directories(dst);
    for (const auto& entry : fs::directory_iterator(src)) {
      const std::string name = entry.path().filename().string();
      if (!mirrored.count(name)) {
        fs::create_directory_symlink(fs::absolute(entry.path()), dst / name);
        continue;
      }
      fs::create_directories(dst / name);
      for (const auto& file : fs::recursive_directory_iterator(entry.path())) {
        const fs::path to = dst / fs::relative(file.path(), src);
        if (file.is_directory())
          fs::create_directories(to);
        else
          fs::create_symlink(fs::absolute(file.path()), to);
      }
    }
    const auto placeholder = [&](const std::string& path, const std::string& json) {
      const fs::path file = dst / (path + ".json");
      if (fs::exists(file)) return;
      fs::create_directories(file.parent_path());
      std::ofstream(file) << json;
    };
    placeholder("Scenes/Lobby", R"({"objects": [{"name": "StaticS", "components": [{"type": "StaticS"}]}]})");
    placeholder("Skins/UI/PanelSkins", R"({"name": "PanelSkins"})");
  }

  std::unique_ptr<dw::FrameLoop> loop_;
  dw::LogSink previousSink_;
};

}  // namespace duskwell::test
