/*
 * Checks how materials, textures, render textures, primitives and fog settings are read, and what
 * is reported when their input is bad. The fixture writes a small content folder, points the
 * resource loader at it and collects logged errors, so a test loads by path and then looks for the
 * file and field in the log. Tests without the fixture parse JSON or image bytes directly and get
 * their messages through an error argument, apart from the one that walks the real content folder.
 * Content root and log sink are shared by the whole process, so whoever sets them has to put them
 * back.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/render/environment.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/register.h"
#include "engine/render/render_texture.h"
#include "engine/render/texture.h"
#include "engine/resources/resources.h"

namespace dw {
namespace {

// A content folder with a texture, materials and a render texture description.
class RenderContent : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() / ("dw-render-content-" + std::to_string(::getpid()));
    // The folders come first because opening a file for writing doesn't create the directories
    // above it.
    std::filesystem::create_directories(root_ / "Textures");
    std::filesystem::create_directories(root_ / "Skins/Players");
    std::filesystem::create_directories(root_ / "Primitives");
    // Four RGBA pixels, row by row from the top: red, green, blue, and white with alpha 128. The
    // last argument of the write call is the row stride, 2 pixels of 4 bytes.
    const std::uint8_t px[2 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
    stbi_write_png((root_ / "Textures/Check.png").c_str(), 2, 2, 4, px, 8);
    Write("Textures/Broken.png", "not a png");
    Write("Skins/Players/0.mat", R"({"color": [1, 0.5, 0.25, 1], "texture": "Textures/Check", "emissive": [0.1, 0, 0]})");
    Write("Skins/Players/0.json", R"({"name": "template, not a material"})");
    Write("Skins/Players/Bad.mat", R"({"color": "red"})");
    Write("Skins/Players/NoTex.mat", R"({"texture": "Textures/Missing"})");
    Write("Skins/Players/BrokenTex.mat", R"({"texture": "Textures/Broken"})");
    Write("Preview.rt", R"({"width": 256, "height": 128})");
    Write("BadPreview.rt", R"({"width": 0, "height": 128})");
    // The primitive files are empty: the path alone picks the mesh.
    Write("Primitives/Cube.prim", "");
    Write("Primitives/Teapot.prim", "");
    RegisterRenderComponents();
    Resources::SetContentRoot(root_.string());
    // Installed last, so errors_ holds only what is logged once the fixture is ready. The sink
    // captures this, so it must be taken out before the fixture is destroyed.
    previous_ = SetLogSink([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::Error) errors_.emplace_back(text);
    });
  }
  void TearDown() override {
    SetLogSink(previous_);
    Resources::SetContentRoot("content");
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ / rel) << text; }
  // Both texts must occur in the same message; a file named in one error and a field in another
  // don't count as a match.
  [[nodiscard]] bool Logged(const std::string& a, const std::string& b) const {
    for (const std::string& e : errors_)
      if (e.find(a) != std::string::npos && e.find(b) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path root_;
  // Error-level messages in the order logged. Nothing clears them during a test, so a size check
  // counts everything since SetUp.
  std::vector<std::string> errors_;
  LogSink previous_;
};

TEST_F(RenderContent, MaterialLoadsBesideATemplateOfTheSamePath) {
  auto m = Resources::Load<Material>("Skins/Players/0");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->color, (Color{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(m->emissive, Vec3(0.1f, 0, 0));
  ASSERT_NE(m->texture, nullptr);
  EXPECT_EQ(m->texture->Width(), 2);
  EXPECT_FALSE(m->texture->Decoded());  // loading reads the header only
  ASSERT_EQ(m->texture->Pixels().size(), 2u * 2u * 4u);
  EXPECT_TRUE(m->texture->Decoded());
  // Byte 5 is the green channel of pixel 1, and byte 15 below is the alpha of pixel 3, the
  // half-transparent white one.
  EXPECT_EQ(m->texture->Pixels()[4 * 1 + 1], 255);  // second pixel green: rows kept top to bottom
  EXPECT_EQ(m->texture->Pixels()[4 * 3 + 3], 128);
  EXPECT_EQ(m->name, "Skins/Players/0");
  EXPECT_FALSE(m->invisible);
}

TEST_F(RenderContent, BadMaterialsAreRefusedNamingFileAndField) {
  struct Case {
    const char* path;
    const char* file;
    const char* field;
  };
  const Case cases[] = {
      {"Skins/Players/Bad", "Bad.mat", "'color'"},
      {"Skins/Players/NoTex", "NoTex.mat", "'texture'"},
      {"Skins/Players/BrokenTex", "BrokenTex.mat", "'texture'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Resources::Load<Material>(c.path), nullptr);
    EXPECT_TRUE(Logged(c.file, c.field));
  }
  // The broken picture is reported under its own name as well, besides the error naming the
  // material that uses it.
  EXPECT_TRUE(Logged("Broken.png", "cannot decode"));
}

// A picture whose header reads but whose data is cut short loads, and fails only when its
// pixels are first asked for: once, naming the file, with a placeholder instead of a crash.
// Reported when it loads (a headless run never decodes), not first on upload.
TEST_F(RenderContent, DamagedPictureIsReportedAtLoadWithAPlaceholder) {
  std::vector<std::uint8_t> noise(32 * 32 * 4);
  // Varied bytes compress badly, so the written file is far longer than the 60 bytes it is cut to.
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<std::uint8_t>(i * 7919u >> 3);
  const std::string full = (root_ / "Textures/Noise.png").string();
  ASSERT_NE(stbi_write_png(full.c_str(), 32, 32, 4, noise.data(), 32 * 4), 0);
  // The signature takes 8 bytes and the IHDR chunk 25, which leaves 27 bytes of what follows.
  std::filesystem::resize_file(full, 60);  // signature + IHDR survive, the pixel data does not
  Write("Skins/Players/Damaged.mat", R"({"texture": "Textures/Noise"})");

  auto m = Resources::Load<Material>("Skins/Players/Damaged");
  ASSERT_NE(m, nullptr);
  ASSERT_NE(m->texture, nullptr);
  // Checked before Pixels() is called, which shows that the error came from the load itself.
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_TRUE(Logged("Noise.png", "damaged image data"));
  // The header said 32 x 32, but the size reported is that of the placeholder, a single opaque
  // magenta pixel, so size and pixel data agree.
  EXPECT_EQ(m->texture->Width(), 1);
  EXPECT_EQ(m->texture->Height(), 1);
  EXPECT_EQ(m->texture->Pixels(), (std::vector<std::uint8_t>{255, 0, 255, 255}));
  EXPECT_EQ(errors_.size(), 1u);  // said once
}

TEST_F(RenderContent, PicturesThatAreNotUsableAreRefusedAtLoad) {
  // PNG signature and an IHDR chunk claiming 100000 x 20 pixels; stb reads the header only.
  const std::uint8_t huge[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                               0, 1, 0x86, 0xa0, 0, 0, 0, 20, 8, 6, 0, 0, 0, 0, 0, 0, 0};
  // PNG stores numbers with the high byte first, so 0, 1, 0x86, 0xa0 is 0x186a0, or 100000. The
  // length is passed explicitly because the data contains zero bytes.
  std::ofstream((root_ / "Textures/Huge.png"), std::ios::binary).write(reinterpret_cast<const char*>(huge), sizeof huge);
  const std::pair<const char*, const char*> cases[] = {
      {"Textures/Broken", "cannot decode image"},
      {"Textures/Huge", "100000 x 20 pixels"},
  };
  for (const auto& [path, expect] : cases) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Resources::Load<Texture>(path), nullptr);
    EXPECT_TRUE(Logged(std::string(path) + ".png", expect));
  }
}

// Loads no longer decode pictures, so a damaged one shipped in content/ would only show at its
// first draw: decode every texture a material names here instead.
TEST(ContentTextures, EveryMaterialsPictureDecodes) {
  RegisterRenderComponents();
  Resources::SetContentRoot(DW_CONTENT_DIR);
  std::vector<std::string> errors;
  LogSink previous = SetLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  int textured = 0;
  const std::filesystem::path root(DW_CONTENT_DIR);
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (e.path().extension() != ".mat") continue;
    // Resource paths are relative to the root, without extension and with forward slashes:
    // Skins/Players/0.mat is loaded as Skins/Players/0.
    const std::string path = std::filesystem::relative(e.path(), root).replace_extension().generic_string();
    auto m = Resources::Load<Material>(path);
    ASSERT_NE(m, nullptr) << path;
    if (!m->texture) continue;
    ++textured;
    // Pixels() forces the decoding. The cast comes first so that the whole product is computed as
    // size_t.
    EXPECT_EQ(m->texture->Pixels().size(), static_cast<size_t>(m->texture->Width()) * m->texture->Height() * 4) << path;
    // The placeholder would pass the size check above, since 1 x 1 x 4 matches its four bytes, so
    // it has to be ruled out separately.
    EXPECT_GT(m->texture->Width(), 1) << path;  // 1 x 1 is the placeholder
  }
  SetLogSink(previous);
  Resources::SetContentRoot("content");
  // Without this the test would pass on a folder in which no material names a texture.
  EXPECT_GT(textured, 0);
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST(TextureMemory, EmbeddedImageIsCopiedAndDecodedOnFirstUse) {
  std::vector<std::uint8_t> png;
  const std::uint8_t px[4] = {10, 20, 30, 40};
  // stb takes a plain function pointer, so the lambda can't capture and gets the vector through
  // ctx. It appends, because the data may arrive in several pieces.
  stbi_write_png_to_func(
      [](void* ctx, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(ctx);
        out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
      },
      &png, 1, 1, 4, px, 4);
  std::string error;
  auto t = Texture::Decode(png.data(), png.size(), "model.glb image 0", &error);
  ASSERT_NE(t, nullptr) << error;
  // Overwriting the bytes before the first decode shows that the texture keeps its own copy. The
  // same buffer, now all zeros, then serves as the undecodable input below.
  std::fill(png.begin(), png.end(), 0);  // the caller's buffer may go away
  EXPECT_FALSE(t->Decoded());
  EXPECT_EQ(t->Pixels(), (std::vector<std::uint8_t>{10, 20, 30, 40}));

  EXPECT_EQ(Texture::Decode(png.data(), png.size(), "zeros", &error), nullptr);
  EXPECT_NE(error.find("zeros: cannot decode image"), std::string::npos) << error;
}

TEST(MaterialJson, FieldsAndErrors) {
  std::string error;
  auto m = Material::FromJson(nlohmann::json::parse(R"({"invisible": true, "transparent": true, "tint": "#80808080"})"),
                              "a.mat", &error);
  ASSERT_NE(m, nullptr) << error;
  EXPECT_TRUE(m->invisible);
  EXPECT_TRUE(m->transparent);
  // Hex 80 is 128, so the tint's alpha is 128 / 255, about 0.502, and no colour is given that
  // could change it.
  EXPECT_NEAR(m->Albedo().a, 128 / 255.0f, 1e-6f);

  // Refused in turn: a misspelt key, a vector with two components instead of three, a number where
  // a boolean belongs, and an array at the top level.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"colour": [1, 1, 1]})", "unknown field 'colour'"},
      {R"({"emissive": [1, 1]})", "field 'emissive'"},
      {R"({"transparent": 1})", "field 'transparent'"},
      {R"([1, 2])", "expected an object"},
  };
  for (const auto& [text, expect] : bad) {
    SCOPED_TRACE(text);
    // The string is shared by the cases, and an old message naming b.mat would satisfy the first
    // check.
    error.clear();
    EXPECT_EQ(Material::FromJson(nlohmann::json::parse(text), "b.mat", &error), nullptr);
    EXPECT_NE(error.find("b.mat"), std::string::npos) << error;
    EXPECT_NE(error.find(expect), std::string::npos) << error;
  }
}

TEST_F(RenderContent, RenderTexturesAndPrimitivesThroughResources) {
  auto rt = Resources::Load<RenderTexture>("Preview");
  ASSERT_NE(rt, nullptr);
  EXPECT_EQ(rt->Width(), 256);
  EXPECT_EQ(rt->Height(), 128);
  // A size of 0 in a file is refused, whereas the constructor brings sizes into range:
  // RenderTexture(0, 99999) becomes 1 wide and kMaxSize high.
  EXPECT_EQ(Resources::Load<RenderTexture>("BadPreview"), nullptr);
  EXPECT_TRUE(Logged("BadPreview.rt", "'width'"));

  EXPECT_EQ(Resources::Load<Mesh>("Primitives/Cube"), Mesh::Primitive("Primitives/Cube"));
  // The file exists, so the lookup gets as far as the name, which matches no built-in mesh.
  EXPECT_EQ(Resources::Load<Mesh>("Primitives/Teapot"), nullptr);
  EXPECT_TRUE(Logged("Teapot.prim", "no built-in primitive"));
}

TEST(RenderTextureReadBack, WithoutGpuContentsIsBlackAndSized) {
  RenderTexture rt(3, 2);
  auto image = rt.ReadPixels();
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  // 3 x 2 pixels of 4 bytes. Black here means opaque black: colour 0, alpha 255.
  ASSERT_EQ(image->rgba.size(), 24u);
  EXPECT_EQ(image->rgba[0], 0);
  EXPECT_EQ(image->rgba[3], 255);
  EXPECT_EQ(RenderTexture(0, 99999).Width(), 1);
  EXPECT_EQ(RenderTexture(0, 99999).Height(), RenderTexture::kMaxSize);
}

TEST(Environment, ReadsSettingsAndKeepsDefaultsForBadValues) {
  std::vector<std::string> errors;
  auto s = EnvironmentSettings::FromJson(
      nlohmann::json::parse(R"({"ambientColor": [0.1, 0.2, 0.3], "fog": true, "fogMode": "linear", "fogStart": 2,
                                "fogEnd": 12, "fogDensity": -1, "fogColor": 7})"),
      &errors);
  // Three components are enough for a colour; alpha is filled in as 1.
  EXPECT_EQ(s.ambientColor, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_TRUE(s.fog);
  EXPECT_EQ(s.fogMode, FogMode::Linear);
  // A bad value costs only its own field: the negative density and the numeric colour fall back to
  // their defaults, while the good fields beside them are kept.
  EXPECT_EQ(s.fogDensity, EnvironmentSettings{}.fogDensity);
  EXPECT_EQ(s.fogColor, EnvironmentSettings{}.fogColor);
  ASSERT_EQ(errors.size(), 2u);
  // fogColor is reported first although the text gives fogDensity first; nlohmann::json keeps
  // object keys sorted, not in the order written.
  EXPECT_NE(errors[0].find("environment.fogColor"), std::string::npos);
  EXPECT_NE(errors[1].find("environment.fogDensity"), std::string::npos);

  errors.clear();
  EnvironmentSettings::FromJson(nlohmann::json::parse(R"({"fogMode": "thick"})"), &errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("thick"), std::string::npos);
}

TEST(Environment, FogAmountByMode) {
  EnvironmentSettings s;
  s.fog = true;
  s.fogMode = FogMode::Linear;
  s.fogStart = 2;
  s.fogEnd = 12;
  EXPECT_FLOAT_EQ(s.FogAmount(1), 0);
  // Linear fog grows from start to end: (7 - 2) / (12 - 2) = 0.5. Distances outside that range are
  // held at 0 and 1.
  EXPECT_FLOAT_EQ(s.FogAmount(7), 0.5f);
  EXPECT_FLOAT_EQ(s.FogAmount(50), 1);
  s.fogMode = FogMode::Exponential;
  s.fogDensity = 0.1f;
  EXPECT_NEAR(s.FogAmount(10), 1 - std::exp(-1.0f), 1e-6f);
  s.fogMode = FogMode::ExponentialSquared;
  // Density times distance is 0.1 x 10 = 1, and 1 squared is still 1, so both modes agree here. At
  // distance 5 the exponents are 0.5 and 0.25, giving about 0.39 and 0.22.
  EXPECT_NEAR(s.FogAmount(10), 1 - std::exp(-1.0f), 1e-6f);
  EXPECT_LT(s.FogAmount(5), 1 - std::exp(-0.5f));  // squared: clearer up close
  s.fog = false;
  // The switch overrides mode and density, which are still set from above.
  EXPECT_EQ(s.FogAmount(100), 0);
}

}  // namespace
}  // namespace dw
