#pragma once
// Field-less markers placed by level designers; code finds them by type and reads their
// object's position.
#include "engine/object/component.h"

namespace duskwell {

class ClassPoints0 : public dw::Component {};  // patrol points, run points
class ClassPoints1 : public dw::Component {};  // save points, coin points
class ClassPoints2 : public dw::Component {};  // read by no code
class PointCoins : public dw::Component {};    // read by no code

}  // namespace duskwell
