#pragma once
// Shared by the flow, ad and window tests: a fresh process state per test, the real content,
// a throw-away save folder, and the run trace captured so saves and windows can be counted.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/object/scene.h"
#include "engine/object/scene_manager.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "game/ads/ADSOsko.h"
#include "game/core/Personal.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/flow/LoadGame.h"
#include "game/ui/windows/CanvasSetup.h"
#include "support/frame_stepper.h"
#include "support/game_process.h"

namespace duskwell::test {

class GameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { dwtest::RegisterGame(); }

  void SetUp() override {
    dwtest::ResetGameProcess();
    savedPersonal_ = {Personal::_PathTasks, Personal::_PathTasksObjects};
    StaticS::_Language = "English";
    saveDir_.emplace("flow");
    dw::Trace::Enable(true);
    dw::Trace::SetOutput([this](std::string_view line) { trace_.emplace_back(line); });
  }

  void TearDown() override {
    scene_.reset();
    dw::Scene::SetActive(nullptr);
    dw::Trace::SetOutput(nullptr);
    dw::Trace::Enable(false);
    if (quiet_) dw::SetLogSink(std::move(*quiet_));
    quiet_.reset();
    Personal::_PathTasks = savedPersonal_[0];
    Personal::_PathTasksObjects = savedPersonal_[1];
    dw::Resources::ClearCache();
    StaticS::ResetStatics();
    ADSOsko::ResetStatics();
    saveDir_.reset();  // after the scene: its last saves land in the scratch folder
  }

  // Drops log lines until the test ends, for tests that place content whose optional parts
  // log as they go.
  void QuietLog() {
    if (!quiet_) quiet_ = dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  }

  // A new active scene with its start-up object, started.
  dw::Scene& NewScene(const std::string& name) {
    scene_.reset();
    scene_ = std::make_unique<dw::Scene>(name);
    dw::Scene::SetActive(scene_.get());
    dw::SceneManager::SetActiveSceneName(name);
    scene_->CreateObject("StaticS")->AddComponent<StaticS>();
    Step();
    return *scene_;
  }
  dw::Scene& scene() { return *scene_; }
  void Step(float dt = 1.0f / 60.0f) { dwtest::StepFrame(*scene_, dt); }
  void StepSeconds(float seconds) { dwtest::StepSeconds(*scene_, seconds); }

  dw::SceneObject* Place(const std::string& path) { return dw::Instantiate(PrefabS::Load(path), *scene_); }

  // Trace lines of a kind ("save", "open", "destroy", "event"), with the text after the kind.
  [[nodiscard]] std::vector<std::string> Traced(const std::string& kind) const {
    std::vector<std::string> out;
    for (const std::string& line : trace_) {
      const size_t space = line.find(' ');
      if (space == std::string::npos) continue;
      const std::string rest = line.substr(space + 1);
      if (rest.rfind(kind, 0) != 0) continue;
      out.push_back(rest.size() > kind.size() ? rest.substr(kind.size() + 1) : "");
    }
    return out;
  }
  [[nodiscard]] int Count(const std::string& kind, const std::string& text = "") const {
    int n = 0;
    for (const std::string& t : Traced(kind)) n += text.empty() || t == text;
    return n;
  }
  void ClearTrace() { trace_.clear(); }

  [[nodiscard]] size_t CountNamed(const std::string& name) const {
    size_t n = 0;
    for (auto& o : scene_->Objects()) n += o->Name() == name && !o->Destroying();
    return n;
  }

  std::unique_ptr<dw::Scene> scene_;
  std::vector<std::string> trace_;
  std::optional<dwtest::ScratchSaveDir> saveDir_;
  std::vector<std::string> savedPersonal_;

 private:
  std::optional<dw::LogSink> quiet_;
};

}  // namespace duskwell::test
