/*
 * Checks that handles to objects and components turn false once their target is gone, whether it
 * was destroyed alone, with its object or with the whole scene. Destroy is deferred, so a frame is
 * stepped before the handles are read.
 */
#include <gtest/gtest.h>

#include "engine/object/scene.h"
#include "support/frame_stepper.h"

namespace {

class Marker : public dw::Component {};

TEST(HandleTest, DestroyedTargetsReadAsNoneAndNeverDangle) {
  dw::Scene scene("Test");
  dw::SceneObject* o = scene.CreateObject("o");
  Marker* m = o->AddComponent<Marker>();
  Marker* kept = scene.CreateObject("kept")->AddComponent<Marker>();
  dw::Handle<dw::SceneObject> ho(o);
  dw::Handle<Marker> hm(m);
  // A base-class handle made from the derived pointer must empty along with the others.
  dw::Handle<dw::Component> hbase(m);
  dw::Handle<Marker> hk(kept);
  ASSERT_TRUE(ho && hm && hbase);
  scene.Destroy(o);
  dwtest::StepFrame(scene);
  EXPECT_FALSE(ho);
  EXPECT_FALSE(hm);
  EXPECT_FALSE(hbase);
  EXPECT_EQ(hm.Get(), nullptr);
  EXPECT_TRUE(hk);

  // A component destroyed alone leaves its object alive.
  scene.Destroy(kept);
  dwtest::StepFrame(scene);
  EXPECT_FALSE(hk);
  EXPECT_NE(scene.Find("kept"), nullptr);
  EXPECT_EQ(scene.Find("kept")->GetComponent<Marker>(), nullptr);
}

TEST(HandleTest, HandlesOutliveTheirScene) {
  // Declared outside the block so that it is still there after the scene's destructor has run.
  dw::Handle<Marker> h;
  {
    dw::Scene scene("Gone");
    h = scene.CreateObject("o")->AddComponent<Marker>();
    EXPECT_TRUE(h);
  }
  EXPECT_FALSE(h);
}

}  // namespace
