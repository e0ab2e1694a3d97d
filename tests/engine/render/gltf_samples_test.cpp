// The public glTF sample models in tests/data/gltf (written by other tools, credited in its
// README): what the mesh and animation readers make of them, checked against the file's own
// numbers and the glTF formulas computed here independently through tinygltf.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <tiny_gltf.h>

#include <glm/gtc/type_ptr.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/animation/animated_model.h"
#include "engine/animation/animator.h"
#include "engine/object/scene.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/gltf_access.h"
#include "engine/core/log.h"
#include "engine/render/mesh.h"
#include "support/gltf_bytes.h"

namespace {

using dw::Mat4;
using dw::Vec3;
using dw::Vec4;

using dwtest::kGltfSamples;
const Mat4 kMirror = glm::scale(Mat4(1), Vec3(-1, 1, 1));

bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) { return true; }

tinygltf::Model Parse(const std::string& file) {
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(SkipImage, nullptr);
  tinygltf::Model m;
  std::string error, warn;
  EXPECT_TRUE(loader.LoadASCIIFromFile(&m, &error, &warn, file)) << error;
  return m;
}

// Accessor `index` as floats, read the plain way (tightly packed or strided, float or unsigned).
std::vector<float> Read(const tinygltf::Model& m, int index) {
  const tinygltf::Accessor& a = m.accessors.at(static_cast<size_t>(index));
  const tinygltf::BufferView& v = m.bufferViews.at(static_cast<size_t>(a.bufferView));
  const int comps = tinygltf::GetNumComponentsInType(static_cast<std::uint32_t>(a.type));
  const int size = tinygltf::GetComponentSizeInBytes(static_cast<std::uint32_t>(a.componentType));
  const size_t stride = v.byteStride ? v.byteStride : static_cast<size_t>(comps * size);
  const unsigned char* base = m.buffers.at(static_cast<size_t>(v.buffer)).data.data() + v.byteOffset + a.byteOffset;
  std::vector<float> out;
  for (size_t i = 0; i < a.count; ++i)
    for (int c = 0; c < comps; ++c) {
      const unsigned char* p = base + i * stride + static_cast<size_t>(c * size);
      float f = 0;
      if (a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT) std::memcpy(&f, p, 4);
      else if (size == 1) f = p[0];
      else f = static_cast<float>(p[0] | (p[1] << 8));
      out.push_back(f);
    }
  return out;
}

// Node matrices from the engine's reader: the formulas checked here are the ones built from them.
Mat4 Local(const tinygltf::Node& n) { return dw::gltf::LocalMatrix(n); }

Mat4 World(const tinygltf::Model& m, int node) {
  for (size_t p = 0; p < m.nodes.size(); ++p)
    for (int c : m.nodes[p].children)
      if (c == node) return World(m, static_cast<int>(p)) * Local(m.nodes[static_cast<size_t>(node)]);
  return Local(m.nodes[static_cast<size_t>(node)]);
}

// Where a loaded mesh draws vertex i at rest: through the rest palette when skinned.
Vec3 Drawn(const dw::Mesh& mesh, size_t i, const std::vector<Mat4>& palette) {
  if (!mesh.Skinned()) return mesh.data.positions[i];
  Mat4 skin(0);
  for (int k = 0; k < 4; ++k) skin += mesh.weights[i][k] * palette.at(mesh.joints[i][k]);
  return Vec3(skin * Vec4(mesh.data.positions[i], 1));
}

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name)).string();
}

nlohmann::json ReadJson(const std::string& sample) {
  std::ifstream in(kGltfSamples + sample);
  return nlohmann::json::parse(in);
}

