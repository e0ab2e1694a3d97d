/*
 * Works out a camera's matrices and converts between screen pixels and world space, and keeps two
 * process-wide collections: the created cameras and the after-render hooks. OnCreate enters a
 * camera in the first and the destructor takes it out; Main and CamerasInRenderOrder read it
 * through the same Counts filter, so both agree on which cameras are live. The renderer draws in
 * that order and then passes each drawn camera to RunAfterRenderHooks.
 */
#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <map>

#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "engine/object/transform.h"
#include "engine/reflect/registry.h"

namespace dw {
namespace {

struct HookTable {
  std::map<int, Camera::AfterRenderHook> hooks;
  int next = 1;
};

HookTable& Hooks() {
  static HookTable t;
  return t;
}

// Every created camera of every scene, in creation order. Never freed: a camera may outlive
// static destruction.
std::vector<Camera*>& AllCameras() {
  static auto* cameras = new std::vector<Camera*>();
  return *cameras;
}

// Cameras of all scenes share one list, so the scene is compared by address before the enabled and
// active state is looked at.
bool Counts(const Camera& c, const Scene& scene) {
  return &c.GetScene() == &scene && c.Enabled() && !c.Destroying() && c.Object().ActiveInHierarchy();
}

}  // namespace

// An empty result means success; on an error the text is returned and `out` keeps its old value.
std::string FieldCodec<ClearFlags>::Read(const nlohmann::json& j, ClearFlags& out, FieldContext&) {
  if (!j.is_string()) return codec_detail::Expected("\"solidColor\", \"skybox\", \"depth\" or \"nothing\"", j);
  const std::string s = j.get<std::string>();
  if (s == "solidColor" || s == "skybox") out = ClearFlags::SolidColor;
  else if (s == "depth") out = ClearFlags::Depth;
  else if (s == "nothing") out = ClearFlags::Nothing;
  else return "unknown clear flags \"" + s + "\" (solidColor, skybox, depth, nothing)";
  return {};
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // Scale of the camera's object must not squash the view.
  const Mat4 world = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
  return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
  const float fov = glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f));
  const float n = std::max(nearClipPlane, 1e-4f);
  // Far is kept just beyond near, since equal planes would make the projection divide by zero.
  const float f = std::max(farClipPlane, n * 1.001f);
  return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), n, f);
}

// Unprojects the pixel at the near and far planes and joins the two points, so the origin lies on
// the near plane and not at the camera. In an 800 x 600 view, pixel (400, 300) becomes ndc (0, 0),
// straight ahead, and (0, 0) becomes (-1, 1), the top-left corner.
Ray Camera::ScreenPointToRay(Vec2 point, int width, int height) const {
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  const Vec2 ndc{point.x / w * 2 - 1, 1 - point.y / h * 2};
  const Mat4 inv = glm::inverse(ProjectionMatrix(w / h) * ViewMatrix());
  Vec4 nearP = inv * Vec4(ndc, -1, 1);
  Vec4 farP = inv * Vec4(ndc, 1, 1);
  nearP /= nearP.w;
  farP /= farP.w;
  return {Vec3(nearP), glm::normalize(Vec3(farP - nearP))};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int width, int height) const {
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  const Vec4 view = ViewMatrix() * Vec4(world, 1);
  Vec4 clip = ProjectionMatrix(w / h) * view;
  if (std::abs(clip.w) < 1e-6f) clip.w = 1e-6f;
  const Vec3 ndc = Vec3(clip) / clip.w;
  return {(ndc.x + 1) * 0.5f * w, (1 - ndc.y) * 0.5f * h, view.z};
}

Camera::~Camera() { std::erase(AllCameras(), this); }

void Camera::OnCreate() { AllCameras().push_back(this); }

Camera* Camera::Main() {
  const Scene* scene = Scene::Active();
  if (!scene) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : AllCameras()) {
    if (!Counts(*c, *scene)) continue;
    if (c->Object().CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

int Camera::AddAfterRenderHook(AfterRenderHook hook) {
  const int id = Hooks().next++;
  Hooks().hooks[id] = std::move(hook);
  return id;
}

void Camera::RemoveAfterRenderHook(int id) { Hooks().hooks.erase(id); }

size_t Camera::AfterRenderHookCount() { return Hooks().hooks.size(); }

void Camera::RunAfterRenderHooks(Camera& camera) {
  // A hook may remove itself (or others): walk a copy of the ids.
  std::vector<int> ids;
  for (auto& [id, hook] : Hooks().hooks) ids.push_back(id);
  for (int id : ids) {
    auto it = Hooks().hooks.find(id);
    // An earlier hook in this pass may have removed this one. Hooks added during the pass are not
    // in the copied ids and wait for the next camera.
    if (it == Hooks().hooks.end()) continue;
    // The copy keeps the callable alive if it erases its own map entry while running.
    AfterRenderHook hook = it->second;
    hook(camera);
  }
}

std::vector<Camera*> CamerasInRenderOrder(const Scene& scene) {
  std::vector<Camera*> cameras;
  for (Camera* c : AllCameras())
    if (Counts(*c, scene)) cameras.push_back(c);
  // Stability keeps creation order among equal depths: depths 1, 0, 1 give the second camera, then
  // the first, then the third.
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return cameras;
}

void RegisterCamera() {
  ComponentRegistry::Get()
      .Register<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("rect", &Camera::rect)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("targetTexture", &Camera::targetTexture);
}

}  // namespace dw
