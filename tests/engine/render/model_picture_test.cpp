// Pictures of whole model files, posed by a clip, compared with reference images pixel by pixel.
// The references live in tests/data/gltf/pictures; DW_UPDATE_PICTURES=1 writes them anew (look at
// them before committing).
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/animation/animated_model.h"
#include "engine/object/transform.h"
#include "render_fixture.h"
#include "support/gltf_bytes.h"

namespace {

using dw::Vec3;
using dwtest::Rgb;

const std::string kModels = std::string(DW_CONTENT_DIR) + "/Models/";
using dwtest::kGltfSamples;
const std::string kPictures = std::string(DW_TEST_DATA_DIR) + "/gltf/pictures/";

constexpr int kTolerance = 6;  // per channel: drivers round lighting a little differently

struct Shot {
  const char* name;
  std::string file;
  const char* clip;  // nullptr: rest pose
  float time;
  dw::Color color;  // one lit material for every slot: the picture is about shape, normals, colours
  Vec3 turn{0, 0, 0};  // the model's Euler angles, to show more than one side
};

class ModelPictureTest : public dwtest::GlRenderTest {
 protected:
  // Frames the mesh's bounds from the front (+Z, the models' facing side) in a lit scene.
  dw::Image2D Picture(const Shot& shot) {
    std::string error;
    auto mesh = dw::Mesh::LoadGltf(shot.file, &error);
    EXPECT_TRUE(mesh) << error;
    if (!mesh) return {};
    dw::Scene scene(shot.name);
    scene.SetSettings({{"environment", {{"ambientColor", {0.15, 0.15, 0.15}}, {"fog", false}}}});
    dw::SceneObject* sun = scene.CreateObject("Sun");
    sun->GetTransform().SetEulerAngles({35, 200, 0});
    auto* light = sun->AddComponent<dw::Light>();
    light->type = dw::LightType::Directional;
    light->color = {1, 1, 1, 1};

    dw::SceneObject* o = scene.CreateObject("Model");
    o->GetTransform().SetEulerAngles(shot.turn);
    auto* r = o->AddComponent<dw::SkinnedMeshRenderer>();
    r->mesh = mesh;
    auto material = dw::Material::Solid(shot.color);
    material->specular = 0;
    r->materials = {material};
    if (mesh->Skinned()) {
      auto model = dw::AnimatedModel::LoadGltf(shot.file, &error);
      EXPECT_TRUE(model) << error;
      if (!model) return {};
      std::vector<dw::JointPose> pose = model->skeleton.BindPose();
      if (shot.clip) {
        const dw::AnimationClip* clip = model->FindClip(shot.clip);
        EXPECT_TRUE(clip) << shot.clip;
        if (clip) clip->Sample(shot.time, pose);
      }
      std::vector<dw::Mat4> joints, palette;
      model->skeleton.ModelMatrices(pose, joints);
      model->skeleton.Palette(joints, palette);
      r->SetBonePalette(palette);
    }
    const Vec3 centre = Vec3(o->GetTransform().LocalToWorld() * dw::Vec4((mesh->boundsMin + mesh->boundsMax) * 0.5f, 1));
    const float radius = glm::length(mesh->boundsMax - mesh->boundsMin) * 0.5f;
    dwtest::AddCamera(scene, centre + Vec3(0, 0, radius * 2.2f + 0.1f), {0, 180, 0}, {0.1f, 0.12f, 0.2f, 1});
    renderer_->RenderFrame(scene, {}, kWidth, kHeight);
    dw::Image2D frame;
    EXPECT_TRUE(renderer_->ReadFrame(frame));
    const std::string out = "/tmp/render-model-" + std::string(shot.name) + ".png";
    EXPECT_TRUE(renderer_->SavePng(out));
    if (std::getenv("DW_UPDATE_PICTURES")) {
      std::filesystem::create_directories(kPictures);
      std::filesystem::copy_file(out, kPictures + shot.name + ".png", std::filesystem::copy_options::overwrite_existing);
    }
    return frame;
  }

  // Every pixel within kTolerance of the reference; reports how many are not and the first one.
  static void ExpectLikeReference(const dw::Image2D& frame, const std::string& name) {
    int w = 0, h = 0, n = 0;
    unsigned char* ref = stbi_load((kPictures + name + ".png").c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(ref) << "no reference picture " << kPictures << name << ".png (DW_UPDATE_PICTURES=1 makes it)";
    ASSERT_EQ(w, frame.width);
    ASSERT_EQ(h, frame.height);
    int off = 0;
    std::string first;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = ref + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
        const Rgb want{p[0], p[1], p[2]};
        const Rgb got = dwtest::At(frame, x, y);
        if (!got.Near(want, kTolerance) && off++ == 0)
          first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
      }
    stbi_image_free(ref);
    EXPECT_EQ(off, 0) << name << ": " << off << " pixels differ from the reference, first at " << first
                      << " (this run's picture: /tmp/render-model-" << name << ".png)";
  }
};

// The project's own characters: skinning and lighting changes must leave them as they were.
TEST_F(ModelPictureTest, OwnCharactersLookAsBefore) {
  const Shot shots[] = {
      {"murderer_walk", kModels + "Murderer.glb", "walk", 0.3f, {0.3f, 0.4f, 0.8f, 1}},
      {"player_walk", kModels + "Humanoid.glb", "walk", 0.3f, {0.8f, 0.6f, 0.45f, 1}},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    const dw::Image2D frame = Picture(s);
    if (frame.width) ExpectLikeReference(frame, s.name);
  }
}

// Files from other tools as their authors meant them: RiggedSimple upright (its skeleton sits
// under a root that turns the file's Z up) and bent by its clip, the box in its vertex colours.
TEST_F(ModelPictureTest, SampleModelsLookAsTheirFilesMeanThem) {
  const Shot shots[] = {
      {"rigged_simple_rest", kGltfSamples + "RiggedSimple.gltf", nullptr, 0, {0.8f, 0.8f, 0.8f, 1}, {0, 30, 0}},
      {"rigged_simple_bent", kGltfSamples + "RiggedSimple.gltf", "clip0", 1.0f, {0.8f, 0.8f, 0.8f, 1}, {0, 30, 0}},
      {"box_vertex_colors", kGltfSamples + "BoxVertexColors.gltf", nullptr, 0, {1, 1, 1, 1}, {-25, 35, 0}},
  };
  for (const Shot& s : shots) {
    SCOPED_TRACE(s.name);
    const dw::Image2D frame = Picture(s);
    if (frame.width) ExpectLikeReference(frame, s.name);
  }
}

}  // namespace
