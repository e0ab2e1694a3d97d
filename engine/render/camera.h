#pragma once
// A view into the scene. Every active, enabled camera renders each frame, lowest `depth` first;
// one with a targetTexture renders into that picture instead of the screen.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/object/component.h"
#include "engine/reflect/field_codec.h"
#include "engine/render/render_texture.h"

namespace dw {

// What a camera clears before it draws. Data names: "solidColor" (also "skybox": no sky is
// drawn, the background colour is), "depth", "nothing".
enum class ClearFlags : std::uint8_t { SolidColor, Depth, Nothing };

struct Ray {
  Vec3 origin{0, 0, 0};
  Vec3 direction{0, 0, 1};  // unit length
};

class Camera : public Component {
 public:
  // Data fields.
  float fieldOfView = 60;       // vertical, degrees [1..179]
  float nearClipPlane = 0.3f;   // metres [> 0]
  float farClipPlane = 1000;    // metres [> near]
  float depth = 0;              // render order: lower first
  ClearFlags clearFlags = ClearFlags::SolidColor;
  Color backgroundColor{0.02f, 0.02f, 0.03f, 1};
  Vec4 rect{0, 0, 1, 1};        // viewport x, y, width, height as fractions, origin bottom-left
  int cullingMask = -1;         // layer bits drawn; -1 = every layer
  std::shared_ptr<const RenderTexture> targetTexture;  // nullptr: the screen

  // Matrices for a target of `aspect` (width / height). View: world -> camera space (+Z ahead).
  [[nodiscard]] Mat4 ViewMatrix() const;
  [[nodiscard]] Mat4 ProjectionMatrix(float aspect) const;
  // Ray from the camera through a screen point (pixels, origin top-left, y down) of a
  // screen `width` x `height`.
  [[nodiscard]] Ray ScreenPointToRay(Vec2 point, int width, int height) const;
  // World point -> screen pixels (origin top-left, y down); z is the distance ahead in metres
  // (negative behind the camera).
  [[nodiscard]] Vec3 WorldToScreenPoint(const Vec3& world, int width, int height) const;
  [[nodiscard]] bool DrawsLayer(int layer) const {
    return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(cullingMask) >> layer & 1u);
  }

  // The camera tagged "MainCamera" in the active scene, else its first enabled camera; nullptr when none.
  // Only active, enabled cameras count, in creation order. No scene scan: cameras list themselves.
  [[nodiscard]] static Camera* Main();

  ~Camera() override;
  void OnCreate() override;

  // Hooks run by the renderer right after any camera has drawn (its target is still bound, so
  // targetTexture->ReadPixels() sees this frame). Returns an id for RemoveAfterRenderHook.
  using AfterRenderHook = std::function<void(Camera&)>;
  static int AddAfterRenderHook(AfterRenderHook hook);
  static void RemoveAfterRenderHook(int id);
  [[nodiscard]] static size_t AfterRenderHookCount();
  // Renderers call this once per camera drawn.
  static void RunAfterRenderHooks(Camera& camera);
};

// Active, enabled cameras of a scene in render order (depth, then creation order).
[[nodiscard]] std::vector<Camera*> CamerasInRenderOrder(const Scene& scene);

void RegisterCamera();

template <>
struct FieldCodec<ClearFlags> {
  static const char* Label() { return "clear flags"; }
  static std::string Read(const nlohmann::json& j, ClearFlags& out, FieldContext&);
};

}  // namespace dw
