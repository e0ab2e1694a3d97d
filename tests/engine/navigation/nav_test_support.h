/*
 * Gives navigation tests a fresh scene and a way to check what was logged. NavScene resets the
 * clock before it creates the scene, and tests then build a navmesh from a triangle soup and
 * advance frames with Step. LogTap takes over the log sink for its lifetime, so it must be created
 * before the call whose messages are wanted.
 */
#pragma once
// Shared pieces of the navigation tests: a scene with a navmesh from a fixture, and a log tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_system.h"
#include "engine/object/scene.h"
#include "nav_fixtures.h"
#include "support/frame_stepper.h"

namespace navtest {

// Collects every log line while alive.
class LogTap {
 public:
  LogTap() {
    previous_ = dw::SetLogSink([this](dw::LogLevel, std::string_view text) { lines.emplace_back(text); });
  }
  ~LogTap() { dw::SetLogSink(previous_); }
  // Both texts must occur in the same line, which ties a message to the file it names.
  [[nodiscard]] bool Has(const std::string& a, const std::string& b = {}) const {
    for (const auto& l : lines)
      if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  dw::LogSink previous_;
};

class NavScene : public ::testing::Test {
 protected:
  void SetUp() override {
    dw::Time::Reset();
    scene = std::make_unique<dw::Scene>("NavTest");
  }
  void TearDown() override { scene.reset(); }

  dw::NavigationSystem& Nav() { return scene->System<dw::NavigationSystem>(); }
  void Build(const Soup& soup, const dw::NavMeshBuildSettings& settings = {}) {
    ASSERT_TRUE(Nav().BuildFromTriangles(soup.v, soup.i, settings));
  }
  void Step(float seconds) { dwtest::StepSeconds(*scene, seconds); }

  std::unique_ptr<dw::Scene> scene;
};

}  // namespace navtest
