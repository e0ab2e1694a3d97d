// The generated model files: what the game loads, and that writing then reading a model gives
// back the motion the code made (the X mirror on both sides cancels out).
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/animation/animated_model.h"
#include "engine/animation/animator.h"
#include "engine/animation/procedural_rig.h"
#include "engine/animation/register.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/resources/resources.h"
#include "support/frame_stepper.h"
#include "tools/genmodels/characters.h"

namespace {

using dw::AnimatedModel;
using dw::Mat4;

// Ends in a slash, so a file name can be appended directly.
const std::string kModels = std::string(DW_CONTENT_DIR) + "/Models/";

// Image callback for tinygltf that reports success without decoding anything. The test that uses
// it reads meshes, materials and accessors, and a false return here would make the whole load
// fail.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) { return true; }

// The assertion leaves this helper at the first wrong element, so a bad matrix gives one failure
// instead of up to sixteen, while the caller still goes on to its next matrix.
void ExpectIdentity(const Mat4& m, float tolerance, const std::string& what) {
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) ASSERT_NEAR(m[i][j], i == j ? 1.0f : 0.0f, tolerance) << what << " [" << i << "][" << j << "]";
}

// Builds a path but creates nothing: the caller writes the file and removes it afterwards.
std::string TempFile(const std::string& name) { return (std::filesystem::temp_directory_path() / name).string(); }

// Reads the same file in two ways: through the engine loader for joints, clips and events, then
// through tinygltf for the mesh layout.
TEST(ModelFileTest, HumanoidHasItsSkeletonThreeSlotsAndAllEightClips) {
  std::string error;
  auto model = AnimatedModel::LoadGltf(kModels + "Humanoid.glb", &error);
  ASSERT_TRUE(model) << error;
  for (const char* joint : {"Hips", "Spine", "Chest", "Neck", "Head", "UpperArmL", "LowerArmR", "HandR", "UpperLegL", "FootR"})
    EXPECT_GE(model->skeleton.Find(joint), 0) << joint;
  EXPECT_GE(model->skeleton.Size(), 15u);
  EXPECT_LE(model->skeleton.Size(), 20u);
  for (const std::string& clip : dw::HumanoidClipNames()) {
    const dw::AnimationClip* c = model->FindClip(clip);
    ASSERT_NE(c, nullptr) << clip;
    EXPECT_GT(c->duration, 0.2f) << clip;
    EXPECT_FALSE(c->channels.empty()) << clip;
  }
  EXPECT_EQ(model->FindClip("walk")->events.size(), 2u);
  EXPECT_EQ(model->FindClip("walk")->events[0].operation, "_Step");
  EXPECT_EQ(model->FindClip("attack")->events.at(0).operation, "_Kick");
  EXPECT_FALSE(model->FindClip("death")->loop);

  // Bind pose: every skinning matrix is identity, so the mesh draws as authored.
  std::vector<Mat4> jointModel, palette;
  model->skeleton.ModelMatrices(model->skeleton.BindPose(), jointModel);
  model->skeleton.Palette(jointModel, palette);
  for (size_t i = 0; i < palette.size(); ++i) ExpectIdentity(palette[i], 1e-4f, model->skeleton.joints[i].name);

  // Three primitives in slot order, each skinned to joints that exist, about 1.8 m tall.
  tinygltf::TinyGLTF loader;
  // Has to be set before the load, because images are handled while the file is being parsed.
  loader.SetImageLoader(SkipImage, nullptr);
  tinygltf::Model gltf;
  std::string warn;
  ASSERT_TRUE(loader.LoadBinaryFromFile(&gltf, &error, &warn, kModels + "Humanoid.glb")) << error;
  ASSERT_EQ(gltf.meshes.size(), 1u);
  const auto& prims = gltf.meshes[0].primitives;
  // Asserted, not just expected, because the loop below indexes three primitives.
  ASSERT_EQ(prims.size(), 3u);
  // The order matters as well as the names: two swapped parts fail even when all three are
  // present.
  const char* slots[] = {"legs", "body", "head"};
  float top = 0;
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(gltf.materials.at(static_cast<size_t>(prims[i].material)).name, slots[i]);
    EXPECT_TRUE(prims[i].attributes.count("JOINTS_0") && prims[i].attributes.count("WEIGHTS_0"));
    // glTF requires minimum and maximum values on position accessors, so the height can be read
    // without going through the vertices. Index 1 is Y, and the largest value over the three
    // primitives is the top of the figure.
    top = std::max(top, static_cast<float>(gltf.accessors.at(static_cast<size_t>(prims[i].attributes.at("POSITION"))).maxValues.at(1)));
  }
  EXPECT_NEAR(top, 1.8f, 0.05f);
}

