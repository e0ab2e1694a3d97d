// Text placed in the world: its picture, its size in metres and turning to the camera.
#include "engine/ui/world_text.h"
#include "ui_fixture.h"

namespace {

using dw::Vec3;

Vec3 Column(const dw::Mat4& m, int i) { return Vec3(m[i]); }

int InkedPixels(const dw::Image2D& image) {
  int n = 0;
  for (size_t i = 3; i < image.rgba.size(); i += 4) n += image.rgba[i] > 128;
  return n;
}

TEST(WorldTextTest, FacesTheCameraWhenAsked) {
  dwtest::SetUpUi();
  dw::Scene scene("world text");
  dw::SceneObject* o = scene.CreateObject("Label");
  o->GetTransform().SetPosition({0, 1, 5});
  o->GetTransform().SetEulerAngles({0, 90, 0});
  auto* text = o->AddComponent<dw::Text3D>();
  text->text = "Help!";

  struct Case {
    Vec3 camera;
    Vec3 forward;  // expected +Z of the quad: from the camera to the text
  };
  const Case cases[] = {{{0, 1, 0}, {0, 0, 1}}, {{5, 1, 5}, {-1, 0, 0}}, {{0, 1, 10}, {0, 0, -1}}};
  text->faceCamera = true;
  for (const Case& c : cases) {
    dw::Text3D::SetCameraPosition(c.camera);
    const dw::Mat4 m = text->SpriteMatrix();
    const Vec3 z = glm::normalize(Column(m, 2));
    EXPECT_NEAR(glm::dot(z, c.forward), 1.0f, 1e-4f) << c.camera.x << "," << c.camera.z;
    EXPECT_NEAR(Column(m, 1).y, 1.0f, 1e-4f);  // stays upright
    EXPECT_NEAR(glm::distance(Vec3(m[3]), Vec3(0, 1, 5)), 0.0f, 1e-4f);  // centred on the object
  }
  text->faceCamera = false;  // then it keeps the object's own rotation
  EXPECT_NEAR(glm::dot(glm::normalize(Column(text->SpriteMatrix(), 2)), Vec3(1, 0, 0)), 1.0f, 1e-4f);
}

TEST(WorldTextTest, PictureAndSizeFollowTheText) {
  dwtest::SetUpUi();
  dw::Scene scene("world text size");
  auto* text = scene.CreateObject("Label")->AddComponent<dw::TextMesh>();
  text->text = "Coins";
  text->fontSize = 30;
  text->characterSize = 0.1f;
  const auto image = text->SpriteImage();
  ASSERT_TRUE(image);
  EXPECT_GT(InkedPixels(*image), 50);
  const dw::Vec2 size = text->SpriteSize();
  EXPECT_NEAR(size.y, 0.3f * 1.2f, 0.1f);  // one em is 0.1 * 30 / 10 m, a line a little more
  EXPECT_NEAR(size.x / size.y, static_cast<float>(image->width) / static_cast<float>(image->height), 1e-4f);

  text->characterSize = 0.2f;
  EXPECT_NEAR(text->SpriteSize().y, size.y * 2, 1e-4f);
  text->SetText("Coins: 100");
  EXPECT_NE(text->SpriteImage(), image);
  EXPECT_GT(text->SpriteSize().x, size.x * 2);
}

}  // namespace
