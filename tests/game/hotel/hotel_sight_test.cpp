// Walking through the hotel, what walls hide must never be something the camera would see: each
// view drawn with hiding must equal the view drawn without it, pixel for pixel, on a walk
// through a guest room's doorway and up the main stairs to the next floor, with pieces drawn one
// by one and merged into static batches. DW_SIGHT_FAIL_PNG=<folder> keeps the views that differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/png_file.h"
#include "engine/object/scene.h"
#include "engine/render/camera.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"
#include "engine/render/sight_zones.h"
#include "engine/render/static_batch.h"
#include "engine/resources/scene_file.h"
#include "game/flow/hotel/HotelSight.h"
#include "game/items/world/door.h"
#include "hotel_run.h"

namespace duskwell::test {
namespace {

constexpr int kW = 320, kH = 180;

struct Pose {
  dw::Vec3 eye;
  float yaw;  // degrees; 0 looks north (+z), 90 east
  float pitch = 0;
};

// Poses every `step` metres between the given ones, facing as the later one does.
std::vector<Pose> Walk(const std::vector<Pose>& keys, float step) {
  std::vector<Pose> out;
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const float length = glm::distance(keys[i].eye, keys[i + 1].eye);
    const int n = std::max(1, static_cast<int>(length / step));
    for (int k = 0; k < n; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(n);
      out.push_back({glm::mix(keys[i].eye, keys[i + 1].eye, t), keys[i + 1].yaw, keys[i + 1].pitch});
    }
  }
  out.push_back(keys.back());
  return out;
}

int ChangedPixels(const dw::Image2D& a, const dw::Image2D& b) {
  int changed = 0;
  for (size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
    int worst = 0;
    for (size_t c = 0; c < 3; ++c) worst = std::max(worst, std::abs(int(a.rgba[i + c]) - int(b.rgba[i + c])));
    if (worst > 2) ++changed;
  }
  return changed;
}

class HotelSightWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    context_ = dw::OffscreenContext::Create(kW, kH, &error);
    if (!context_) GTEST_SKIP() << "no GL context: " << error;
    context_->MakeCurrent();
    renderer_ = dw::CreateGlRenderer();
    ASSERT_TRUE(renderer_);
    RegisterForHotel();
    scene_ = dw::LoadSceneFile("Game");
    ASSERT_TRUE(scene_);
    dw::Scene::SetActive(scene_.get());
    ASSERT_TRUE(SetUpHotelSight(*scene_, HotelMarkersFile()));
    camera_ = dw::Camera::Main();
    ASSERT_TRUE(camera_);
  }
  void TearDown() override {
    dw::Scene::SetActive(nullptr);
    if (context_) context_->MakeCurrent();
    renderer_.reset();
    scene_.reset();
  }

  void Open(const std::string& name) {
    for (door* d : scene_->FindObjectsOfType<door>(true))
      if (d->Object().Name() == name) return d->_OpenDoor();
    ADD_FAILURE() << "no door " << name;
  }

  // Draws each pose with and without hiding; returns how many pieces hiding left out in all.
  // `allowed`: pixels that may flip where two coplanar faces tie in depth and the draw order moved.
  int ExpectSameViews(const std::vector<Pose>& poses, const char* walk, int allowed = 0) {
    auto& sight = scene_->System<dw::SightZones>();
    int hiddenPieces = 0;
    dw::Image2D all, culled;
    for (const Pose& p : poses) {
      camera_->GetTransform().SetPositionAndRotation(p.eye, dw::QuatFromEulerDegrees({p.pitch, p.yaw, 0}));
      sight.enabled = false;
      renderer_->RenderFrame(*scene_, {}, kW, kH);
      renderer_->ReadFrame(all);
      const int drawnAll = renderer_->Stats().objectsDrawn;
      sight.enabled = true;
      renderer_->RenderFrame(*scene_, {}, kW, kH);
      renderer_->ReadFrame(culled);
      hiddenPieces += drawnAll - renderer_->Stats().objectsDrawn;
      if (const char* dir = std::getenv("DW_SIGHT_FAIL_PNG"); dir && ChangedPixels(all, culled) > allowed) {
        const std::string at = std::string(dir) + "/" + std::to_string(static_cast<int>(p.eye.x * 100)) + "_" +
                               std::to_string(static_cast<int>(p.eye.z * 100));
        dw::WritePng(at + "_culled.png", culled.width, culled.height, culled.rgba);
        dw::WritePng(at + "_all.png", all.width, all.height, all.rgba);
      }
      EXPECT_LE(ChangedPixels(all, culled), allowed) << walk << " at " << p.eye.x << "," << p.eye.y << "," << p.eye.z << " yaw " << p.yaw;
    }
    return hiddenPieces;
  }

  std::unique_ptr<dw::OffscreenContext> context_;
  std::unique_ptr<dw::Renderer> renderer_;
  std::unique_ptr<dw::Scene> scene_;
  dw::Camera* camera_ = nullptr;
};

