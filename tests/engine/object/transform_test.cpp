/*
 * Checks how transforms combine position, rotation and scale through their parents, and that
 * cached world placement, change stamps and activity stay right when the hierarchy changes. The
 * later tests share Chain, a root, mid and leaf whose world position has already been read, so a
 * stale cache would show. They change an ancestor or a parent link and then read the leaf again.
 */
#include <gtest/gtest.h>

#include "engine/object/scene.h"

namespace {

constexpr float kEps = 1e-4f;

void ExpectNear(const dw::Vec3& a, const dw::Vec3& b) {
  EXPECT_NEAR(a.x, b.x, kEps);
  EXPECT_NEAR(a.y, b.y, kEps);
  EXPECT_NEAR(a.z, b.z, kEps);
}

TEST(TransformTest, WorldPlacementComposesThroughParents) {
  dw::Scene scene("T");
  dw::Transform& parent = scene.CreateObject("p")->GetTransform();
  parent.SetPosition({10, 0, 0});
  parent.SetEulerAngles({0, 90, 0});  // +Z turns to +X
  parent.SetLocalScale({2, 2, 2});
  dw::Transform& child = scene.CreateObject("c", &parent)->GetTransform();
  child.SetLocalPosition({0, 0, 1});
  // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's 10
  // to x = 12.
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  child.SetPosition({10, 5, 0});
  // The world offset from the parent is (0, 5, 0); the turn about Y leaves it alone and the scale
  // of 2 halves it.
  ExpectNear(child.LocalPosition(), {0, 2.5f, 0});
}

TEST(TransformTest, SetParentKeepsWorldOrLocalAsAsked) {
  dw::Scene scene("T");
  dw::Transform& parent = scene.CreateObject("p")->GetTransform();
  parent.SetPosition({5, 0, 0});
  dw::Transform& a = scene.CreateObject("a")->GetTransform();
  a.SetPosition({1, 1, 1});
  a.SetParent(&parent, true);
  ExpectNear(a.Position(), {1, 1, 1});
  // World place kept, so the local x becomes 1 - 5 = -4. Below, b keeps its local (1, 1, 1)
  // instead and moves to x = 6 in the world.
  ExpectNear(a.LocalPosition(), {-4, 1, 1});
  dw::Transform& b = scene.CreateObject("b")->GetTransform();
  b.SetPosition({1, 1, 1});
  b.SetParent(&parent, false);
  ExpectNear(b.Position(), {6, 1, 1});
  // A parent cannot become its own descendant's child.
  parent.SetParent(&a);
  // The request is refused without effect: a is already below this transform, and linking them
  // both ways would close a loop.
  EXPECT_EQ(parent.Parent(), nullptr);
}

TEST(TransformTest, EulerRoundTripAndPathFind) {
  const dw::Vec3 angles[] = {{0, 0, 0}, {30, 45, 0}, {10, 200, 5}, {350, 90, 0}};
  for (const dw::Vec3& e : angles) {
    const dw::Quat q = dw::QuatFromEulerDegrees(e);
    const dw::Quat back = dw::QuatFromEulerDegrees(dw::EulerDegreesFromQuat(q));
    // Rotations are compared, not angles, since different angles can describe the same turn. The
    // absolute value is there because q and -q are one rotation.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << e.x << "," << e.y << "," << e.z;
  }
  dw::Scene scene("T");
  dw::Transform& root = scene.CreateObject("Root")->GetTransform();
  dw::Transform& panel = scene.CreateObject("Panel", &root)->GetTransform();
  dw::Transform& button = scene.CreateObject("Button", &panel)->GetTransform();
  EXPECT_EQ(root.Find("Panel/Button"), &button);
  EXPECT_EQ(root.Find("Panel/Missing"), nullptr);
}

}  // namespace

namespace {

// A three-level chain whose leaf has been read, so its cached world placement is warm.
struct Chain {
  // Must stay the first member: the references below are initialised from it in order, and they
  // point at transforms the scene owns.
  dw::Scene scene{"T"};
  dw::Transform& root = scene.CreateObject("root")->GetTransform();
  dw::Transform& mid = scene.CreateObject("mid", &root)->GetTransform();
  dw::Transform& leaf = scene.CreateObject("leaf", &mid)->GetTransform();
  Chain() {
    root.SetPosition({2, 0, 0});
    mid.SetLocalPosition({0, 1, 0});
    leaf.SetLocalPosition({0, 0, 1});
    (void)leaf.Position();
  }
};

}  // namespace

TEST(TransformTest, CachedWorldPlacementFollowsEveryAncestorChange) {
  struct Case {
    const char* what;
    void (*change)(Chain&);
    dw::Vec3 leafPosition;
  };
  // Each row starts from a leaf at (2, 1, 1). Turning the root 90 degrees takes the offset (0, 1,
  // 1) to (1, 1, 0), giving (3, 1, 0). Scaling mid stretches the leaf's local z to 3. Without the
  // root, mid keeps its local place and the 2 in x is lost.
  const Case cases[] = {
      {"root moves", [](Chain& c) { c.root.SetPosition({5, 0, 0}); }, {5, 1, 1}},
      {"root turns", [](Chain& c) { c.root.SetEulerAngles({0, 90, 0}); }, {3, 1, 0}},
      {"mid scales", [](Chain& c) { c.mid.SetLocalScale({1, 1, 3}); }, {2, 1, 3}},
      {"mid reparented away", [](Chain& c) { c.mid.SetParent(nullptr, false); }, {0, 1, 1}},
      {"leaf reparented to a moved object",
       [](Chain& c) {
         dw::Transform& other = c.scene.CreateObject("other")->GetTransform();
         other.SetPosition({0, 0, 10});
         c.leaf.SetParent(&other, false);
       },
       {0, 0, 11}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A new chain per row, so one change does not build on another and the cache is warm again.
    Chain chain;
    const auto before = chain.leaf.ChangeStamp();
    k.change(chain);
    ExpectNear(chain.leaf.Position(), k.leafPosition);
    EXPECT_NE(chain.leaf.ChangeStamp(), before);
  }
}

TEST(TransformTest, UnrelatedChangesLeaveTheStampAlone) {
  Chain chain;
  const auto stamp = chain.leaf.ChangeStamp();
  // The sibling hangs under the same root but is not an ancestor of the leaf, so nothing the leaf
  // depends on has changed.
  chain.scene.CreateObject("sibling", &chain.root)->GetTransform().SetLocalPosition({3, 0, 0});
  (void)chain.root.Position();
  (void)chain.leaf.Position();
  EXPECT_EQ(chain.leaf.ChangeStamp(), stamp);
}

TEST(TransformTest, CachedActivityFollowsAncestorsAndReparenting) {
  Chain chain;
  dw::SceneObject& leaf = chain.leaf.Object();
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  chain.root.Object().SetActive(false);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  dw::Transform& elsewhere = chain.scene.CreateObject("elsewhere")->GetTransform();
  // The leaf itself is not touched; it becomes active because mid has left the inactive root.
  chain.mid.SetParent(&elsewhere);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  elsewhere.Object().SetActive(false);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  // From one inactive branch to another: elsewhere and root are both off at this point, so the
  // answer stays false until the root is switched on.
  chain.leaf.SetParent(&chain.root);
  EXPECT_FALSE(leaf.ActiveInHierarchy());
  chain.root.Object().SetActive(true);
  EXPECT_TRUE(leaf.ActiveInHierarchy());
  // Mid stayed under elsewhere, which is still off.
  EXPECT_FALSE(chain.mid.Object().ActiveInHierarchy());
}
