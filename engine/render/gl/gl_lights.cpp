/*
 * Gathers a scene's lights once per frame and picks, for each drawn piece, the ones that reach it.
 * Gather fills the directional and local lists, and BeginCamera then resets the per-camera picks.
 * PickSet and DirectionalSet copy light data into sets, while PickMembers and PickList store
 * indices into the local list. UploadMembers must follow the last PickMembers of the camera and
 * come before the draws that use BindMembers.
 */
#include "engine/render/gl/gl_lights.h"

#include <algorithm>
#include <cmath>

#include "engine/object/scene.h"
#include "engine/render/light.h"
#include "engine/render/sight_zones.h"
#include "engine/render/static_batch.h"

namespace dw::gl {
namespace {

constexpr size_t kMemberBlock = 2 * static_cast<size_t>(kBatchMembers);  // ivec4 the shader's block reads
static_assert(kBatchMembers >= StaticBatches::kMaxMembers, "a full cell must fit one batched draw");

}  // namespace

bool FrameLights::Init() {
  GLint align = 16;
  glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &align);
  // The driver's alignment is in bytes and is kept here in 16-byte vec4 units, rounded up: 256
  // bytes become 16.
  alignVec4_ = std::max(1, (align + 15) / 16);
  glGenBuffers(1, &sceneBuffer_);
  glGenBuffers(1, &memberBuffer_);
  return sceneBuffer_ != 0 && memberBuffer_ != 0;
}

void FrameLights::Release() {
  if (sceneBuffer_) glDeleteBuffers(1, &sceneBuffer_);
  if (memberBuffer_) glDeleteBuffers(1, &memberBuffer_);
  sceneBuffer_ = memberBuffer_ = 0;
}

void FrameLights::Gather(Scene& scene) {
  directional_.clear();
  local_.clear();
  scene.ForEachOfType<Light>([&](Component&, Light& l) {
    if (!l.Enabled() || l.intensity <= 0) return;
    const Transform& t = l.GetTransform();
    const Vec3 c = Vec3(l.color.r, l.color.g, l.color.b) * l.intensity;
    const Vec3 forward = glm::normalize(t.Forward());
    if (l.type == LightType::Directional) {
      // The w of the position tells the kinds apart: 0 directional, 1 point, 2 spot. A directional
      // light stores the direction towards the light there instead of a place.
      directional_.push_back({Vec4(-forward, 0), Vec4(c, 0), Vec4(0)});
    } else {
      // spotAngle is the full cone, so the cosine is taken of half of it: 60 degrees gives cos 30,
      // about 0.87.
      const float cosHalf = std::cos(glm::radians(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f));
      local_.push_back({Vec4(t.Position(), l.type == LightType::Spot ? 2.0f : 1.0f), Vec4(c, std::max(l.range, 0.01f)),
                        Vec4(forward, cosHalf)});
    }
  });
  // Brightest first, so that the cut below drops the dimmest directional lights.
  std::stable_sort(directional_.begin(), directional_.end(), [](const LightData& a, const LightData& b) {
    return a.color.r + a.color.g + a.color.b > b.color.r + b.color.g + b.color.b;
  });
  if (directional_.size() > static_cast<size_t>(Light::kMaxDirectional)) directional_.resize(Light::kMaxDirectional);

  // With more local lights than the shader block holds, nothing is uploaded and PickMembers
  // answers -1 for this frame.
  batchable_ = local_.size() <= static_cast<size_t>(kSceneLights);
  if (!batchable_) return;
  // Three arrays of kSceneLights vec4 (std140: tightly packed); a new store each frame so the
  // driver never waits for last frame's draws.
  std::vector<Vec4>& block = sceneScratch_;
  block.assign(3 * static_cast<size_t>(kSceneLights), Vec4(0));
  for (size_t i = 0; i < local_.size(); ++i) {
    block[i] = local_[i].pos;
    block[kSceneLights + i] = local_[i].color;
    block[2 * kSceneLights + i] = local_[i].spot;
  }
  glBindBuffer(GL_UNIFORM_BUFFER, sceneBuffer_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(block.size() * sizeof(Vec4)), block.data(), GL_STREAM_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, kSceneLightsBinding, sceneBuffer_);
}

// Needs the current Gather result, as reaches_ runs parallel to local_. Without sight zones every
// light counts as reaching. Old sets stay allocated and are overwritten as setCount_ grows again.
void FrameLights::BeginCamera(const SightZones* sight) {
  sight_ = sight;
  reaches_.resize(local_.size());
  for (size_t i = 0; i < local_.size(); ++i)
    reaches_[i] = !sight || sight->MayLightWhatIsSeen(Vec3(local_[i].pos), local_[i].color.w) ? 1 : 0;
  setCount_ = 0;
  directionalSet_ = -1;
  members_.clear();
}

