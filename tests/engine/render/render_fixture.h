#pragma once
// Offscreen GL rendering for tests: one context and renderer for the whole suite, skipped when
// no GL context can be made. Pictures of interest are written to /tmp/render-<name>.png.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/object/scene.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/renderer.h"

namespace dwtest {

struct Rgb {
  int r = 0, g = 0, b = 0;
  [[nodiscard]] int Sum() const { return r + g + b; }
  [[nodiscard]] bool Near(Rgb o, int tolerance) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
  }
  [[nodiscard]] bool Reddish() const { return r > 60 && r > 2 * g && r > 2 * b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

inline Rgb ToRgb(dw::Color c) {
  return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f)};
}

inline Rgb At(const dw::Image2D& image, int x, int y) {
  x = std::clamp(x, 0, image.width - 1);
  y = std::clamp(y, 0, image.height - 1);
  const auto* p = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
  return {p[0], p[1], p[2]};
}
inline Rgb At(const dw::Image2D& image, dw::Vec3 screen) {
  return At(image, static_cast<int>(screen.x), static_cast<int>(screen.y));
}

struct Diff {
  int largest = 0;
  int pixels = 0;  // pixels whose largest channel difference is above 2
};

inline Diff Compare(const dw::Image2D& a, const dw::Image2D& b) {
  Diff d;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const Rgb p = At(a, x, y), q = At(b, x, y);
      const int worst = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
      d.largest = std::max(d.largest, worst);
      if (worst > 2) ++d.pixels;
    }
  return d;
}

// A material that shows its colour whatever the lighting: easy to recognise in pixels.
inline std::shared_ptr<dw::Material> Emissive(dw::Color c) {
  auto m = dw::Material::Solid({0, 0, 0, c.a});
  m->emissive = {c.r, c.g, c.b};
  m->specular = 0;
  return m;
}

inline dw::Camera* AddCamera(dw::Scene& scene, dw::Vec3 position, dw::Vec3 euler = {0, 0, 0}, dw::Color background = {0, 0, 0, 1}) {
  dw::SceneObject* o = scene.CreateObject("Camera");
  o->GetTransform().SetPosition(position);
  o->GetTransform().SetEulerAngles(euler);
  auto* c = o->AddComponent<dw::Camera>();
  c->backgroundColor = background;
  return c;
}

inline dw::MeshRenderer* AddBox(dw::Scene& scene, dw::Vec3 position, dw::Vec3 scale, dw::Color color,
                                const char* mesh = "Primitives/Cube") {
  dw::SceneObject* o = scene.CreateObject("Box");
  o->GetTransform().SetPosition(position);
  o->GetTransform().SetLocalScale(scale);
  auto* r = o->AddComponent<dw::MeshRenderer>();
  r->mesh = dw::Mesh::Primitive(mesh);
  r->materials = {Emissive(color)};
  return r;
}

// Night lighting shared by the merged and instanced pictures: dim ambient, dense fog, and a
// torch (a spot) looking down ahead of the camera.
inline void NightFogAndTorch(dw::Scene& scene) {
  scene.SetSettings({{"environment",
                      {{"ambientColor", {0.03, 0.03, 0.04}},
                       {"fog", true},
                       {"fogMode", "exponentialSquared"},
                       {"fogDensity", 0.05},
                       {"fogColor", {0.02, 0.02, 0.03}}}}});
  dw::SceneObject* torch = scene.CreateObject("Torch");
  torch->GetTransform().SetPosition({0, 2, 1});
  torch->GetTransform().SetEulerAngles({20, 0, 0});
  auto* spot = torch->AddComponent<dw::Light>();
  spot->type = dw::LightType::Spot;
  spot->spotAngle = 40;
  spot->range = 12;
  spot->intensity = 1.5f;
}

// A dim warm point lamp.
inline dw::Light* AddLamp(dw::Scene& scene, dw::Vec3 at, float range) {
  dw::SceneObject* lamp = scene.CreateObject("Lamp");
  lamp->GetTransform().SetPosition(at);
  auto* l = lamp->AddComponent<dw::Light>();
  l->color = {1, 0.8f, 0.6f, 1};
  l->intensity = 0.5f;
  l->range = range;
  return l;
}

class GlRenderTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 160;
  static constexpr int kHeight = 120;

  static void SetUpTestSuite() {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler driverSetup;  // Mesa keeps a one-time allocation for the process
#endif
    context_ = dw::OffscreenContext::Create(kWidth, kHeight, &why_);
    if (context_) renderer_ = dw::CreateGlRenderer();
    if (context_ && !renderer_) why_ = "GL renderer could not start";
    if (renderer_) {  // first triangles start the driver's shader compiler: keep that inside the disabler
      dw::Scene warmUp("warm-up");
      AddCamera(warmUp, {0, 0, -3});
      AddBox(warmUp, {0, 0, 0}, {1, 1, 1}, {1, 1, 1, 1});
      renderer_->RenderFrame(warmUp, {}, kWidth, kHeight);
    }
  }
  static void TearDownTestSuite() {
    if (context_) context_->MakeCurrent();
    renderer_.reset();
    context_.reset();
  }
  void SetUp() override {
    if (!renderer_) {
      GTEST_SKIP() << "no GL context: " << why_;
    }
    context_->MakeCurrent();
  }

  // Renders one frame and reads it back; `png` names /tmp/render-<png>.png.
  dw::Image2D Render(dw::Scene& scene, const dw::DrawList2D& ui = {}, const char* png = nullptr) {
    renderer_->RenderFrame(scene, ui, kWidth, kHeight);
    dw::Image2D frame;
    EXPECT_TRUE(renderer_->ReadFrame(frame));
    if (png) {
      EXPECT_TRUE(renderer_->SavePng(std::string("/tmp/render-") + png + ".png"));
    }
    return frame;
  }

  static inline std::unique_ptr<dw::OffscreenContext> context_;
  static inline std::unique_ptr<dw::Renderer> renderer_;
  static inline std::string why_;
};

}  // namespace dwtest