TEST(ModelFileTest, EveryCharacterFileLoadsWithItsClips) {
  struct Case {
    const char* file;
    // Refers to the list without copying it, so the list has to outlive the cases.
    const std::vector<std::string>& clips;
    float minHeight, maxHeight;  // of the head joint
  };
  // The limits are for a joint, which lies below the top of the mesh: the Humanoid head joint may
  // be between 1.45 and 1.7, while the test above expects its mesh to reach about 1.8.
  const std::vector<Case> cases = {{"Humanoid", dw::HumanoidClipNames(), 1.45f, 1.7f},
                                   {"Murderer", dw::HumanoidClipNames(), 1.7f, 2.1f},
                                   {"Doorman", dw::HumanoidClipNames(), 1.4f, 1.7f},
                                   {"Fox", dw::QuadrupedClipNames(), 0.2f, 0.6f},
                                   {"Cat", dw::QuadrupedClipNames(), 0.15f, 0.5f},
                                   {"Dog", dw::QuadrupedClipNames(), 0.25f, 0.7f}};
  for (const Case& c : cases) {
    std::string error;
    auto model = AnimatedModel::LoadGltf(kModels + c.file + ".glb", &error);
    ASSERT_TRUE(model) << error;
    for (const std::string& clip : c.clips) EXPECT_NE(model->FindClip(clip), nullptr) << c.file << " " << clip;
    std::vector<Mat4> m;
    model->skeleton.ModelMatrices(model->skeleton.BindPose(), m);
    // Find gives -1 for a missing joint. Cast to size_t that becomes a huge index, and at() throws
    // instead of reading outside the vector.
    const float head = m.at(static_cast<size_t>(model->skeleton.Find("Head")))[3].y;
    EXPECT_GT(head, c.minHeight) << c.file;
    EXPECT_LT(head, c.maxHeight) << c.file;
  }
  // Props are checked for presence only; their content is not loaded here.
  for (const char* prop : {"Door", "Bed", "Table", "Chair", "Lamp", "Key", "Coin", "Axe", "Hammer", "Plank"})
    EXPECT_TRUE(std::filesystem::is_regular_file(kModels + prop + ".glb")) << prop;
}

// Compares joint positions in model space instead of raw keys, so differences that do not change
// the motion, such as a rotation stored with the opposite sign, do not count as errors.
TEST(ModelFileTest, WrittenClipsReadBackAsTheMotionTheCodeMade) {
  std::vector<genmodels::CharacterModel> characters = genmodels::MakeCharacters();
  genmodels::CharacterModel& murderer = characters.at(1);
  // The description points at the skeleton inside the same object, so the pointer is set once the
  // element is in its final place. Copying or moving the character later would leave the pointer
  // on the old skeleton.
  murderer.desc.skeleton = &murderer.skeleton;
  const std::string file = TempFile("dw_anim_roundtrip.glb");
  std::string error;
  ASSERT_TRUE(genmodels::WriteGlb(murderer.desc, file, &error)) << error;
  auto loaded = AnimatedModel::LoadGltf(file, &error);
  ASSERT_TRUE(loaded) << error;
  ASSERT_EQ(loaded->skeleton.Size(), murderer.skeleton.Size());
  for (const char* name : {"walk", "attack", "death"}) {
    const dw::AnimationClip* read = loaded->FindClip(name);
    ASSERT_NE(read, nullptr) << name;
    const auto made = dw::MakeHumanoidClip(name, murderer.skeleton);
    for (float t : {0.1f, 0.37f, 0.6f, 1.05f}) {
      // Sampling changes the joints that the clip has channels for, so both poses start from their
      // bind pose to give the remaining joints a defined value.
      std::vector<dw::JointPose> a = murderer.skeleton.BindPose(), b = loaded->skeleton.BindPose();
      made->Sample(t, a);
      read->Sample(t, b);
      std::vector<Mat4> ma, mb;
      murderer.skeleton.ModelMatrices(a, ma);
      loaded->skeleton.ModelMatrices(b, mb);
      for (size_t j = 0; j < ma.size(); ++j) {
        const std::string& joint = murderer.skeleton.joints[j].name;
        // Joints are matched by name, so the loaded skeleton may list them in a different order.
        const int k = loaded->skeleton.Find(joint);
        ASSERT_GE(k, 0) << joint;
        const dw::Vec3 pa(ma[j][3]), pb(mb[static_cast<size_t>(k)][3]);
        // The tolerance is a millimetre, with positions in metres.
        EXPECT_LT(glm::length(pa - pb), 1e-3f) << name << " t=" << t << " " << joint;
      }
    }
  }
  std::filesystem::remove(file);
}

