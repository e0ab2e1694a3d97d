// Static triangles for the navmesh builder, collision mesh data and the data-driven set-up.
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/physics/collision_mesh.h"
#include "engine/physics/physics.h"
#include "engine/physics/register.h"
#include "engine/physics/static_geometry.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "physics_fixture.h"

namespace {

using dw::Vec3;

// Shares the physics scene set-up and adds a triangle collector, so a test builds colliders in
// code or from data and then inspects the triangles that come out.
class GeometryTest : public dwtest::PhysicsScene {
 protected:
  // Runs once before the first test of the suite. The tests further down create colliders from
  // names such as "MeshCollider", so the component types have to be registered by then.
  static void SetUpTestSuite() { dw::RegisterPhysicsComponents(); }

  // Each run of three entries in tris indexes verts and makes one triangle, which is why Count
  // divides by three.
  struct Soup {
    std::vector<Vec3> verts;
    std::vector<int> tris;
    [[nodiscard]] size_t Count() const { return tris.size() / 3; }
    // Not normalised: the direction follows the winding (counter-clockwise seen from the front)
    // and the length is twice the triangle's area. Checks on its sign work at any size, but a
    // threshold has to be weighed against the area.
    [[nodiscard]] Vec3 Normal(size_t t) const {
      const Vec3 a = verts[tris[3 * t]], b = verts[tris[3 * t + 1]], c = verts[tris[3 * t + 2]];
      return glm::cross(b - a, c - a);
    }
    [[nodiscard]] Vec3 Centroid(size_t t) const {
      return (verts[tris[3 * t]] + verts[tris[3 * t + 1]] + verts[tris[3 * t + 2]]) / 3.0f;
    }
  };
  Soup Collect(std::uint32_t mask = dw::Layers::kAll) {
    Soup s;
    dw::CollectStaticCollisionTriangles(scene, s.verts, s.tris, mask);
    return s;
  }
};

TEST_F(GeometryTest, BoxGivesTwelveOutwardTrianglesInWorldSpace) {
  dw::SceneObject* o = scene.CreateObject("Slab");
  o->GetTransform().SetPosition({10, 0, 0});
  o->GetTransform().SetEulerAngles({0, 90, 0});
  o->GetTransform().SetLocalScale({2, 1, 1});
  auto* box = o->AddComponent<dw::BoxCollider>();
  box->size = {1, 0.5f, 3};
  box->center = {0, 0.25f, 0};
  const Soup s = Collect();
  ASSERT_EQ(s.Count(), 12u);
  // Start inverted, so that the first vertex replaces both corners.
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Vec3& v : s.verts) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  // 2 x 0.5 x 3 after scale, turned a quarter about Y: 3 along X, 2 along Z.
  EXPECT_NEAR(glm::length(lo - Vec3(8.5f, 0, -1)), 0, 1e-4f);
  EXPECT_NEAR(glm::length(hi - Vec3(11.5f, 0.5f, 1)), 0, 1e-4f);
  int up = 0;
  for (size_t t = 0; t < s.Count(); ++t) {
    // (10, 0.25, 0) is the centre of the placed box. From inside a convex shape, an outward normal
    // has a positive dot product with the line to the triangle's centroid; reversed winding gives
    // a negative one and a triangle without area gives zero, so both fail.
    EXPECT_GT(glm::dot(s.Normal(t), s.Centroid(t) - Vec3(10, 0.25f, 0)), 0) << "triangle " << t;
    // The comparison adds 0 or 1. A top triangle is half of a 3 x 2 face, so its normal has y = 6;
    // side triangles have 0 and bottom ones -6.
    up += s.Normal(t).y > 0.5f;
  }
  EXPECT_EQ(up, 2) << "the top face faces up";
}

