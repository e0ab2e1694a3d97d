/*
 * Builds the props as small object trees, each into a root supplied by the caller. Origins are at
 * floor level, except for the room sign, and furniture fronts face -Z, the direction FacingYaw
 * turns towards a target. Most parts are not solid: usually one simple collider on the root or on
 * a main part stands for the whole prop. Small offsets between parts keep flat surfaces from
 * coinciding.
 */
#include "tools/genhotel/props.h"

#include "tools/genhotel/json_out.h"

namespace genhotel {

using dw::Vec3;

// The origin is at the hinge edge on the floor, and the opening spans x 0..width. Jambs and head
// lie outside it, so the frame does not narrow the passage.
void DoorProp(LevelBuilder& b, Obj* root, float width, float height) {
  root->name = "Door";
  Obj* frame = root->Add("Frame");
  b.Part(frame, "HingeJamb", {-0.04f, height * 0.5f + 0.04f, 0}, {0.08f, height + 0.08f, 0.26f}, "DarkWood", false);
  b.Part(frame, "LatchJamb", {width + 0.04f, height * 0.5f + 0.04f, 0}, {0.08f, height + 0.08f, 0.26f}, "DarkWood", false);
  b.Part(frame, "Head", {width * 0.5f, height + 0.04f, 0}, {width + 0.16f, 0.08f, 0.26f}, "DarkWood", false);

  Obj* leaf = root->Add("Leaf");
  // Leaves 1 cm free at both sides and the top and 2 cm above the floor: the panel spans y
  // 0.02..height - 0.01.
  const Vec3 panelCentre{width * 0.5f, height * 0.5f + 0.005f, 0}, panelSize{width - 0.02f, height - 0.03f, 0.05f};
  // The collider belongs to Leaf, not Panel, so it follows when the leaf as a whole is turned.
  leaf->components.push_back({{"type", "BoxCollider"}, {"center", J(panelCentre)}, {"size", J(panelSize)}});
  b.Part(leaf, "Panel", panelCentre, panelSize, "DoorWood", false);
  // Side -1 is the front, at -Z. The plates sink 1 mm into the panel, whose half thickness is
  // 0.025, so no gap shows.
  for (float side : {-1.0f, 1.0f}) {
    b.Part(leaf, side < 0 ? "KnobFront" : "KnobBack", {width - 0.12f, 1.0f, side * 0.05f}, {0.06f, 0.06f, 0.05f}, "Brass",
           false, "Sphere");
    b.Part(leaf, side < 0 ? "PlateFront" : "PlateBack", {width - 0.12f, 0.97f, side * 0.027f}, {0.06f, 0.2f, 0.006f}, "Brass",
           false);
  }
  // A sibling of Leaf, so it stays put when the leaf turns. It reaches 0.8 m to each side of the
  // doorway and 2 m up.
  Obj* sensor = root->Add("Sensor");
  sensor->components.push_back({{"type", "BoxCollider"},
                                {"isTrigger", true},
                                {"center", J(Vec3(width * 0.5f, 1.0f, 0))},
                                {"size", J(Vec3(width, 2.0f, 1.6f))}});
}

// The back is at z = 0, ready to sit against a wall. The caller names the root.
void RoomSignProp(LevelBuilder& b, Obj* root, int number) {
  b.Part(root, "Backing", {0, 0, -0.008f}, {0.34f, 0.19f, 0.016f}, "DarkWood", false);
  // 2 mm in front of the backing. The quad is flat, so its z scale of 1 adds no depth.
  b.Part(root, "Number", {0, 0, -0.018f}, {0.3f, 0.15f, 1}, "Numbers/" + std::to_string(number), false, "Quad");
}

void PlankProp(LevelBuilder& b, Obj* root) {
  root->name = "Plank";
  const Vec3 board{1.3f, 0.2f, 0.04f};
  Obj* middle = b.Part(root, "Board", {0, 1.1f, -0.08f}, board, "Plank", false);
  // Part takes a yaw but no roll, so the tilt is set on the object it returns.
  middle->roll = -4;
  Obj* low = b.Part(root, "BoardLow", {0, 0.55f, -0.08f}, board, "Plank", false);
  low->roll = 9;
  Obj* high = b.Part(root, "BoardHigh", {0, 1.65f, -0.08f}, board, "Plank", false);
  high->roll = -11;
  // One upright box over y 0..2.1 covers all three boards, so the gaps between them are blocked
  // too.
  root->components.push_back({{"type", "BoxCollider"}, {"center", J(Vec3(0, 1.05f, -0.08f))}, {"size", J(Vec3(1.2f, 2.1f, 0.12f))}});
}

void ReceptionDeskProp(LevelBuilder& b, Obj* root) {
  root->name = "ReceptionDesk";
  // Covers the desk up to counter height, 1.1 m; bell, ledger and lamp above it have no collider.
  root->components.push_back({{"type", "BoxCollider"}, {"center", J(Vec3(0, 0.55f, 0))}, {"size", J(Vec3(3.1f, 1.1f, 0.8f))}});
  b.Part(root, "Front", {0, 0.525f, -0.35f}, {3.0f, 1.05f, 0.1f}, "Mahogany", false);
  b.Part(root, "Kick", {0, 0.06f, -0.41f}, {3.0f, 0.12f, 0.04f}, "DarkWood", false);
  b.Part(root, "Top", {0, 1.1f, -0.05f}, {3.1f, 0.05f, 0.72f}, "Marble", false);
  b.Part(root, "Work", {0, 0.76f, 0.2f}, {2.9f, 0.04f, 0.4f}, "DarkWood", false);
  b.Part(root, "EndLeft", {-1.5f, 0.525f, 0}, {0.1f, 1.05f, 0.8f}, "Mahogany", false);
  b.Part(root, "EndRight", {1.5f, 0.525f, 0}, {0.1f, 1.05f, 0.8f}, "Mahogany", false);
  // The front panel's face is at -0.35 - 0.05 = -0.4, so the plaque floats 2 mm before it.
  b.Part(root, "Plaque", {0, 0.78f, -0.402f}, {0.56f, 0.28f, 1}, "PlaqueReception", false, "Quad");
  b.Part(root, "Bell", {0.9f, 1.15f, -0.2f}, {0.09f, 0.06f, 0.09f}, "Brass", false, "Sphere");
  b.Part(root, "Ledger", {-0.4f, 1.14f, -0.15f}, {0.42f, 0.03f, 0.3f}, "Leather", false);
  b.Part(root, "LampStem", {-1.15f, 1.25f, 0.05f}, {0.04f, 0.25f, 0.04f}, "Brass", false, "Cylinder");
  b.Part(root, "LampShade", {-1.15f, 1.38f, 0.05f}, {0.36f, 0.08f, 0.14f}, "GreenShade", false, "Cylinder");
  // Just below the shade, whose lower edge is at 1.34.
  b.PointLight(root, "LampLight", {-1.15f, 1.32f, 0.0f}, {0.75f, 0.95f, 0.55f}, 0.6f, 3.5f);
}

// The head end is at +Z. The root collider stops at 0.66 m, so the headboard, 1.2 m high, is solid
// on its own.
void BedProp(LevelBuilder& b, Obj* root) {
  root->name = "Bed";
  root->components.push_back({{"type", "BoxCollider"}, {"center", J(Vec3(0, 0.33f, 0))}, {"size", J(Vec3(1.66f, 0.66f, 2.1f))}});
  b.Part(root, "Frame", {0, 0.2f, 0}, {1.66f, 0.28f, 2.1f}, "DarkWood", false);
  b.Part(root, "Mattress", {0, 0.45f, -0.02f}, {1.56f, 0.22f, 1.96f}, "Linen", false);
  b.Part(root, "Blanket", {0, 0.58f, -0.32f}, {1.64f, 0.06f, 1.38f}, "Bedspread", false);
  b.Part(root, "PillowLeft", {-0.38f, 0.62f, 0.72f}, {0.62f, 0.12f, 0.36f}, "Linen", false);
  b.Part(root, "PillowRight", {0.38f, 0.62f, 0.72f}, {0.62f, 0.12f, 0.36f}, "Linen", false);
  b.Part(root, "Headboard", {0, 0.6f, 1.08f}, {1.72f, 1.2f, 0.08f}, "DarkWood", true);
}

// Heights are measured from kNightstandTop, so the lamp rises with the nightstand; only the drawer
// has a fixed height.
void LampProp(LevelBuilder& b, Obj* root) {
  root->name = "Lamp";
  b.Part(root, "Nightstand", {0, kNightstandTop * 0.5f, 0}, {0.5f, kNightstandTop, 0.42f}, "DarkWood", true);
  b.Part(root, "Drawer", {0, 0.38f, -0.212f}, {0.42f, 0.14f, 0.01f}, "Mahogany", false);
  b.Part(root, "Base", {0, kNightstandTop + 0.15f, 0.02f}, {0.1f, 0.3f, 0.1f}, "Brass", false, "Cylinder");
  b.Part(root, "Shade", {0, kNightstandTop + 0.42f, 0.02f}, {0.32f, 0.26f, 0.32f}, "LampShade", false, "Cylinder");
  // Moved a little to the front but still inside the shade, whose radius is 0.16.
  b.PointLight(root, "Bulb", {0, kNightstandTop + 0.42f, -0.05f}, {1.0f, 0.68f, 0.38f}, 0.75f, 4.5f);
}

// The back rest is at +Z, so the sitter looks towards -Z.
void ArmchairProp(LevelBuilder& b, Obj* root) {
  root->name = "Armchair";
  root->components.push_back({{"type", "BoxCollider"}, {"center", J(Vec3(0, 0.45f, 0))}, {"size", J(Vec3(0.86f, 0.9f, 0.84f))}});
  b.Part(root, "Seat", {0, 0.22f, -0.02f}, {0.78f, 0.44f, 0.8f}, "Leather", false);
  b.Part(root, "Back", {0, 0.62f, 0.33f}, {0.78f, 0.6f, 0.16f}, "Leather", false);
  b.Part(root, "ArmLeft", {-0.37f, 0.52f, 0}, {0.12f, 0.22f, 0.84f}, "Leather", false);
  b.Part(root, "ArmRight", {0.37f, 0.52f, 0}, {0.12f, 0.22f, 0.84f}, "Leather", false);
}

// Only the pot is solid, so the wider leaves do not block the way. They start at 0.45, 5 cm below
// the pot's rim.
void PottedPlantProp(LevelBuilder& b, Obj* root) {
  root->name = "PottedPlant";
  b.Part(root, "Pot", {0, 0.25f, 0}, {0.45f, 0.5f, 0.45f}, "Pot", true, "Cylinder");
  b.Part(root, "Leaves", {0, 0.95f, 0}, {0.8f, 1.0f, 0.8f}, "Plant", false, "Sphere");
}

}  // namespace genhotel
