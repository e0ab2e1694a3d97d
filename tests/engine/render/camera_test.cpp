/*
 * Checks the camera and the reflected fields of the render components without drawing a picture.
 * The camera tests build small scenes in memory and compare screen points, rays, render order and
 * the choice of main camera with values worked out by hand. Camera::Main() answers for the active
 * scene, which is global state, so the tests that use it set a scene active first and clear it at
 * the end. The last test goes through the component registry instead, writing JSON values into
 * fields by name and reading the typed members back.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/object/scene.h"
#include "engine/reflect/registry.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/register.h"
#include "engine/render/renderer.h"

namespace dw {
namespace {

// Knows no object ids and loads no resources, so only fields holding plain values, such as names
// and numbers, can be set through it.
class NoContext final : public FieldContext {
 public:
  bool CheckOnly() const override { return false; }
  bool HasObjectId(const std::string&) const override { return false; }
  SceneObject* ResolveObject(const std::string&) override { return nullptr; }
  std::shared_ptr<const void> LoadResource(std::type_index, const std::string&) override { return nullptr; }
};

TEST(Camera, ProjectionFollowsTheEngineAxes) {
  Scene scene("s");
  Camera* cam = scene.CreateObject("cam")->AddComponent<Camera>();
  // At height 1 the camera looks along y = 1, so (0, 1, 5) falls on the centre of the 200 x 100
  // screen, pixel (100, 50), at depth 5.
  cam->GetTransform().SetPosition({0, 1, 0});
  // +X is right and +Y up on screen; y of screen points grows downwards.
  const Vec3 right = cam->WorldToScreenPoint({1, 1, 5}, 200, 100);
  const Vec3 up = cam->WorldToScreenPoint({0, 2, 5}, 200, 100);
  const Vec3 centre = cam->WorldToScreenPoint({0, 1, 5}, 200, 100);
  EXPECT_NEAR(centre.x, 100, 1e-3f);
  EXPECT_NEAR(centre.y, 50, 1e-3f);
  EXPECT_NEAR(centre.z, 5, 1e-4f);
  EXPECT_GT(right.x, 100);
  EXPECT_LT(up.y, 50);
  // The sign of z is what tells a point behind the camera from one in front.
  EXPECT_LT(cam->WorldToScreenPoint({0, 1, -5}, 200, 100).z, 0);

  // A positive yaw turns the view from +Z towards +X.
  cam->GetTransform().SetEulerAngles({0, 90, 0});
  const Ray ray = cam->ScreenPointToRay({100, 50}, 200, 100);
  EXPECT_NEAR(ray.direction.x, 1, 1e-4f);
  EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
  // Round trip through an off-centre pixel.
  const Ray corner = cam->ScreenPointToRay({20, 80}, 200, 100);
  // The distance 7 is arbitrary: every point in front along one pixel's ray projects back to that
  // pixel.
  const Vec3 back = cam->WorldToScreenPoint(corner.origin + corner.direction * 7.0f, 200, 100);
  EXPECT_NEAR(back.x, 20, 1e-2f);
  EXPECT_NEAR(back.y, 80, 1e-2f);
}

TEST(Camera, RenderOrderMainCameraAndHooks) {
  Scene scene("s");
  Scene::SetActive(&scene);
  auto make = [&](const char* name, float depth) {
    Camera* c = scene.CreateObject(name)->AddComponent<Camera>();
    c->depth = depth;
    return c;
  };
  Camera* late = make("late", 5);
  Camera* early = make("early", -1);
  Camera* off = make("off", 0);
  // Depths 0 and 1 lie between early and late, so a disabled camera or one on an inactive object
  // would show up in the middle of the order if it were counted.
  off->SetEnabled(false);
  Camera* hidden = make("hidden", 1);
  hidden->Object().SetActive(false);
  EXPECT_EQ(CamerasInRenderOrder(scene), (std::vector<Camera*>{early, late}));
  // late has the higher depth and draws last, yet it wins because it was created first: depth
  // plays no part in this choice.
  EXPECT_EQ(Camera::Main(), late);  // first enabled camera when none is tagged
  early->Object().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), early);

  // The null renderer still runs after-render hooks, camera by camera; a hook may remove itself.
  std::vector<std::string> seen;
  // Declared before the hook because the lambda captures it by reference and reads the id only
  // when it runs, after the assignment.
  int selfId = 0;
  selfId = Camera::AddAfterRenderHook([&](Camera& c) {
    seen.push_back("once:" + c.Object().Name());
    Camera::RemoveAfterRenderHook(selfId);
  });
  const int keep = Camera::AddAfterRenderHook([&](Camera& c) { seen.push_back(c.Object().Name()); });
  auto null = CreateNullRenderer();
  null->RenderFrame(scene, DrawList2D{}, 64, 64);
  // Removing the first hook while the hooks run must not skip the second: early gets both, late
  // only the one that stayed.
  EXPECT_EQ(seen, (std::vector<std::string>{"once:early", "early", "late"}));
  EXPECT_EQ(null->Stats().cameras, 2);
  EXPECT_FALSE(null->SavePng("/tmp/render-null.png"));
  // The hook refers to locals of this test, so it must be gone before they are.
  Camera::RemoveAfterRenderHook(keep);
  Scene::SetActive(nullptr);
}

// Main() keeps its own list of cameras: it must follow every way a camera starts or stops counting.
TEST(Camera, MainFollowsCamerasAsTheyComeAndGo) {
  Scene other("other");
  Camera* elsewhere = other.CreateObject("elsewhere")->AddComponent<Camera>();
  elsewhere->Object().SetTag("MainCamera");
  // Held by pointer so that the scene can be destroyed halfway through the test.
  auto scene = std::make_unique<Scene>("s");
  Scene::SetActive(scene.get());
  EXPECT_EQ(Camera::Main(), nullptr) << "a tagged camera of another scene does not count";

  Camera* first = scene->CreateObject("first")->AddComponent<Camera>();
  Camera* second = scene->CreateObject("second")->AddComponent<Camera>();
  Camera* tagged = scene->CreateObject("tagged")->AddComponent<Camera>();
  tagged->Object().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(), tagged);

  struct Step {
    const char* what;
    std::function<void()> change;
    const char* main;  // name of the main camera after the change, "-" for none
  };
  // The steps build on each other: each starts from the state the one before left, so their order
  // matters.
  const Step steps[] = {
      {"tagged one disabled", [&] { tagged->SetEnabled(false); }, "first"},
      {"first deactivated", [&] { first->Object().SetActive(false); }, "second"},
      {"tagged one enabled again", [&] { tagged->SetEnabled(true); }, "tagged"},
      {"tagged one's parent deactivated",
       [&] {
         // The camera and its own object stay enabled here; only the inactive parent takes it out.
         // first is still inactive, so second is next.
         SceneObject* holder = scene->CreateObject("holder");
         tagged->GetTransform().SetParent(&holder->GetTransform());
         holder->SetActive(false);
       },
       "second"},
      {"second going: counts until the end of the frame", [&] { scene->Destroy(&second->Object()); }, "second"},
      {"second gone", [&] { scene->FlushDestroyed(); }, "-"},
      {"first active again", [&] { first->Object().SetActive(true); }, "first"},
      {"a new camera tagged later", [&] { scene->CreateObject("late")->AddComponent<Camera>()->Object().SetTag("MainCamera"); },
       "late"},
  };
  for (const Step& s : steps) {
    s.change();
    const Camera* main = Camera::Main();
    EXPECT_EQ(main ? main->Object().Name() : std::string("-"), s.main) << s.what;
  }
  // first and late remain: second is destroyed and tagged still sits under the inactive holder.
  EXPECT_EQ(CamerasInRenderOrder(*scene).size(), 2u);

  scene.reset();  // every camera of the scene goes with it
  Scene::SetActive(&other);
  EXPECT_EQ(Camera::Main(), elsewhere);
  Scene::SetActive(nullptr);
}

TEST(RenderComponents, FieldsFromData) {
  RegisterRenderComponents();
  NoContext ctx;
  auto cam = ComponentRegistry::Get().Make("Camera");
  ASSERT_NE(cam, nullptr);
  const TypeInfo* camType = ComponentRegistry::Get().Find("Camera");
  // set returns an error text, empty when the value was accepted.
  EXPECT_EQ(camType->FindField("clearFlags")->set(*cam, "depth", ctx), "");
  EXPECT_EQ(static_cast<Camera&>(*cam).clearFlags, ClearFlags::Depth);
  // "skybox" is accepted but gives a solid colour, while the unknown "sky" below is refused with a
  // message.
  EXPECT_EQ(camType->FindField("clearFlags")->set(*cam, "skybox", ctx), "");
  EXPECT_EQ(static_cast<Camera&>(*cam).clearFlags, ClearFlags::SolidColor);
  EXPECT_NE(camType->FindField("clearFlags")->set(*cam, "sky", ctx).find("unknown clear flags"), std::string::npos);
  EXPECT_EQ(camType->FindField("fieldOfView")->set(*cam, 75, ctx), "");
  EXPECT_EQ(static_cast<Camera&>(*cam).fieldOfView, 75);

  auto light = ComponentRegistry::Get().Make("Light");
  const TypeInfo* lightType = ComponentRegistry::Get().Find("Light");
  EXPECT_EQ(lightType->FindField("lightType")->set(*light, "spot", ctx), "");
  EXPECT_EQ(static_cast<Light&>(*light).type, LightType::Spot);
  // The light type is given by name; the number 2 is refused.
  EXPECT_NE(lightType->FindField("lightType")->set(*light, 2, ctx), "");
  for (const char* name : {"MeshRenderer", "SkinnedMeshRenderer"}) {
    SCOPED_TRACE(name);
    const TypeInfo* t = ComponentRegistry::Get().Find(name);
    ASSERT_NE(t, nullptr);
    EXPECT_NE(t->FindField("mesh"), nullptr);
    EXPECT_NE(t->FindField("materials"), nullptr);
  }
}

}  // namespace
}  // namespace dw