TEST_F(GeometryTest, OnlyStaticSolidEnabledCollidersOnTheMaskCount) {
  struct Case {
    const char* what;
    void (*setup)(dw::SceneObject&);
    bool counts;
  };
  // Every case starts from the same static box and changes at most one thing. A kinematic body
  // still counts as static geometry, while a dynamic one does not.
  const Case cases[] = {
      {"static box", [](dw::SceneObject&) {}, true},
      {"trigger", [](dw::SceneObject& o) { o.GetComponent<dw::BoxCollider>()->isTrigger = true; }, false},
      {"disabled", [](dw::SceneObject& o) { o.GetComponent<dw::BoxCollider>()->SetEnabled(false); }, false},
      {"inactive", [](dw::SceneObject& o) { o.SetActive(false); }, false},
      {"dynamic body", [](dw::SceneObject& o) { o.AddComponent<dw::Rigidbody>(); }, false},
      {"kinematic body", [](dw::SceneObject& o) { o.AddComponent<dw::Rigidbody>()->isKinematic = true; }, true},
      {"off the mask", [](dw::SceneObject& o) { o.SetLayer(dw::Layers::NameToLayer("Player")); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    dw::SceneObject* o = Box("Piece", {0, 0, 0}, {1, 1, 1});
    k.setup(*o);
    // The mask holds every layer but Player, so it rejects the last case alone; the other cases
    // that give 0 are dropped for their own reason.
    const Soup s = Collect(~dw::Layers::GetMask({"Player"}));
    EXPECT_EQ(s.Count(), k.counts ? 12u : 0u);
    // Destroy only marks the object and the flush removes it. Without both, this box could add its
    // 12 triangles to the next case.
    scene.Destroy(o);
    scene.FlushDestroyed();
  }
  // Controllers are walkers, not level geometry.
  Character({0, 0, 0});
  // The pieces above are gone and Collect defaults to all layers, so the zero comes from the
  // controller itself and not from a mask.
  EXPECT_EQ(Collect().Count(), 0u);
}

TEST_F(GeometryTest, RoundShapesAreClosedOutwardPolyhedraOfTheRightSize) {
  dw::SceneObject* o = scene.CreateObject("Pillar");
  o->GetTransform().SetPosition({0, 2, 0});
  auto* cap = o->AddComponent<dw::CapsuleCollider>();
  cap->radius = 0.5f;
  // The height includes the round caps: the shape reaches 2 m each way from its centre, and its
  // straight axis ends 0.5 m earlier, at z = -1.5 and 1.5.
  cap->height = 4;
  cap->direction = 2;  // lying along Z
  const Soup s = Collect();
  // Stops here if there are few or no triangles, since the loops below would pass on an empty
  // list.
  ASSERT_GT(s.Count(), 20u);
  Vec3 lo(1e9f), hi(-1e9f);
  for (const Vec3& v : s.verts) {
    lo = glm::min(lo, v);
    hi = glm::max(hi, v);
  }
  EXPECT_NEAR(lo.z, -2, 1e-4f);
  EXPECT_NEAR(hi.z, 2, 1e-4f);
  // Looser than the checks along Z, because the flat facets round the barrel need not have a
  // vertex exactly at the top, y = 2 + 0.5.
  EXPECT_NEAR(hi.y, 2.5f, 0.01f);
  for (size_t t = 0; t < s.Count(); ++t) {
    const Vec3 c = s.Centroid(t);
    // The nearest point on the capsule's axis. A centroid at z = 0.7 is measured from z = 0.7, one
    // at z = 1.8 from the cap's centre at 1.5, so "outward" is right on both barrel and caps.
    const Vec3 axisPoint(0, 2, std::clamp(c.z, -1.5f, 1.5f));
    EXPECT_GT(glm::dot(s.Normal(t), c - axisPoint), 0) << "triangle " << t;
  }
}

TEST_F(GeometryTest, CollisionMeshDataIsCheckedFieldByField) {
  std::string error;
  auto ok = dw::ParseCollisionMesh(nlohmann::json::parse(R"({"positions": [[0,0,0],[1,0,0],[0,0,1]], "indices": [0,2,1]})"),
                                   "Meshes/a.json", error);
  ASSERT_NE(ok, nullptr) << error;
  EXPECT_EQ(ok->data.positions.size(), 3u);
  // The same three corners as one flat list of nine numbers, which must give the same positions as
  // the nested form.
  auto flat = dw::ParseCollisionMesh(nlohmann::json::parse(R"({"positions": [0,0,0, 1,0,0, 0,0,1], "indices": [0,2,1]})"),
                                     "Meshes/a.json", error);
  ASSERT_NE(flat, nullptr) << error;
  EXPECT_EQ(flat->data.positions, ok->data.positions);

  struct Case {
    const char* json;
    const char* error;
  };
  // The message carries the file, the path to the field and the element. The range in "0..1
  // positions" excludes its upper end: with one position, index 0 is the only valid one.
  const Case cases[] = {
      {R"([])", "Meshes/b.json: (root): expected an object"},
      {R"({"indices": []})", "Meshes/b.json: positions: missing"},
      {R"({"positions": [[0,0]], "indices": []})", "Meshes/b.json: positions[0]: expected [x, y, z]"},
      {R"({"positions": [0,0,0,1], "indices": []})", "Meshes/b.json: positions: 4 numbers is not a multiple of 3"},
      {R"({"positions": [0,0,0]})", "Meshes/b.json: indices: missing"},
      {R"({"positions": [0,0,0], "indices": [0,0]})", "Meshes/b.json: indices: 2 entries is not a multiple of 3"},
      {R"({"positions": [0,0,0], "indices": [0,0,1]})", "Meshes/b.json: indices[2]: 1 is outside 0..1 positions"},
      {R"({"positions": [0,0,0], "indices": [0,0,"a"]})", "Meshes/b.json: indices[2]: expected an integer"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.json);
    // The error string is reused from case to case and compared whole, so each refusal must
    // replace the earlier text and not append to it.
    EXPECT_EQ(dw::ParseCollisionMesh(nlohmann::json::parse(k.json), "Meshes/b.json", error), nullptr);
    EXPECT_EQ(error, k.error);
  }
}

TEST_F(GeometryTest, CollidersComeFromDataWithMeshResources) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's files.
  const fs::path root = fs::temp_directory_path() / ("dw_physics_content_" + std::to_string(::getpid()));
  fs::create_directories(root / "Meshes");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before a collider loads it.
  std::ofstream(root / "Meshes" / "ramp.json")
      << R"({"positions": [[-2,0,0],[2,0,0],[2,0,4],[-2,0,4]], "indices": [0,2,1, 0,3,2]})";
  std::ofstream(root / "Meshes" / "broken.json") << R"({"positions": [[0,0,0]], "indices": [0,0,7]})";
  dw::Resources::SetContentRoot(root.string());
  std::vector<std::string> errors;
  // The sink holds a reference to the local error list, so the previous sink has to be put back
  // before this test returns.
  auto previous = dw::SetLogSink([&](dw::LogLevel level, std::string_view text) {
    if (level == dw::LogLevel::Error) errors.emplace_back(text);
  });

  dw::SceneObject* floor = scene.CreateObject("Floor");
  dw::AddComponentByName(*floor, "MeshCollider", {{"mesh", "Meshes/ramp"}});
  dw::SceneObject* zone = scene.CreateObject("Zone");
  zone->GetTransform().SetPosition({0, 1, 2});
  dw::AddComponentByName(*zone, "BoxCollider", {{"size", {1, 1, 1}}, {"isTrigger", true}});
  dw::SceneObject* bad = scene.CreateObject("Bad");
  auto* badMesh = static_cast<dw::MeshCollider*>(dw::AddComponentByName(*bad, "MeshCollider", {{"mesh", "Meshes/broken"}}));
  dw::SetLogSink(previous);

  dw::RaycastHit hit;
  // At z = 1 the ray passes beside the trigger, which covers z 1.5 to 2.5, and lands on the mesh
  // floor.
  ASSERT_TRUE(dw::Physics::Raycast(scene, {0, 5, 1}, {0, -1, 0}, 10, hit));
  EXPECT_EQ(hit.object, floor);
  // The trigger's top is at y = 1.5, 3.5 m down. A length of 3.9 m reaches it but ends at y = 1.1,
  // above the floor, so a hit could only be the trigger.
  EXPECT_FALSE(dw::Physics::Raycast(scene, {0, 5, 2}, {0, -1, 0}, 3.9f, hit)) << "the box is a trigger";
  // A mesh that fails to load is logged, yet the component is still created, just without a mesh.
  ASSERT_NE(badMesh, nullptr);
  EXPECT_EQ(badMesh->mesh, nullptr);
  EXPECT_EQ(badMesh->Bounds().extents, Vec3(0)) << "no mesh, no shape";
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("broken.json: indices[2]"), std::string::npos) << errors.front();
  EXPECT_EQ(Collect().Count(), 2u) << "the mesh floor's triangles, not the trigger";
  fs::remove_all(root);
}

