/*
 * Checks keyframe sampling, event firing and skeleton matrices on small hand-built data, so that
 * the expected numbers can be worked out on paper. Tracks are sampled directly, events are
 * collected through a callback over a span of playback time, and skeletons go from bind pose to
 * model matrices to palette. Nothing is loaded from disk and no scene is stepped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/skeleton.h"

namespace {

using dw::AnimationClip;
using dw::Quat;
using dw::Vec3;

TEST(TrackTest, LinearStepAndSlerpSampling) {
  dw::Track<Vec3> t;
  t.Add(0, {0, 0, 0});
  t.Add(2, {2, 4, 0});
  // Time 0.5 is a quarter of the way from the key at 0 to the key at 2, so y is a quarter of 4.
  EXPECT_NEAR(t.Sample(0.5f).y, 1.0f, 1e-6f);
  EXPECT_NEAR(t.Sample(-1).x, 0.0f, 1e-6f);  // before the first key: held
  EXPECT_NEAR(t.Sample(9).y, 4.0f, 1e-6f);   // after the last key: held
  t.interpolation = dw::Interpolation::Step;
  // Step keeps the earlier key's value until the next key is reached, so y is still 0 just before
  // 2.
  EXPECT_NEAR(t.Sample(1.9f).y, 0.0f, 1e-6f);

  dw::Track<Quat> r;
  r.Add(0, Quat(1, 0, 0, 0));
  r.Add(1, glm::angleAxis(glm::radians(90.0f), Vec3(0, 1, 0)));
  const Quat half = r.Sample(0.5f);
  EXPECT_NEAR(glm::degrees(glm::angle(half)), 45.0f, 1e-3f);
}

TEST(TrackTest, RotationTakesTheShortWayAcrossHemispheres) {
  dw::Track<Quat> r;
  r.Add(0, glm::angleAxis(glm::radians(170.0f), Vec3(0, 1, 0)));
  r.Add(1, -glm::angleAxis(glm::radians(-170.0f), Vec3(0, 1, 0)));  // same as +190 with flipped sign
  const Vec3 f = r.Sample(0.5f) * Vec3(0, 0, 1);
  EXPECT_NEAR(f.z, -1.0f, 1e-3f);  // halfway is 180 degrees, not 0
}

struct EventCase {
  const char* what;
  bool loop;
  float from, to;
  std::vector<float> expected;  // event times fired, in order
};

TEST(ClipEventsTest, FireOncePerPassInOrder) {
  AnimationClip clip;
  clip.duration = 1;
  clip.events = {{0.0f, "start"}, {0.5f, "mid"}, {1.0f, "end"}};
  // Spans may run past the duration. With this 1 s clip, 0.6 to 2.55 covers the rest of the first
  // pass (1.0), the whole second pass (0.0, 0.5, 1.0) and half of the third (0.0, 0.5). Where two
  // passes meet, the end event comes before the start event.
  const std::vector<EventCase> cases = {
      {"first frame includes time 0", true, 0.0f, 0.1f, {0.0f}},
      {"half-open: the end of the span is not yet reached", true, 0.1f, 0.5f, {}},
      {"event exactly at the start of a span", true, 0.5f, 0.6f, {0.5f}},
      {"a long frame crosses two loops", true, 0.6f, 2.55f, {1.0f, 0.0f, 0.5f, 1.0f, 0.0f, 0.5f}},
      {"no looping: nothing after the end", false, 1.0f, 3.0f, {}},
      {"no looping: the end event fires on reaching the end", false, 0.9f, 1.5f, {1.0f}},
      {"empty span", true, 0.3f, 0.3f, {}},
  };
  for (const EventCase& c : cases) {
    clip.loop = c.loop;
    std::vector<float> fired;
    // The recorded time is the event's place inside the clip, not playback time, so later passes
    // repeat the same values.
    clip.ForEachEventBetween(c.from, c.to, [&](const dw::AnimationEvent& e) { fired.push_back(e.time); });
    EXPECT_EQ(fired, c.expected) << c.what;
  }
}

TEST(SkeletonTest, ModelMatricesChainParentsAndPaletteIsIdentityAtRest) {
  dw::Skeleton sk;
  sk.joints.resize(3);
  sk.joints[0].name = "a";
  sk.joints[0].bind.translation = {0, 1, 0};
  sk.joints[1].name = "b";
  sk.joints[1].parent = 0;
  sk.joints[1].bind.translation = {0, 1, 0};
  sk.joints[1].bind.rotation = glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1));
  sk.joints[2].name = "c";
  sk.joints[2].parent = 1;
  sk.joints[2].bind.translation = {0, 1, 0};  // turned by b: points along -X
  // Has to follow the last change to a bind pose: the palette is identity at rest only if the
  // inverse binds match that pose.
  sk.ComputeInverseBind();
  std::vector<dw::Mat4> model, palette;
  sk.ModelMatrices(sk.BindPose(), model);
  // Column 3 holds the translation. Joint b sits at (0, 2, 0), and its quarter turn about Z swings
  // c's offset (0, 1, 0) to (-1, 0, 0), which puts c at (-1, 2, 0).
  const Vec3 c(model[2][3]);
  EXPECT_NEAR(c.x, -1.0f, 1e-5f);
  EXPECT_NEAR(c.y, 2.0f, 1e-5f);
  sk.Palette(model, palette);
  for (const dw::Mat4& m : palette)
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) EXPECT_NEAR(m[i][j], i == j ? 1.0f : 0.0f, 1e-5f);
  EXPECT_EQ(sk.Find("c"), 2);
  EXPECT_EQ(sk.Find("missing"), -1);
}

TEST(SkeletonTest, ValidateRejectsChildBeforeParentAndDuplicateNames) {
  dw::Skeleton sk;
  sk.joints.resize(2);
  sk.joints[0].name = "x";
  sk.joints[0].parent = 1;
  sk.joints[1].name = "y";
  EXPECT_NE(sk.Validate().find("does not come before"), std::string::npos);
  // The parent is corrected first, so the repeated name is the one fault left to report.
  sk.joints[0].parent = -1;
  sk.joints[1].name = "x";
  EXPECT_NE(sk.Validate().find("used twice"), std::string::npos);
}

}  // namespace
