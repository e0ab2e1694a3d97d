#pragma once
// Placeable props under Levels/Hotel/Props/. Each is modelled with its front towards -Z and its
// pivot on the floor (the Door's at its hinge).
#include <string>

#include "tools/genhotel/level.h"

namespace genhotel {

inline constexpr const char* kPropsFolder = "Levels/Hotel/Props/";

// Door: root at the hinge, the opening spans local +X by `width`; the child "Leaf" (pivot on
// the hinge line) is what swings, the "Frame" stays, and the trigger "Sensor" covers the opening.
void DoorProp(LevelBuilder& b, Obj* root, float width, float height);
// Brass number plate facing -Z with its back on the wall (the pivot); the child "Number"
// shows the number (material Materials/Hotel/Numbers/<n>).
void RoomSignProp(LevelBuilder& b, Obj* root, int number);
// Board barrier across a 1 m opening, pivot at the middle of the opening on the floor: three
// nailed boards, and on the root one collider over the whole opening (the game makes it a
// trigger until the barrier is built).
void PlankProp(LevelBuilder& b, Obj* root);
void ReceptionDeskProp(LevelBuilder& b, Obj* root);
void BedProp(LevelBuilder& b, Obj* root);           // 1.6 x 2.1 m, headboard at +Z
void LampProp(LevelBuilder& b, Obj* root);          // nightstand with a lit table lamp
void ArmchairProp(LevelBuilder& b, Obj* root);      // back at +Z
void PottedPlantProp(LevelBuilder& b, Obj* root);

// Heights other code places things on.
inline constexpr float kBedTop = 0.66f;
inline constexpr float kNightstandTop = 0.55f;
inline constexpr float kDeskTop = 1.125f;

}  // namespace genhotel