// Writes the indices of the lights touching the sphere to `ids`, which needs room for kMaxLights,
// and returns how many. The gap runs from the light to the sphere's surface and is negative inside
// it: at distance 8 from a sphere of radius 2 the gap is 6, so a light of range 5 is skipped.
int FrameLights::SelectLocal(const Vec4& sphere, int* ids) {
  candidates_.clear();
  for (size_t i = 0; i < local_.size(); ++i) {
    const float gap = glm::distance(Vec3(local_[i].pos), Vec3(sphere)) - sphere.w;
    if (gap >= local_[i].color.w) continue;
    candidates_.emplace_back(gap, static_cast<int>(i));
  }
  // Directional lights take their slots first; local ones share what is left.
  const size_t room = static_cast<size_t>(kMaxLights) - directional_.size();
  if (candidates_.size() > room) {
    // Pairs compare by gap and then by index, so equally near lights are chosen the same way each
    // time.
    std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<long>(room), candidates_.end());
    candidates_.resize(room);
  }
  // Lights out of reach of everything in sight light no pixel of the piece: they are picked as
  // before (so the others stay the same) and then left out of the draw.
  int n = 0;
  for (const auto& [gap, i] : candidates_)
    if (reaches_[static_cast<size_t>(i)]) ids[n++] = i;
  return n;
}

int FrameLights::PickSet(const Vec4& sphere) {
  int ids[kMaxLights];
  const int locals = SelectLocal(sphere, ids);
  if (sets_.size() <= setCount_) sets_.emplace_back();
  LightSet& set = sets_[setCount_];
  int n = 0;
  const auto put = [&](const LightData& d) {
    set.pos[n] = d.pos, set.color[n] = d.color, set.spot[n] = d.spot;
    ++n;
  };
  for (const LightData& d : directional_) put(d);
  for (int k = 0; k < locals; ++k) put(local_[static_cast<size_t>(ids[k])]);
  set.count = n;
  return static_cast<int>(setCount_++);
}

// Directional lights do not depend on the piece, so one set is built on first use and shared for
// the rest of the camera.
int FrameLights::DirectionalSet() {
  if (directionalSet_ >= 0) return directionalSet_;
  if (sets_.size() <= setCount_) sets_.emplace_back();
  LightSet& set = sets_[setCount_];
  set.count = 0;
  for (const LightData& d : directional_) {
    set.pos[set.count] = d.pos, set.color[set.count] = d.color, set.spot[set.count] = d.spot;
    ++set.count;
  }
  return directionalSet_ = static_cast<int>(setCount_++);
}

int FrameLights::PickMembers(const BatchCell& cell) {
  if (!batchable_) return -1;
  const size_t align = static_cast<size_t>(alignVec4_);
  // Each cell's list must start at an offset the driver accepts for a range bind. With 20 entries
  // and an alignment of 16 the next place is 32, and the skipped entries are filled with -1.
  const size_t place = (members_.size() + align - 1) / align * align;
  members_.resize(place + 2 * cell.memberSpheres.size(), glm::ivec4(-1));
  for (size_t m = 0; m < cell.memberSpheres.size(); ++m) {
    // SelectLocal writes only the lights it finds, so the remaining slots must already hold -1.
    int ids[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    SelectLocal(cell.memberSpheres[m], ids);
    members_[place + 2 * m] = glm::ivec4(ids[0], ids[1], ids[2], ids[3]);
    members_[place + 2 * m + 1] = glm::ivec4(ids[4], ids[5], ids[6], ids[7]);
  }
  return static_cast<int>(place);
}

void FrameLights::PickList(const Vec4& sphere, std::int8_t* out) {
  int ids[kMaxLights];
  const int n = SelectLocal(sphere, ids);
  for (int k = 0; k < kMaxLights; ++k) out[k] = static_cast<std::int8_t>(k < n ? ids[k] : -1);
}

void FrameLights::UploadMembers() {
  if (members_.empty()) return;
  // Every bound range covers the whole block the shader declares.
  const size_t last = members_.size();
  // A range bound at the last cell's place may extend past its own entries, so one block of
  // padding is sent too. It is trimmed again afterwards, leaving members_ with only the picked
  // lists.
  members_.resize(last + kMemberBlock, glm::ivec4(-1));
  glBindBuffer(GL_UNIFORM_BUFFER, memberBuffer_);
  glBufferData(GL_UNIFORM_BUFFER, static_cast<GLsizeiptr>(members_.size() * sizeof(glm::ivec4)), members_.data(), GL_STREAM_DRAW);
  members_.resize(last);
}

// `place` must be a result of PickMembers other than -1. It counts ivec4 entries, so place 32
// becomes byte offset 512.
void FrameLights::BindMembers(int place) const {
  glBindBufferRange(GL_UNIFORM_BUFFER, kMemberLightsBinding, memberBuffer_,
                    static_cast<GLintptr>(static_cast<size_t>(place) * sizeof(glm::ivec4)),
                    static_cast<GLsizeiptr>(kMemberBlock * sizeof(glm::ivec4)));
}

}  // namespace dw::gl