// Negative sizes were taken as their magnitude; they are a mistake in the file and refused there.
TEST_F(GeometryTest, NegativeColliderSizesAreRefusedNamingTheField) {
  struct Case {
    const char* component;
    const char* fields;
    const char* error;  // "" parses
  };
  // Zero is a valid size, and a negative centre is valid because it is an offset. Most expected
  // texts are only the tail of the message.
  const Case cases[] = {
      {"SphereCollider", R"("radius": -0.5)", "components[0] (SphereCollider).radius: expected a size >= 0"},
      {"CapsuleCollider", R"("radius": -1, "height": 2)", "(CapsuleCollider).radius: expected a size >= 0"},
      {"CapsuleCollider", R"("radius": 0.5, "height": -2)", "(CapsuleCollider).height: expected a size >= 0"},
      {"BoxCollider", R"("size": [1, -1, 1])", "(BoxCollider).size: expected a size >= 0"},
      {"CharacterController", R"("skinWidth": -0.1)", "(CharacterController).skinWidth: expected a size >= 0"},
      {"SphereCollider", R"("radius": 0)", ""},
      {"BoxCollider", R"("size": [0.5, 2, 3], "center": [-1, -2, -3])", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.component) + " " + c.fields);
    // The first case becomes {"name": "A", "components": [{"type": "SphereCollider", "radius":
    // -0.5}]}.
    const std::string text =
        std::string(R"({"name": "A", "components": [{"type": ")") + c.component + R"(", )" + c.fields + "}]}";
    std::string error;
    auto t = dw::Template::Parse(nlohmann::json::parse(text), "Objects/Wall.json", "Objects/Wall", error);
    EXPECT_EQ(t != nullptr, *c.error == '\0') << error;
    if (*c.error) {
      EXPECT_NE(error.find(std::string("Objects/Wall.json: components[0] (") + c.component), std::string::npos) << error;
    }
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
