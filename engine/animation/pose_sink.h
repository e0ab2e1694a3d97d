#pragma once
// What the animator hands its pose to: whatever draws the skinned mesh. The animator finds every
// PoseSink among the components of its object and its children (a component that also derives
// from PoseSink) and calls it once per evaluated frame.
#include <vector>

#include "engine/core/math.h"

namespace dw {

class PoseSink {
 public:
  virtual ~PoseSink() = default;
  // palette[i] = inverse(meshMatrix) * jointModel[i] * inverseBind[i], in the file's joint
  // order: it maps a bind-pose vertex into the animator object's local space. Identity at rest.
  // The reference is valid only during the call.
  virtual void SetBonePalette(const std::vector<Mat4>& palette) = 0;
};

}  // namespace dw
