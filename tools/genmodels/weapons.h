#pragma once
// Hand-held guns and ammunition boxes. Guns: origin at the top of the grip, barrel along +Z,
// up +Y; slots "metal", "body", "trim". Boxes: origin on the floor under the box's centre;
// slots "box", "label", "brass", "tip".
#include <vector>

#include "tools/genmodels/glb_writer.h"

namespace genmodels {

std::vector<ModelDesc> MakeWeapons();

}  // namespace genmodels