// AnimatedTriangle as its authors meant it: the sample names its channel's node "id", which glTF
// 2.0 does not know, so as shipped its animation targets nothing. This copy says "node" and adds
// a CUBICSPLINE translation on the same node following x = t^3 (tangents 3t^2), keys at 0, 1, 2 s.
std::string TurningTriangle() {
  nlohmann::json doc = ReadJson("AnimatedTriangle.gltf");
  auto& anim = doc["animations"][0];
  anim["channels"][0]["target"] = {{"node", 0}, {"path", "rotation"}};
  std::vector<std::uint8_t> bin;
  const size_t times = dwtest::Append<float>(bin, {0, 1, 2});
  const size_t keys = dwtest::Append<float>(bin, {0, 0, 0, 0, 0, 0, 0, 0, 0,  // in, value, out at t = 0
                                                  3, 0, 0, 1, 0, 0, 3, 0, 0,  // t = 1
                                                  12, 0, 0, 8, 0, 0, 12, 0, 0});  // t = 2
  const int buffer = static_cast<int>(doc["buffers"].size());
  const int view = static_cast<int>(doc["bufferViews"].size());
  const int accessor = static_cast<int>(doc["accessors"].size());
  doc["buffers"].push_back({{"byteLength", bin.size()}, {"uri", dwtest::DataUri(bin)}});
  doc["bufferViews"].push_back({{"buffer", buffer}, {"byteOffset", times}, {"byteLength", 12}});
  doc["bufferViews"].push_back({{"buffer", buffer}, {"byteOffset", keys}, {"byteLength", 108}});
  doc["accessors"].push_back({{"bufferView", view}, {"componentType", 5126}, {"count", 3}, {"type", "SCALAR"}, {"min", {0}}, {"max", {2}}});
  doc["accessors"].push_back({{"bufferView", view + 1}, {"componentType", 5126}, {"count", 9}, {"type", "VEC3"}});
  anim["samplers"].push_back({{"input", accessor}, {"output", accessor + 1}, {"interpolation", "CUBICSPLINE"}});
  anim["channels"].push_back({{"sampler", 1}, {"target", {{"node", 0}, {"path", "translation"}}}});
  const std::string file = TempPath("TurningTriangle.gltf");
  std::ofstream(file) << doc.dump();
  return file;
}

struct Sample {
  const char* file;
  size_t vertices;
  size_t indices;
  bool fileHasNormals;
  bool skinned;
};

const Sample kAll[] = {
    {"Box.gltf", 24, 36, true, false},          {"BoxTextured.gltf", 24, 36, true, false},
    {"BoxVertexColors.gltf", 24, 36, true, false}, {"AnimatedTriangle.gltf", 3, 3, false, false},
    {"SimpleSkin.gltf", 10, 24, false, true},    {"RiggedSimple.gltf", 96, 564, true, true},
};

