#pragma once
// Base of the tests that run the real scenes in the frame loop with the headless platform and
// drive them with scripted input: a fresh process state, a save folder of the test's own, no
// sound device and no ads (an interstitial would cover what the test points at).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/ads/ad_network.h"
#include "engine/audio/audio_device.h"
#include "engine/resources/resources.h"
#include "engine/runtime/frame_loop.h"
#include "engine/runtime/platform_hooks.h"
#include "game/core/StaticS.h"
#include "game/hotel/hotel_run.h"
#include "support/game_process.h"

namespace duskwell::test {

class HeadlessGameTest : public ::testing::Test {
 protected:
  // `suite` names the save folder (with the process and the test's name).
  explicit HeadlessGameTest(std::string suite) : suite_(std::move(suite)) {}

  void SetUp() override {
    saveDir_.emplace(suite_);
    ResetForRun(saveDir_->Path().string());
    hooks_ = dw::PlatformHooks::Create(dw::PlatformOptions{});
    dw::AudioDevice::Init(true);
    dw::ads::AdNetwork::Settings().enabled = false;
  }
  void TearDown() override {
    loop_.reset();
    dw::ads::AdNetwork::Reset();
    dw::AudioDevice::Shutdown();
    dw::Resources::ClearCache();
    StaticS::ResetStatics();
    saveDir_.reset();
  }

  std::optional<dwtest::ScratchSaveDir> saveDir_;
  std::unique_ptr<dw::PlatformHooks> hooks_;
  std::unique_ptr<dw::FrameLoop> loop_;

 private:
  std::string suite_;
};

}  // namespace duskwell::test
