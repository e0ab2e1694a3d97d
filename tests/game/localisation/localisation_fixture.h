#pragma once
// Shared helpers for the localisation tests: a log recorder, a throw-away content root, and
// a fixture that starts every test from a fresh process state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/core/localisation/string_file.h"

namespace duskwell::test {

// Records every log line while alive.
class LogRecorder {
 public:
  LogRecorder() {
    previous_ = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      lines_.emplace_back(level, std::string(text));
    });
  }
  ~LogRecorder() { dw::SetLogSink(std::move(previous_)); }
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  [[nodiscard]] std::vector<std::string> Errors() const {
    std::vector<std::string> out;
    for (const auto& [level, text] : lines_)
      if (level != dw::LogLevel::Info) out.push_back(text);
    return out;
  }
  [[nodiscard]] bool AnyErrorContains(std::string_view a, std::string_view b = {}) const {
    for (const std::string& e : Errors())
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
  }

 private:
  dw::LogSink previous_;
  std::vector<std::pair<dw::LogLevel, std::string>> lines_;
};

// Resets tables, file cache, the chosen language and the content root around each test.
class LocalisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Reset();
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
  }
  void TearDown() override {
    Reset();
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
    if (!scratch_.empty()) std::filesystem::remove_all(scratch_);
  }
  static void Reset() {
    ResetLocalisation();
    ClearStringFileCache();
    StaticS::_Language.clear();
  }

  // Makes an empty content root of this test's own and switches to it.
  std::filesystem::path UseScratchContent() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("dw_strings_") + info->test_suite_name() + "_" + info->name();
    for (char& c : name)
      if (c == '/') c = '_';  // parameterised test names
    // The process id keeps two test runs on one machine (two builds, two checkouts) apart.
    scratch_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_ / "Strings");
    dw::Resources::SetContentRoot(scratch_.string());
    return scratch_;
  }
  void WriteStrings(const std::string& language, const std::string& text) const {
    std::ofstream(scratch_ / "Strings" / (language + ".json"), std::ios::binary) << text;
  }

 private:
  std::filesystem::path scratch_;
};

}  // namespace duskwell::test
