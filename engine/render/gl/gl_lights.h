#pragma once
// Private to the GL renderer: the lights of a frame and the ones picked for each drawn thing.
// A renderer drawn on its own gets a light set (uniform arrays); the members of a batch cell get
// lists of indices into the scene's local lights, which live in a uniform buffer.
#include <epoxy/gl.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/gl/gl_shaders.h"

namespace dw {
class Scene;
class SightZones;
struct BatchCell;
}  // namespace dw

namespace dw::gl {

struct LightData {
  Vec4 pos;    // xyz position or direction to the light; w type (0 directional, 1 point, 2 spot)
  Vec4 color;  // rgb colour * intensity; w range
  Vec4 spot;   // xyz spot direction; w cos(half angle)
};

struct LightSet {
  int count = 0;
  Vec4 pos[kMaxLights], color[kMaxLights], spot[kMaxLights];
};

class FrameLights {
 public:
  bool Init();
  void Release();

  // Enabled lights of the scene; the local ones go to the scene-lights buffer.
  void Gather(Scene& scene);
  // Forgets the previous camera's sets and member lists. `sight` (may be null, set up for the
  // camera) leaves out the lights whose range reaches nothing in sight.
  void BeginCamera(const SightZones* sight = nullptr);

  // Directional lights first, then the nearest local lights that reach the sphere (eight in
  // all); returns the new set's index.
  int PickSet(const Vec4& sphere);
  // The set of directional lights alone (what a batched draw puts in its uniform arrays).
  int DirectionalSet();
  [[nodiscard]] const LightSet& Set(int index) const { return sets_[static_cast<size_t>(index)]; }

  // Local lights of each member of the cell, picked as PickSet would for the member on its own;
  // returns the list's place for BindMembers, or -1 when the scene has more local lights than
  // a batched draw can reach (the members are then drawn on their own).
  int PickMembers(const BatchCell& cell);
  // Whether local lights can be reached by index (the scene has few enough for the buffer).
  [[nodiscard]] bool Listable() const { return batchable_; }
  // The local lights PickSet would choose for the sphere, as indices ending with -1 (one
  // instance's list). Only when Listable().
  void PickList(const Vec4& sphere, std::int8_t* out);
  // Sends this camera's member lists to the GPU; call after the last PickMembers.
  void UploadMembers();
  // Binds one cell's list for the draws that follow.
  void BindMembers(int place) const;

 private:
  int SelectLocal(const Vec4& sphere, int* ids);

  std::vector<LightData> directional_;
  std::vector<LightData> local_;
  std::vector<char> reaches_;  // per local light: its range touches what this camera sees
  std::vector<std::pair<float, int>> candidates_;
  std::vector<LightSet> sets_;
  size_t setCount_ = 0;
  int directionalSet_ = -1;
  std::vector<Vec4> sceneScratch_;
  std::vector<glm::ivec4> members_;  // per cell: two ivec4 per member, aligned for binding
  GLuint sceneBuffer_ = 0;
  GLuint memberBuffer_ = 0;
  int alignVec4_ = 16;  // binding offset alignment, in ivec4
  bool batchable_ = true;
  const SightZones* sight_ = nullptr;
};

}  // namespace dw::gl
