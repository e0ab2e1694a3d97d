#pragma once
// Static hotel props. Origins sit on the floor at the prop's footprint centre, except the door
// (origin at the bottom of the hinge edge, opening along +X) and hand-held tools (origin at the
// grip, head pointing +Y).
#include <vector>

#include "tools/genmodels/glb_writer.h"

namespace genmodels {

std::vector<ModelDesc> MakeProps();

}  // namespace genmodels
