/*
 * Draws the gear icons from simple shapes on the 128 x 128 painter, with y growing downwards.
 * Every icon is a function taking a Painter, and GearRecipes pairs each with its kind name. Guns,
 * ammunition, keys and pet boxes go through a shared Draw function that takes sizes or colours,
 * while the axe, the hammer and the coin are drawn directly. Shapes are painted from back to
 * front, so the order of calls decides what covers what.
 */
#include <string>

#include "tools/genicons/icons.h"

namespace icons {

namespace {

const Color kSteel = Rgb(120, 128, 140), kDarkSteel = Rgb(62, 66, 76), kWood = Rgb(139, 90, 52);
const Color kBrass = Rgb(214, 170, 62), kGold = Rgb(240, 196, 60);

// A side-on gun: body box, barrel, grip and optional stock and magazine.
struct Gun {
  // Lengths in pixels. A stock or mag of 0 leaves that part out, and a stock also turns the grip
  // from dark steel to wood.
  float bodyLen, barrelLen, grip, stock, mag;
  Color body;
};

void DrawGun(Painter& p, const Gun& g) {
  // Centres body and barrel together: for the ak47, 54 + 34 = 88 gives x0 = 20 and a muzzle at
  // 108. The stock is not counted and sticks out to the left.
  const float x0 = 64 - (g.bodyLen + g.barrelLen) / 2;
  // Reaches 4 pixels into the body, which is painted later and hides the joint.
  if (g.stock > 0) p.Outlined(Polygon({{x0 - g.stock + 6, 52}, {x0 + 4, 50}, {x0 + 4, 66}, {x0 - g.stock, 76}}), kWood);
  p.Outlined(Box({x0 + g.bodyLen + g.barrelLen / 2, 54}, {g.barrelLen / 2, 4}), kDarkSteel);
  p.Outlined(Box({x0 + g.bodyLen / 2, 56}, {g.bodyLen / 2, 9}, 2), g.body);
  if (g.mag > 0) p.Outlined(Box({x0 + g.bodyLen * 0.62f, 72 + g.mag / 2}, {5, g.mag / 2 + 4}, 2, -8), kDarkSteel);
  // Centred on y = 74, so a longer grip grows both ways. Painted after the body, since its upper
  // end can overlap it: a grip of 30 starts at y = 59, while the body reaches down to 65.
  p.Outlined(Box({x0 + g.bodyLen * 0.25f, 74}, {6, g.grip / 2}, 2, 14), g.stock > 0 ? kWood : kDarkSteel);
  p.Fill(Segment({x0 + 6, 51}, {x0 + g.bodyLen - 4, 51}, 1.2f), Rgb(255, 255, 255, 0.35f));
}

void Ak47(Painter& p) { DrawGun(p, {54, 34, 20, 24, 18, kSteel}); }
void Deagle(Painter& p) { DrawGun(p, {44, 22, 28, 0, 0, Rgb(176, 180, 188)}); }
void Famas(Painter& p) {
  DrawGun(p, {62, 26, 18, 20, 12, Rgb(92, 100, 70)});
  // Fixed coordinates that fit this gun's sizes: the body runs from x = 20 to 82, and the handle
  // ends at its front. Other lengths would need a new position.
  p.Outlined(Segment({42, 40}, {82, 40}, 3), kDarkSteel);  // carry handle
}
void Glock(Painter& p) { DrawGun(p, {40, 14, 30, 0, 0, Rgb(50, 52, 58)}); }
void Mp5(Painter& p) { DrawGun(p, {48, 20, 20, 14, 22, Rgb(72, 76, 86)}); }
void SawedGun(Painter& p) {
  DrawGun(p, {30, 44, 24, 20, 0, kWood});
  // Starts at y = 58, exactly where the first barrel ends, so the two lie against each other.
  p.Outlined(Box({88, 61}, {22, 3}), kDarkSteel);  // second barrel
}

// Ammunition: a box with cartridges standing on it, coloured by weapon family.
void DrawAmmo(Painter& p, Color box, int rounds, float roundWidth, Color tip) {
  // The top of the box is at y = 60, where the cartridge cases end, so they appear to stand on it.
  p.Outlined(Box({64, 84}, {40, 24}, 4), box);
  p.Fill(Box({64, 84}, {26, 8}, 2), Rgb(240, 232, 210));
  // Shares 76 pixels among the rounds and puts each in the middle of its share. Five rounds give
  // 15.2 each, with centres from 33.6 to 94.4, even about x = 64. roundWidth is half a cartridge's
  // width and has to stay below half a share.
  const float step = 76.0f / rounds;
  for (int i = 0; i < rounds; ++i) {
    const float x = 26 + step * (i + 0.5f);
    p.Outlined(Box({x, 46}, {roundWidth, 14}, 2), kBrass, 2);
    // The lower part of the tip overlaps the case, which begins at y = 32, so no gap shows between
    // them.
    p.Outlined(Ellipse({x, 30}, {roundWidth, 7}), tip, 2);
  }
}
void AmmoPistols(Painter& p) { DrawAmmo(p, Rgb(60, 110, 180), 5, 5, Rgb(180, 110, 60)); }
void AmmoAssaults(Painter& p) { DrawAmmo(p, Rgb(90, 120, 60), 4, 5, Rgb(170, 170, 180)); }
void AmmoShotguns(Painter& p) { DrawAmmo(p, Rgb(170, 50, 40), 3, 9, Rgb(200, 60, 50)); }
void AmmoSmgs(Painter& p) { DrawAmmo(p, Rgb(200, 140, 40), 6, 4, Rgb(160, 100, 60)); }

void Axe(Painter& p) {
  p.Outlined(Segment({44, 110}, {80, 24}, 5), kWood);
  // The head goes over the handle's upper end; the pale line then marks the cutting edge on its
  // right side.
  p.Outlined(Polygon({{70, 20}, {104, 12}, {110, 48}, {80, 44}}), kSteel);
  p.Fill(Segment({104, 14}, {109, 46}, 2), Rgb(230, 236, 244));
}

void Hammer(Painter& p) {
  p.Outlined(Segment({64, 112}, {64, 40}, 5), kWood);
  p.Outlined(Box({64, 30}, {30, 12}, 3), kDarkSteel);
  p.Fill(Box({40, 30}, {4, 10}, 1), kSteel);
}

void DrawKey(Painter& p, Color color) {
  // Cutting the small circle out leaves a real hole, through which the background shows.
  p.Outlined(Subtract(Circle({40, 64}, 22), Circle({40, 64}, 9)), color);
  p.Outlined(Box({78, 64}, {30, 6}), color);
  // Both teeth start at y = 68, 2 pixels inside the shaft, so they join it.
  p.Outlined(Box({98, 76}, {4, 8}), color);
  p.Outlined(Box({84, 74}, {4, 6}), color);
}
void KeyBlack(Painter& p) { DrawKey(p, Rgb(58, 58, 64)); }
void KeyBlue(Painter& p) { DrawKey(p, Rgb(60, 120, 230)); }
void KeyGreen(Painter& p) { DrawKey(p, Rgb(70, 180, 80)); }
void KeyOrange(Painter& p) { DrawKey(p, Rgb(240, 140, 40)); }
void KeyYellow(Painter& p) { DrawKey(p, Rgb(245, 215, 60)); }

// A pet carrier with the pet's face in the window.
void DrawPetBox(Painter& p, Color fur, Color ear, bool longEars) {
  p.Outlined(Box({64, 76}, {46, 34}, 8), Rgb(190, 150, 100));
  p.Outlined(Segment({44, 38}, {84, 38}, 4), Rgb(120, 90, 60));
  p.Fill(Circle({64, 78}, 24), Rgb(40, 32, 30));
  if (longEars) {
    // Ears come before the face, which covers their inner parts.
    p.Outlined(Ellipse({48, 78}, {7, 14}), ear, 2);
    p.Outlined(Ellipse({80, 78}, {7, 14}), ear, 2);
  } else {
    p.Outlined(Polygon({{46, 72}, {52, 56}, {60, 68}}), ear, 2);
    p.Outlined(Polygon({{82, 72}, {76, 56}, {68, 68}}), ear, 2);
  }
  p.Outlined(Circle({64, 80}, 15), fur, 2);
  p.Fill(Circle({58, 77}, 2.5f), kInk);
  p.Fill(Circle({70, 77}, 2.5f), kInk);
  p.Fill(Circle({64, 85}, 3), Rgb(60, 40, 40));
}
void ArcticFox(Painter& p) { DrawPetBox(p, Rgb(240, 244, 250), Rgb(220, 226, 236), false); }
void Cat(Painter& p) { DrawPetBox(p, Rgb(230, 150, 70), Rgb(210, 120, 50), false); }
void Dog(Painter& p) { DrawPetBox(p, Rgb(170, 120, 80), Rgb(110, 70, 40), true); }

void Coin(Painter& p) {
  p.Outlined(Circle({64, 64}, 44), Rgb(200, 150, 30), 3);
  // Leaves 8 pixels of the darker disc showing as the coin's rim.
  p.Fill(Circle({64, 64}, 36), kGold);
  p.Fill(Ring({64, 64}, 36, 2), Rgb(170, 120, 20));
  p.Fill(Box({64, 64}, {6, 20}, 2), Rgb(190, 140, 24));
  p.Fill(Ellipse({50, 46}, {10, 6}), Rgb(255, 244, 190, 0.7f));
}

}  // namespace

// The drawing functions are local to this source, so a new icon is reachable only once it has an
// entry here.
std::vector<Recipe> GearRecipes() {
  return {{"ak47", Ak47},           {"deagle", Deagle},         {"famas", Famas},
          {"glock_17", Glock},      {"mp5", Mp5},               {"sawed_gun", SawedGun},
          {"ammo_pistols", AmmoPistols}, {"ammo_assaults", AmmoAssaults}, {"ammo_shotguns", AmmoShotguns},
          {"ammo_smgs", AmmoSmgs},  {"axe", Axe},               {"hammer", Hammer},
          {"key_black", KeyBlack},  {"key_blue", KeyBlue},      {"key_green", KeyGreen},
          {"key_orange", KeyOrange}, {"key_yellow", KeyYellow}, {"arcticFox1Store", ArcticFox},
          {"cat1Store", Cat},       {"dog1Store", Dog},         {"coin", Coin}};
}

}  // namespace icons