// Each character is written twice and compared with itself, then with the content file. A failure
// of the first comparison means the writer's output varies between runs; a failure of the second
// alone means the content differs from what the code now makes.
TEST(ModelFileTest, GeneratorOutputIsDeterministicAndMatchesTheCommittedFiles) {
  auto bytes = [](const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    // A file that cannot be opened reads as empty, so a missing content file shows up as a
    // mismatch.
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  std::vector<genmodels::CharacterModel> characters = genmodels::MakeCharacters();
  for (genmodels::CharacterModel& c : characters) {
    c.desc.skeleton = &c.skeleton;
    const std::string once = TempFile("dw_anim_a.glb"), twice = TempFile("dw_anim_b.glb");
    std::string error;
    ASSERT_TRUE(genmodels::WriteGlb(c.desc, once, &error)) << error;
    ASSERT_TRUE(genmodels::WriteGlb(c.desc, twice, &error)) << error;
    const std::vector<char> first = bytes(once);
    EXPECT_TRUE(first == bytes(twice)) << c.desc.name;  // compared whole: a mismatch must not print megabytes
    EXPECT_TRUE(first == bytes(kModels + c.desc.name + ".glb")) << c.desc.name << ": run genmodels and commit content/Models";
    std::filesystem::remove(once);
    std::filesystem::remove(twice);
  }
}

TEST(ModelFileTest, DamagedFilesGiveAnErrorNamingTheFile) {
  std::ifstream in(kModels + "Humanoid.glb", std::ios::binary);
  std::vector<char> data((std::istreambuf_iterator<char>(in)), {});
  // Makes sure real data was read before half of it is used as the truncated case.
  ASSERT_GT(data.size(), 1000u);
  struct Case {
    const char* what;
    std::string content;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"truncated", std::string(data.begin(), data.begin() + static_cast<long>(data.size() / 2)), "cannot read"},
      {"not a model", "hello", "cannot read"},
      {"no skin", R"({"asset": {"version": "2.0"}, "nodes": [{"name": "a"}], "scenes": [{"nodes": [0]}]})", "has no skin"},
      {"joint out of range", R"({"asset": {"version": "2.0"}, "nodes": [{"name": "a"}], "skins": [{"joints": [5]}]})",
       "does not exist"},
      {"bad inverse bind accessor",
       R"({"asset": {"version": "2.0"}, "nodes": [{"name": "a"}], "skins": [{"joints": [0], "inverseBindMatrices": 3}]})",
       "accessor 3"},
  };
  for (const Case& c : cases) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The truncated copy still begins with the binary marker and gets the .glb ending; the text
    // cases get .gltf.
    const bool binary = c.content.rfind("glTF", 0) == 0;
    const std::string file = TempFile(std::string("dw_anim_bad") + (binary ? ".glb" : ".gltf"));
    // The temporary stream is closed at the end of this statement, so the content is written out
    // before the load below opens the file.
    std::ofstream(file, std::ios::binary) << c.content;
    std::string error;
    EXPECT_EQ(AnimatedModel::LoadGltf(file, &error), nullptr) << c.what;
    EXPECT_NE(error.find(file), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    std::filesystem::remove(file);
  }
}

TEST(ModelFileTest, OneRaisedFlagPlaysItsStateOnTheContentCharacter) {
  dw::RegisterAnimationComponents();
  dw::Resources::SetContentRoot(DW_CONTENT_DIR);
  // Time is shared by all tests in the process, so it is reset before the scene is stepped.
  dw::Time::Reset();
  dw::Scene scene("Flags");
  auto* animator = scene.CreateObject("Player")->AddComponent<dw::Animator>();
  animator->controller = dw::Resources::Load<dw::AnimatorController>("Models/Humanoid");
  animator->model = dw::Resources::Load<AnimatedModel>("Models/Humanoid");
  ASSERT_TRUE(animator->controller && animator->model);
  const std::vector<std::string>& flags = dw::HumanoidClipNames();
  for (const char* raised : {"walk", "jump", "idleWeapon", "death", "attack", "waving", "walkWeapon", "idle"}) {
    // Writes every flag, which also lowers the one from the previous round. If that one stayed up,
    // its state would keep playing, because the flag of the playing state wins over others.
    for (const std::string& f : flags) animator->SetBool(f, f == raised);
    // Has to last longer than the controller's cross-fade, or the transition check below would
    // fail.
    dwtest::StepSeconds(scene, 0.3f);
    EXPECT_EQ(animator->CurrentStateName(), raised);
    EXPECT_FALSE(animator->IsInTransition()) << raised;
  }
}

}  // namespace