// Counts, bounds and rest positions: each vertex where the glTF formula puts it (node world for
// rigid meshes, sum of weight x joint world x inverse bind for skinned ones), mirrored into ours.
TEST(GltfSamples, MeshesMatchTheFilesAndTheGltfFormula) {
  for (const Sample& s : kAll) {
    SCOPED_TRACE(s.file);
    std::string error;
    const auto mesh = dw::Mesh::LoadGltf(kGltfSamples + s.file, &error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->data.positions.size(), s.vertices);
    EXPECT_EQ(mesh->data.indices.size(), s.indices);
    EXPECT_EQ(mesh->Skinned(), s.skinned);

    const tinygltf::Model m = Parse(kGltfSamples + s.file);
    int meshNode = -1;
    for (size_t n = 0; n < m.nodes.size() && meshNode < 0; ++n)
      if (m.nodes[n].mesh >= 0) meshNode = static_cast<int>(n);
    const tinygltf::Primitive& prim = m.meshes.at(static_cast<size_t>(m.nodes[static_cast<size_t>(meshNode)].mesh)).primitives.at(0);
    const std::vector<float> pos = Read(m, prim.attributes.at("POSITION"));
    std::vector<float> joints, weights, ibm;
    if (s.skinned) {
      joints = Read(m, prim.attributes.at("JOINTS_0"));
      weights = Read(m, prim.attributes.at("WEIGHTS_0"));
      ibm = Read(m, m.skins[0].inverseBindMatrices);
    }
    const tinygltf::Accessor& pa = m.accessors.at(static_cast<size_t>(prim.attributes.at("POSITION")));
    const float size = glm::length(Vec3(pa.maxValues[0] - pa.minValues[0], pa.maxValues[1] - pa.minValues[1],
                                        pa.maxValues[2] - pa.minValues[2]));
    Vec3 lo(1e30f), hi(-1e30f);
    for (size_t i = 0; i < s.vertices; ++i) {
      const Vec4 v(pos[3 * i], pos[3 * i + 1], pos[3 * i + 2], 1);
      Vec4 placed;
      if (s.skinned) {
        Mat4 skin(0);
        for (int k = 0; k < 4; ++k) {
          const auto slot = static_cast<size_t>(joints[4 * i + static_cast<size_t>(k)]);
          Mat4 inverseBind;
          std::memcpy(glm::value_ptr(inverseBind), &ibm[16 * slot], 64);
          skin += weights[4 * i + static_cast<size_t>(k)] * World(m, m.skins[0].joints[slot]) * inverseBind;
        }
        placed = kMirror * skin * v;
      } else {
        placed = kMirror * World(m, meshNode) * v;
      }
      const Vec3 drawn = Drawn(*mesh, i, mesh->skin.restPalette);
      ASSERT_LT(glm::length(drawn - Vec3(placed)), 1e-4f * size) << "vertex " << i;
      lo = glm::min(lo, Vec3(placed));
      hi = glm::max(hi, Vec3(placed));
    }
    EXPECT_LT(glm::length(mesh->boundsMin - lo), 1e-4f * size);
    EXPECT_LT(glm::length(mesh->boundsMax - hi), 1e-4f * size);
    if (!s.skinned) {  // rigid boxes: the accessor's own min/max, placed by the node
      const Vec3 a = Vec3(kMirror * World(m, meshNode) * Vec4(pa.minValues[0], pa.minValues[1], pa.minValues[2], 1));
      const Vec3 b = Vec3(kMirror * World(m, meshNode) * Vec4(pa.maxValues[0], pa.maxValues[1], pa.maxValues[2], 1));
      EXPECT_LT(glm::length(mesh->boundsMin - glm::min(a, b)), 1e-5f);
      EXPECT_LT(glm::length(mesh->boundsMax - glm::max(a, b)), 1e-5f);
    }
    for (const Vec3& n : mesh->data.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    if (s.skinned) {  // the animation reader's bind pose draws the mesh where its rest palette does
      const auto model = dw::AnimatedModel::LoadGltf(kGltfSamples + s.file, &error);
      ASSERT_TRUE(model) << error;
      std::vector<Mat4> joints, palette;
      model->skeleton.ModelMatrices(model->skeleton.BindPose(), joints);
      model->skeleton.Palette(joints, palette);
      for (size_t i = 0; i < s.vertices; ++i)
        ASSERT_LT(glm::length(Drawn(*mesh, i, palette) - Drawn(*mesh, i, mesh->skin.restPalette)), 1e-4f * size) << i;
    }
  }
}

// The readers' own upright check: RiggedSimple's long axis is the file's Z under a root that turns
// Z into Y, so drawn at rest it stands along Y.
TEST(GltfSamples, RiggedSimpleStandsUpright) {
  std::string error;
  const auto mesh = dw::Mesh::LoadGltf(kGltfSamples + "RiggedSimple.gltf", &error);
  ASSERT_TRUE(mesh) << error;
  const Vec3 extent = mesh->boundsMax - mesh->boundsMin;
  EXPECT_NEAR(extent.y, 2 * 4.575077f, 1e-3f);
  EXPECT_NEAR(extent.x, 2.0f, 1e-3f);
  EXPECT_NEAR(extent.z, 2.0f, 1e-3f);
}

// Normals made for files without them: flat for the unindexed triangle, and on the box (its
// normals taken out of the file) the same outward ones the file had.
TEST(GltfSamples, NormalsAreComputedWhenTheFileHasNone) {
  std::string error;
  const auto triangle = dw::Mesh::LoadGltf(kGltfSamples + "AnimatedTriangle.gltf", &error);
  ASSERT_TRUE(triangle) << error;
  for (const Vec3& n : triangle->data.normals) EXPECT_LT(glm::length(glm::abs(n) - Vec3(0, 0, 1)), 1e-5f);

  std::ifstream in(kGltfSamples + "Box.gltf");
  nlohmann::json doc = nlohmann::json::parse(in);
  doc["meshes"][0]["primitives"][0]["attributes"].erase("NORMAL");
  const std::string bare = (std::filesystem::temp_directory_path() / ("dw-box-" + std::to_string(::getpid()) + ".gltf")).string();
  std::ofstream(bare) << doc.dump();
  const auto computed = dw::Mesh::LoadGltf(bare, &error);
  std::filesystem::remove(bare);
  ASSERT_TRUE(computed) << error;
  const auto given = dw::Mesh::LoadGltf(kGltfSamples + "Box.gltf", &error);
  ASSERT_TRUE(given) << error;
  const Vec3 centre = (computed->boundsMin + computed->boundsMax) * 0.5f;
  for (size_t i = 0; i < computed->data.normals.size(); ++i) {
    const Vec3 n = computed->data.normals[i];
    EXPECT_LT(glm::length(n - given->data.normals[i]), 1e-5f) << "vertex " << i;
    EXPECT_GT(glm::dot(n, computed->data.positions[i] - centre), 0.4f) << "vertex " << i << " faces inward";
  }
}

TEST(GltfSamples, VertexColoursAreRead) {
  std::string error;
  const auto mesh = dw::Mesh::LoadGltf(kGltfSamples + "BoxVertexColors.gltf", &error);
  ASSERT_TRUE(mesh) << error;
  const tinygltf::Model m = Parse(kGltfSamples + "BoxVertexColors.gltf");
  const std::vector<float> col = Read(m, m.meshes[0].primitives[0].attributes.at("COLOR_0"));
  ASSERT_EQ(mesh->colors.size(), 24u);
  for (size_t i = 0; i < 24; ++i) EXPECT_EQ(mesh->colors[i], Vec4(col[3 * i], col[3 * i + 1], col[3 * i + 2], 1)) << i;
  const auto plain = dw::Mesh::LoadGltf(kGltfSamples + "Box.gltf", &error);
  EXPECT_TRUE(plain->colors.empty());
}

// Every keyed channel of the three animated samples, sampled at its key times, gives the file's
// key values (mirrored), and the whole skinned pose then agrees with the glTF formula.
TEST(GltfSamples, ClipsSampledAtKeyTimesGiveTheFilesKeys) {
  const std::string triangle = TurningTriangle();
  for (const std::string& file : {triangle, kGltfSamples + "SimpleSkin.gltf", kGltfSamples + "RiggedSimple.gltf"}) {
    SCOPED_TRACE(file);
    std::string error;
    const auto model = dw::AnimatedModel::LoadGltf(file, &error);
    ASSERT_TRUE(model) << error;
    const tinygltf::Model m = Parse(file);
    ASSERT_EQ(model->clips.size(), m.animations.size());
    const bool rigid = m.skins.empty();
    const auto jointOfNode = [&](int node) {
      for (size_t j = 0; j < model->skeleton.joints.size(); ++j) {
        const int slot = model->skeleton.joints[j].skinIndex;
        if ((rigid ? slot : m.skins[0].joints.at(static_cast<size_t>(slot))) == node) return static_cast<int>(j);
      }
      return -1;
    };
    for (size_t a = 0; a < m.animations.size(); ++a) {
      dw::AnimationClip clip = model->clips[a];
      clip.loop = false;  // a looping clip reads its last key time as the start again
      for (const tinygltf::AnimationChannel& ch : m.animations[a].channels) {
        const tinygltf::AnimationSampler& s = m.animations[a].samplers.at(static_cast<size_t>(ch.sampler));
        const std::vector<float> times = Read(m, s.input), values = Read(m, s.output);
        const size_t perKey = s.interpolation == "CUBICSPLINE" ? 3 : 1, at = perKey == 3 ? 1 : 0;  // the value between the tangents
        const int joint = jointOfNode(ch.target_node);
        ASSERT_GE(joint, 0);
        for (size_t k = 0; k < times.size(); ++k) {
          std::vector<dw::JointPose> pose = model->skeleton.BindPose();
          clip.Sample(times[k], pose);
          const dw::JointPose& p = pose[static_cast<size_t>(joint)];
          if (ch.target_path == "rotation") {
            const float* q = &values[4 * (perKey * k + at)];
            const dw::Quat want(q[3], q[0], -q[1], -q[2]);
            EXPECT_GT(std::abs(glm::dot(p.rotation, glm::normalize(want))), 1 - 1e-5f) << "key " << k;
          } else {
            const float* e = &values[3 * (perKey * k + at)];
            const Vec3 v(e[0], e[1], e[2]);
            const Vec3 want = ch.target_path == "translation" ? Vec3(-v.x, v.y, v.z) : v;
            EXPECT_LT(glm::length((ch.target_path == "translation" ? p.translation : p.scale) - want), 1e-5f) << "key " << k;
          }
        }
      }
    }
  }
  std::filesystem::remove(triangle);
}

// Between keys a CUBICSPLINE track follows its tangents (x = t^3 here), where linear keys would
// give 0.5 and 4.5.
TEST(GltfSamples, CubicSplineKeysFollowTheirTangents) {
  const std::string file = TurningTriangle();
  std::string error;
  const auto model = dw::AnimatedModel::LoadGltf(file, &error);
  std::filesystem::remove(file);
  ASSERT_TRUE(model) << error;
  for (const float t : {0.5f, 1.5f, 1.75f}) {
    std::vector<dw::JointPose> pose = model->skeleton.BindPose();
    model->clips.at(0).Sample(t, pose);
    EXPECT_NEAR(pose.at(0).translation.x, -t * t * t, 1e-4f) << t;  // mirrored X
  }
}

// As shipped, the triangle's channel names no node (the parser drops it): nothing is guessed.
TEST(GltfSamples, AChannelWithoutATargetNodeIsNotGuessed) {
  std::string error;
  EXPECT_EQ(dw::AnimatedModel::LoadGltf(kGltfSamples + "AnimatedTriangle.gltf", &error), nullptr);
  EXPECT_NE(error.find("AnimatedTriangle.gltf"), std::string::npos) << error;
  EXPECT_NE(error.find("no animated nodes"), std::string::npos) << error;
}

// A plain node's animation drives its mesh as a rigid joint, through the same animator and
// skinned renderer a character uses (how a template animates a door or a fan): the triangle
// turns about Z.
TEST(GltfSamples, AnimatedPlainNodeTurnsItsMesh) {
  const std::string file = TurningTriangle();
  std::string error;
  const auto mesh = dw::Mesh::LoadGltf(file, &error);
  const auto model = dw::AnimatedModel::LoadGltf(file, &error);
  std::filesystem::remove(file);
  ASSERT_TRUE(mesh && model) << error;
  ASSERT_TRUE(mesh->Skinned());  // bound to its node with weight 1
  EXPECT_EQ(mesh->skin.jointNodes, std::vector<int>{0});
  ASSERT_EQ(model->clips.size(), 1u);
  auto controller = dw::AnimatorController::Parse(R"({"states": [{"name": "spin", "clip": "clip0"}]})", "spin", &error);
  ASSERT_TRUE(controller) << error;
  dw::Scene scene("Fan");
  dw::SceneObject* fan = scene.CreateObject("Fan");
  auto* renderer = fan->AddComponent<dw::SkinnedMeshRenderer>();
  renderer->mesh = mesh;
  auto* animator = fan->AddComponent<dw::Animator>();
  animator->controller = controller;
  animator->model = model;
  animator->Advance(0.25f);  // the second key: a quarter turn about Z (and x = 0.25^3)
  const std::vector<Mat4>& palette = renderer->BonePalette();
  // The vertex at file (1, 0, 0), ours (-1, 0, 0), turns to file (0, 1, 0).
  size_t corner = 0;
  while (corner < 3 && glm::length(mesh->data.positions[corner] - Vec3(-1, 0, 0)) > 1e-5f) ++corner;
  ASSERT_LT(corner, 3u);
  EXPECT_LT(glm::length(Drawn(*mesh, corner, palette) - Vec3(-0.015625f, 1, 0)), 1e-5f);
}

// What the readers still leave out is said once per file, naming it.
TEST(GltfSamples, WhatIsIgnoredIsReportedOnceNamingTheFile) {
  std::ifstream in(kGltfSamples + "BoxTextured.gltf");
  nlohmann::json doc = nlohmann::json::parse(in);
  auto& attributes = doc["meshes"][0]["primitives"][0]["attributes"];
  attributes["TEXCOORD_1"] = attributes["TEXCOORD_0"];
  doc["extensionsUsed"] = {"KHR_texture_transform"};
  const std::string file = (std::filesystem::temp_directory_path() / ("dw-extra-" + std::to_string(::getpid()) + ".gltf")).string();
  std::ofstream(file) << doc.dump();
  std::vector<std::string> warnings;
  const dw::LogSink previous = dw::SetLogSink([&](dw::LogLevel level, std::string_view text) {
    if (level == dw::LogLevel::Warning) warnings.emplace_back(text);
  });
  std::string error;
  const auto mesh = dw::Mesh::LoadGltf(file, &error);
  dw::SetLogSink(previous);
  std::filesystem::remove(file);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find(file), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("TEXCOORD_1"), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[0].find("KHR_texture_transform"), std::string::npos) << warnings[0];
}

}  // namespace