TEST_F(HotelSightWalk, NothingSeenPopsOutThroughADoorwayAndUpTheStairs) {
  Open("DoorRoom12");
  Open("DoorMainStairs1");
  Open("DoorMainStairs2");
  // First floor: along the corridor, into room 12 and looking round, out again.
  const float eye1 = 3.6f + 1.6f, eye2 = 7.2f + 1.6f;
  const std::vector<Pose> room = Walk({{{9.0f, eye1, 0}, -90},
                                       {{5.1f, eye1, 0}, 0},
                                       {{5.1f, eye1, 1.3f}, 0},
                                       {{5.1f, eye1, 3.5f}, 30},
                                       {{5.1f, eye1, 3.5f}, 180},
                                       {{5.1f, eye1, 1.0f}, -120}},
                                      0.3f);
  // The main stairs from the first-floor corridor to the second floor's.
  const std::vector<Pose> stairs = Walk({{{3.0f, eye1, 0}, -90},
                                         {{-1.15f, eye1, 0}, -90},
                                         {{-2.1f, eye1, 0.85f}, -90, -25},
                                         {{-4.8f, eye1 + 1.8f, 0.85f}, -90, -25},
                                         {{-5.4f, eye1 + 1.8f, 0}, 180},
                                         {{-4.8f, eye1 + 1.8f, -0.85f}, 90, -25},
                                         {{-2.1f, eye2, -0.85f}, 90, -25},
                                         {{-1.15f, eye2, 0}, 90},
                                         {{2.0f, eye2, 0}, 90}},
                                        0.3f);
  for (const auto mode : {dw::StaticBatches::Mode::Off, dw::StaticBatches::Mode::On}) {
    scene_->System<dw::StaticBatches>().mode = mode;
    const char* how = mode == dw::StaticBatches::Mode::On ? " (batched)" : "";
    EXPECT_GT(ExpectSameViews(room, (std::string("room 12") + how).c_str()), 0) << "hiding must leave out something here";
    EXPECT_GT(ExpectSameViews(stairs, (std::string("main stairs") + how).c_str()), 0);
  }
}

// The lobby by day, looking round from the west wall and the middle: the pieces set into its
// walls (the entrance, the shop, the station door) stand outside the open space and must stay.
TEST_F(HotelSightWalk, NothingSeenPopsOutLookingRoundTheLobby) {
  const float eye = 1.6f;
  std::vector<Pose> round;
  for (const dw::Vec3 at : {dw::Vec3{0.8f, eye, 0}, dw::Vec3{8, eye, 0}, dw::Vec3{14, eye, 4}, dw::Vec3{14, eye, -4}})
    for (const float yaw : {0.f, 45.f, 90.f, 135.f, 180.f, 225.f, 270.f, 315.f}) round.push_back({at, yaw});
  for (const auto mode : {dw::StaticBatches::Mode::Off, dw::StaticBatches::Mode::On}) {
    scene_->System<dw::StaticBatches>().mode = mode;
    // A door frame on the west wall ties with the wall: 2 pixels flip with the draw order.
    ExpectSameViews(round, mode == dw::StaticBatches::Mode::On ? "lobby (batched)" : "lobby", 4);
  }
}

}  // namespace
}  // namespace duskwell::test
