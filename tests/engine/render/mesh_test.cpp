#include <gtest/gtest.h>

#include "engine/render/mesh.h"

namespace dw {
namespace {

// Every built-in primitive: closed-form sanity that physics and the GPU both rely on.
TEST(PrimitiveMesh, WindingNormalsAndBounds) {
  struct Case {
    const char* path;
    Vec3 min, max;
  };
  const Case cases[] = {
      {"Primitives/Cube", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Primitives/Sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
      {"Primitives/Capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Primitives/Cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
      {"Primitives/Plane", {-5, 0, -5}, {5, 0, 5}},
      {"Primitives/Quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto mesh = Mesh::Primitive(c.path);
    ASSERT_NE(mesh, nullptr);
    const MeshData& d = mesh->data;
    ASSERT_GT(d.indices.size(), 0u);
    ASSERT_EQ(d.indices.size() % 3, 0u);
    ASSERT_EQ(d.normals.size(), d.positions.size());
    ASSERT_EQ(d.uvs.size(), d.positions.size());
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(mesh->boundsMin[k], c.min[k], 1e-4f);
      EXPECT_NEAR(mesh->boundsMax[k], c.max[k], 1e-4f);
    }
    const Vec3 centre = (mesh->boundsMin + mesh->boundsMax) * 0.5f;
    int wrong = 0, inward = 0;
    for (size_t i = 0; i < d.indices.size(); i += 3) {
      ASSERT_LT(d.indices[i + 2], d.positions.size());
      const Vec3 a = d.positions[d.indices[i]], b = d.positions[d.indices[i + 1]], e = d.positions[d.indices[i + 2]];
      const Vec3 cross = glm::cross(b - a, e - a);
      const Vec3 n = d.normals[d.indices[i]];
      // Left-handed and counter-clockwise from outside: the raw cross product points inward.
      if (glm::dot(cross, n) >= 0) ++wrong;
      // Normals point away from the centre (flat shapes: away from their own plane side).
      if (c.min.y != c.max.y && c.min.z != c.max.z && glm::dot(n, (a + b + e) / 3.0f - centre) < 0) ++inward;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(inward, 0);
  }
  EXPECT_EQ(Mesh::Primitive("Primitives/Plane")->data.normals[0], Vec3(0, 1, 0));
  EXPECT_EQ(Mesh::Primitive("Primitives/Quad")->data.normals[0], Vec3(0, 0, -1));
}

TEST(PrimitiveMesh, UnknownPathAndSharing) {
  EXPECT_EQ(Mesh::Primitive("Primitives/Teapot"), nullptr);
  EXPECT_EQ(Mesh::Primitive("Cube"), nullptr);
  EXPECT_EQ(Mesh::Primitive("Primitives/Cube"), Mesh::Primitive("Primitives/Cube"));
}

TEST(MeshFinish, FillsNormalsUvsAndOneSubMesh) {
  Mesh m;
  // One triangle in the y = 0 plane, counter-clockwise seen from above in this left-handed space.
  m.data.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  m.data.indices = {0, 1, 2};
  m.Finish();
  ASSERT_EQ(m.data.normals.size(), 3u);
  EXPECT_NEAR(m.data.normals[0].y, 1, 1e-5f);
  EXPECT_EQ(m.data.uvs.size(), 3u);
  ASSERT_EQ(m.subMeshes.size(), 1u);
  EXPECT_EQ(m.subMeshes[0].indexCount, 3u);
  EXPECT_EQ(m.boundsMax, Vec3(1, 0, 1));
}

}  // namespace
}  // namespace dw
