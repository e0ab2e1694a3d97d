/*
 * Writes small glTF files to a temporary folder and loads them back, checking how they become
 * engine meshes, which faults are refused and how parses made ahead are reused. The fixture builds
 * one valid document in memory; a test edits it, or a copy of it, dumps it to a file and hands the
 * path to the loader. Expected geometry is the file's own with X negated, so numbers in the
 * fixture and in the tests have to change together. The last test depends on parses kept between
 * calls, so its order matters: prepare, rewrite one file, then load.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <unistd.h>

#include "engine/render/mesh.h"
#include "engine/resources/gltf_file.h"
#include "support/gltf_bytes.h"

namespace dw {
namespace {

using dwtest::Append;
using dwtest::Base64;

// A quad of two primitives (two material slots) skinned to a two-joint chain, written as a
// .gltf with its buffer inline.
class GltfFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() / ("dw-gltf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::vector<std::uint8_t> buf;
    const size_t pos = Append<float>(buf, {1, 0, 0, 2, 0, 0, 2, 1, 0, 1, 1, 0});
    const size_t nrm = Append<float>(buf, {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1});
    const size_t jnt = Append<std::uint8_t>(buf, {0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0});
    // The weight of 2 on vertex 1 serves two tests: it has to come back as 1 after loading, and
    // read as a joint number it lies past the end of the skin.
    const size_t wgt = Append<float>(buf, {1, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0});
    const size_t idx = Append<std::uint16_t>(buf, {0, 1, 2, 0, 2, 3});
    // Inverse bind of joint 0 at (3, 0, 0): a translation by -3 along X (column-major).
    const size_t ibm = Append<float>(buf, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -3, 0, 0, 1,  //
                                           1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    using nlohmann::json;
    // Offsets and lengths are in bytes, so the lengths passed below follow from the data above:
    // four vertices of three 4-byte floats make 48, two 4x4 float matrices make 128. Adding a
    // vertex means changing these and the accessor counts too.
    const auto view = [&](size_t offset, size_t length) { return json{{"buffer", 0}, {"byteOffset", offset}, {"byteLength", length}}; };
    // Entries refer to each other by their position in an array, so inserting one shifts the
    // numbers after it. Accessors 4 and 5 share the index view: the second starts at byte 6, past
    // three 2-byte indices, and so reads 0, 2, 3.
    doc_ = {
        {"asset", {{"version", "2.0"}}},
        {"buffers", {{{"byteLength", buf.size()}, {"uri", "data:application/octet-stream;base64," + Base64(buf)}}}},
        {"bufferViews", {view(pos, 48), view(nrm, 48), view(jnt, 16), view(wgt, 64), view(idx, 12), view(ibm, 128)}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}, {"min", {1, 0, 0}}, {"max", {2, 1, 0}}},
          {{"bufferView", 1}, {"componentType", 5126}, {"count", 4}, {"type", "VEC3"}},
          {{"bufferView", 2}, {"componentType", 5121}, {"count", 4}, {"type", "VEC4"}},
          {{"bufferView", 3}, {"componentType", 5126}, {"count", 4}, {"type", "VEC4"}},
          {{"bufferView", 4}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}},
          {{"bufferView", 4}, {"byteOffset", 6}, {"componentType", 5123}, {"count", 3}, {"type", "SCALAR"}},
          {{"bufferView", 5}, {"componentType", 5126}, {"count", 2}, {"type", "MAT4"}}}},
        {"meshes",
         {{{"name", "Body"},
           {"primitives",
            {{{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"JOINTS_0", 2}, {"WEIGHTS_0", 3}}}, {"indices", 4}},
             {{"attributes", {{"POSITION", 0}, {"NORMAL", 1}, {"JOINTS_0", 2}, {"WEIGHTS_0", 3}}}, {"indices", 5}}}}}}},
        {"nodes",
         {{{"name", "Model"}, {"mesh", 0}, {"skin", 0}},
          {{"name", "Root"}, {"translation", {3, 0, 0}}, {"children", {2}}},
          {{"name", "Tip"}, {"translation", {0, 1, 0}}, {"rotation", {0, 0.7071068, 0, 0.7071068}}}}},
        {"skins", {{{"name", "Rig"}, {"joints", {1, 2}}, {"inverseBindMatrices", 6}}}},
        {"scenes", {{{"nodes", {0, 1}}}}},
    };
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // The stream is a temporary that closes at the end of its statement, so the text is written out
  // before the path is returned. Writing an existing name replaces that file.
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path) << text;
    return path;
  }

  std::filesystem::path dir_;
  // Built anew by SetUp for each test, so edits made in one test don't reach another.
  nlohmann::json doc_;
};

TEST_F(GltfFile, SkinnedMeshIsMirroredIntoEngineSpace) {
  std::string error;
  auto mesh = Mesh::LoadGltf(Write("rig.gltf", doc_.dump()), &error);
  ASSERT_NE(mesh, nullptr) << error;
  ASSERT_EQ(mesh->data.positions.size(), 8u);  // each primitive brings its own copy of the vertices
  EXPECT_EQ(mesh->data.positions[1], Vec3(-2, 0, 0));  // X mirrored
  EXPECT_EQ(mesh->data.normals[0], Vec3(0, 0, 1));     // +Z front stays +Z
  ASSERT_EQ(mesh->subMeshes.size(), 2u);               // one per primitive: two material slots
  EXPECT_EQ(mesh->subMeshes[1].firstIndex, 3u);
  EXPECT_EQ(mesh->subMeshes[1].indexCount, 3u);
  // The second primitive's indices 0, 2, 3 are shifted by the four vertices of the first.
  EXPECT_EQ((std::vector<std::uint32_t>(mesh->data.indices.begin() + 3, mesh->data.indices.end())),
            (std::vector<std::uint32_t>{4, 6, 7}));

  ASSERT_TRUE(mesh->Skinned());
  EXPECT_EQ(mesh->joints[1], glm::uvec4(1, 0, 0, 0));
  EXPECT_NEAR(mesh->weights[1].x, 1, 1e-6f);   // weights renormalised (file said 2)
  EXPECT_NEAR(mesh->weights[3].y, 0.5f, 1e-6f);
  // These are node numbers, while a vertex's joints count positions in this list: joint 1 of
  // vertex 1 is node 2.
  EXPECT_EQ(mesh->skin.jointNodes, (std::vector<int>{1, 2}));
  ASSERT_EQ(mesh->skin.inverseBindMatrices.size(), 2u);
  EXPECT_NEAR(mesh->skin.inverseBindMatrices[0][3].x, 3, 1e-6f);  // mirrored translation

  ASSERT_EQ(mesh->nodes.size(), 3u);
  // The file lists only children, so the parent comes from Root's child list, which names node 2.
  EXPECT_EQ(mesh->nodes[2].parent, 1);
  EXPECT_EQ(mesh->nodes[2].name, "Tip");
  EXPECT_NEAR(mesh->nodes[1].position.x, -3, 1e-5f);
  // The file's turn takes +Z to +X; mirrored, it takes +Z to -X.
  const Vec3 turned = mesh->nodes[2].rotation * Vec3(0, 0, 1);
  EXPECT_NEAR(turned.x, -1, 1e-5f);
  EXPECT_EQ(mesh->meshNode, 0);

  // Joint 0 at its bind pose maps its own vertices back onto themselves.
  const Mat4 root = glm::translate(Mat4(1), mesh->nodes[1].position);
  // The mirrored inverse bind moves by +3 and the joint by -3, so vertex 0 goes from x = -1 to 2
  // and back to -1.
  const Vec4 v = root * mesh->skin.inverseBindMatrices[0] * Vec4(mesh->data.positions[0], 1);
  EXPECT_NEAR(glm::distance(Vec3(v), mesh->data.positions[0]), 0, 1e-5f);
}

TEST_F(GltfFile, RigidNodesAreMergedWithTheirTransforms) {
  // One node is left, so the skin, whose joints are nodes 1 and 2, and the old scene, which lists
  // node 1, have to go as well.
  doc_["nodes"] = {{{"name", "A"}, {"mesh", 0}, {"translation", {10, 0, 0}}}};
  doc_.erase("skins");
  doc_["scenes"] = {{{"nodes", {0}}}};
  std::string error;
  auto mesh = Mesh::LoadGltf(Write("rigid.gltf", doc_.dump()), &error);
  ASSERT_NE(mesh, nullptr) << error;
  EXPECT_FALSE(mesh->Skinned());
  // Vertex 0 lies at x = 1 and the node adds 10; mirrored, 11 becomes -11. The farthest vertices,
  // at x = 2, give the lower bound of -12 the same way.
  EXPECT_EQ(mesh->data.positions[0], Vec3(-11, 0, 0));
  EXPECT_NEAR(mesh->boundsMin.x, -12, 1e-5f);
}

TEST_F(GltfFile, BadFilesNameTheFileAndTheProblem) {
  struct Case {
    const char* name;
    // Called by the loop when the case's turn comes, so each file is written just before it is
    // loaded.
    std::function<std::string()> make;
    const char* expect;
  };
  const Case cases[] = {
      {"missing", [&] { return (dir_ / "nope.glb").string(); }, "nope.glb"},
      {"garbage", [&] { return Write("junk.gltf", "{ not json"); }, "junk.gltf"},
      {"index out of range",
       [&] {
         auto d = doc_;
         // The first floats, 1 and 0, read as 16-bit little-endian values give 0, 16256 and 0, far
         // beyond a primitive's four vertices.
         d["accessors"][4]["bufferView"] = 0;  // floats read as indices: huge values
         return Write("bad-index.gltf", d.dump());
       },
       "index out of range"},
      {"accessor past buffer",
       [&] {
         auto d = doc_;
         // 400 positions of 12 bytes need 4800 bytes, and the view holds 48.
         d["accessors"][0]["count"] = 400;
         return Write("short.gltf", d.dump());
       },
       "short.gltf"},
      {"no position",
       [&] {
         auto d = doc_;
         // The second primitive keeps its positions: one bad primitive is enough to refuse the
         // whole file.
         d["meshes"][0]["primitives"][0]["attributes"].erase("POSITION");
         return Write("nopos.gltf", d.dump());
       },
       "POSITION"},
      {"joint index past the skin",
       [&] {
         auto d = doc_;
         // Vertex 1 now names joint 2, while the skin's two joints are numbered 0 and 1.
         d["accessors"][2] = {{"bufferView", 3}, {"componentType", 5126}, {"count", 4}, {"type", "VEC4"}};  // weights: a 2
         return Write("joint-index.gltf", d.dump());
       },
       "JOINTS_0"},
      {"bad joint",
       [&] {
         auto d = doc_;
         d["skins"][0]["joints"] = {1, 99};
         return Write("joint.gltf", d.dump());
       },
       "joint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh for each case, so a message left by an earlier one can't satisfy the check.
    std::string error;
    EXPECT_EQ(Mesh::LoadGltf(c.make(), &error), nullptr);
    EXPECT_NE(error.find(c.expect), std::string::npos) << error;
  }
}

// Files parsed ahead on worker threads are what their loads then read, unless the file changed
// in between; a file that fails ahead is reported by its own load as usual.
TEST_F(GltfFile, PreparedParsesStandForTheFilesTheyWereMadeFrom) {
  // The standard lets this call return 0 when the count is unknown, and the test is skipped then
  // too.
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: nothing is parsed ahead";
  std::vector<std::string> files;
  for (int i = 0; i < 24; ++i) files.push_back(Write("m" + std::to_string(i) + ".gltf", doc_.dump()));
  files.push_back(files[0]);  // named twice, parsed once
  files.push_back(Write("junk.gltf", "{ not json"));
  // 26 names go in; the repeated one and the one that fails to parse are not counted.
  EXPECT_EQ(PrepareGltfFiles(files), 24u);

  auto changed = doc_;
  changed["nodes"][2]["name"] = "Changed";
  // Has to come after the parsing ahead: the load below must notice that the file is no longer the
  // one parsed and read it again.
  Write("m1.gltf", changed.dump());
  std::string error;
  auto mesh = Mesh::LoadGltf(files[1], &error);
  ASSERT_NE(mesh, nullptr) << error;
  EXPECT_EQ(mesh->nodes[2].name, "Changed");

  for (size_t i : {0u, 2u, 23u}) {
    mesh = Mesh::LoadGltf(files[i], &error);
    ASSERT_NE(mesh, nullptr) << files[i] << ": " << error;
    EXPECT_EQ(mesh->nodes[2].name, "Tip");
  }
  EXPECT_EQ(Mesh::LoadGltf(files.back(), &error), nullptr);
  EXPECT_NE(error.find("junk.gltf"), std::string::npos) << error;

  // The last parses are kept for the next reader of the same file (a model's clips after its mesh).
  std::string e1, e2;
  EXPECT_EQ(ReadGltfFileShared(files[3], e1), ReadGltfFileShared(files[3], e2));
  ForgetParsedGltfFiles();
}

}  // namespace
}  // namespace dw
