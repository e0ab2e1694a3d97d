/*
 * Builds a fixed corridor for rendering: fog and ambient settings first, then materials shared by
 * pointer, the geometry, two lights and a camera. A small helper does the repeated work of
 * creating an object, placing it and giving it one mesh and one material. The result holds raw
 * pointers to a few things created in the scene, so the caller can go on moving them between
 * frames.
 */
#include "tools/renderdemo/demo_scene.h"

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace renderdemo {
namespace {

dw::SceneObject* Box(dw::Scene& scene, const char* name, dw::Vec3 pos, dw::Vec3 scale,
                     std::shared_ptr<const dw::Material> material, const char* mesh = "Primitives/Cube") {
  dw::SceneObject* o = scene.CreateObject(name);
  o->GetTransform().SetPosition(pos);
  o->GetTransform().SetLocalScale(scale);
  auto* r = o->AddComponent<dw::MeshRenderer>();
  r->mesh = dw::Mesh::Primitive(mesh);
  r->materials = {std::move(material)};
  return o;
}

}  // namespace

DemoScene BuildDemoScene(dw::Scene& scene, int props) {
  // Full fog at 28 falls short of the end wall, about 31 from the camera, and the fog colour
  // equals the camera's background colour, so the far end fades into it.
  scene.SetSettings({{"environment",
                      {{"ambientColor", {0.05, 0.05, 0.07}},
                       {"fog", true},
                       {"fogMode", "linear"},
                       {"fogColor", {0.05, 0.06, 0.09}},
                       {"fogStart", 4},
                       {"fogEnd", 28}}}});
  DemoScene out;
  auto floor = dw::Material::Solid({0.55f, 0.5f, 0.45f, 1}, "floor");
  auto wall = dw::Material::Solid({0.45f, 0.4f, 0.5f, 1}, "wall");
  auto red = dw::Material::Solid({0.9f, 0.1f, 0.1f, 1}, "red");
  auto prop = dw::Material::Solid({0.35f, 0.3f, 0.2f, 1}, "prop");
  auto glow = dw::Material::Solid({1.0f, 0.8f, 0.5f, 1}, "lamp");
  std::const_pointer_cast<dw::Material>(glow)->emissive = {1.0f, 0.8f, 0.5f};

  dw::SceneObject* f = scene.CreateObject("Floor");
  auto* fr = f->AddComponent<dw::MeshRenderer>();
  fr->mesh = dw::Mesh::Primitive("Primitives/Plane");
  fr->materials = {floor};
  f->GetTransform().SetPosition({0, 0, 10});
  f->GetTransform().SetLocalScale({0.6f, 1, 4});
  Box(scene, "WallLeft", {-3, 1.5f, 10}, {0.2f, 3, 40}, wall);
  Box(scene, "WallRight", {3, 1.5f, 10}, {0.2f, 3, 40}, wall);
  Box(scene, "WallEnd", {0, 1.5f, 30}, {6, 3, 0.2f}, wall);
  out.redCube = Box(scene, "RedCube", {0.8f, 0.5f, 4}, {1, 1, 1}, red);
  out.redCube->GetTransform().SetEulerAngles({0, 30, 0});
  // Props alternate sides, 1.8 apart, and each third one is a cylinder. For i = 11 that gives z =
  // 26.8, x = 2.2 and a cube. From i = 13 (z = 30.4) the row runs past the end wall at z = 30.
  for (int i = 0; i < props; ++i) {
    const float z = 7.0f + static_cast<float>(i) * 1.8f;
    const float x = (i % 2 == 0) ? -2.2f : 2.2f;
    Box(scene, "Prop", {x, 0.4f, z}, {0.8f, 0.8f, 0.8f}, prop, i % 3 == 0 ? "Primitives/Cylinder" : "Primitives/Cube");
  }

  // The point light is a component of the sphere's own object, so moving the lamp moves its light
  // too.
  out.lamp = Box(scene, "Lamp", {0.8f, 2.4f, 3}, {0.15f, 0.15f, 0.15f}, glow, "Primitives/Sphere");
  auto* point = out.lamp->AddComponent<dw::Light>();
  point->type = dw::LightType::Point;
  point->color = {1.0f, 0.75f, 0.45f, 1};
  point->intensity = 2.2f;
  point->range = 7;

  dw::SceneObject* moon = scene.CreateObject("Moon");
  moon->GetTransform().SetEulerAngles({50, -30, 0});
  auto* dir = moon->AddComponent<dw::Light>();
  dir->type = dw::LightType::Directional;
  dir->color = {0.5f, 0.6f, 0.9f, 1};
  dir->intensity = 0.15f;

  dw::SceneObject* cam = scene.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->GetTransform().SetPosition({0, 1.6f, -1});
  cam->GetTransform().SetEulerAngles({8, 0, 0});
  out.camera = cam->AddComponent<dw::Camera>();
  out.camera->backgroundColor = {0.05f, 0.06f, 0.09f, 1};
  out.camera->fieldOfView = 65;
  return out;
}

}  // namespace renderdemo
