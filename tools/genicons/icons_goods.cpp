/*
 * Draws goods icons as stacks of flat shapes: each function builds distance shapes from literal
 * pixel coordinates and paints them back to front, so a later call covers an earlier one. Parts
 * that need an ink edge go through Outlined, while flat details use Fill or Gradient, which add no
 * ink. GoodsRecipes pairs the functions with kind names for a caller that hands each one a
 * Painter. The coordinates do not scale with the Painter's size, so a different icon size means
 * new numbers here.
 */
#include "tools/genicons/icons.h"

namespace icons {

namespace {

// At alpha 0.45 the colour beneath still shows: over the apple's 210, 40, 40 the result is about
// 230, 137, 137.
const Color kShine = Rgb(255, 255, 255, 0.45f);

void Apple(Painter& p) {
  // The two lobes are joined before outlining, so the ink follows the common silhouette and no
  // line crosses the middle.
  p.Outlined(Union(Circle({50, 72}, 30), Circle({78, 72}, 30)), Rgb(210, 40, 40));
  p.Outlined(Segment({64, 44}, {68, 24}, 3), Rgb(100, 70, 40), 2);
  p.Outlined(Ellipse({82, 30}, {14, 7}), Rgb(80, 170, 60), 2);
  p.Fill(Ellipse({44, 60}, {8, 12}), kShine);
}

void Raspberries(Painter& p) {
  const Vec2 at[] = {{50, 60}, {78, 60}, {64, 84}, {40, 84}, {88, 84}, {64, 60}, {52, 104}, {76, 104}};
  for (Vec2 c : at) p.Outlined(Circle(c, 12), Rgb(200, 40, 90), 2);
  // A second pass, because neighbouring berries overlap (centres 14 apart, radius 12) and a later
  // berry would cover an earlier one's highlight.
  for (Vec2 c : at) p.Fill(Circle(c - Vec2(3, 3), 3), kShine);
  p.Outlined(Polygon({{44, 44}, {64, 30}, {84, 44}, {64, 50}}), Rgb(70, 150, 60), 2);
}

void Hotdog(Painter& p) {
  p.Outlined(Box({64, 72}, {48, 16}, 16, -12), Rgb(230, 180, 110));
  p.Outlined(Box({64, 62}, {54, 8}, 8, -12), Rgb(180, 70, 50));
  // The line climbs 16 over 72 pixels, about 12.5 degrees, to follow the boxes' tilt. With y down,
  // a negative angle raises the right end.
  p.Fill(Segment({28, 66}, {100, 50}, 2), Rgb(250, 210, 60));
}

void Sandwich(Painter& p) {
  p.Outlined(Polygon({{16, 92}, {112, 92}, {64, 28}}), Rgb(240, 210, 150));
  p.Fill(Polygon({{28, 86}, {100, 86}, {64, 38}}), Rgb(250, 240, 220));
  // At y 74 the crust runs from about 29.5 to 98.5, so a half width of 34 takes this strip nearly
  // from edge to edge.
  p.Fill(Box({64, 74}, {34, 4}), Rgb(100, 190, 70));
  p.Fill(Box({64, 82}, {30, 3}), Rgb(230, 100, 100));
}

void Burger(Painter& p) {
  // The ellipse spans y 28 to 88 and the box keeps only y 28 to 60, which leaves a dome with a
  // flat underside. The layers below are painted in order down the stack.
  p.Outlined(Intersect(Ellipse({64, 58}, {46, 30}), Box({64, 44}, {50, 16})), Rgb(220, 150, 60));
  p.Outlined(Box({64, 66}, {46, 5}, 4), Rgb(90, 180, 60), 2);
  p.Outlined(Box({64, 76}, {44, 7}, 6), Rgb(110, 60, 40), 2);
  p.Outlined(Box({64, 90}, {44, 8}, 7), Rgb(220, 150, 60));
  for (float x : {48.0f, 62.0f, 76.0f}) p.Fill(Ellipse({x, 38}, {3, 1.8f}), Rgb(250, 240, 200));
}

void Chocolate(Painter& p) {
  p.Outlined(Box({64, 64}, {30, 46}, 4, 8), Rgb(100, 56, 36));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 2; ++c)
      p.Fill(Box({54.0f + c * 20, 36.0f + r * 20}, {8, 8}, 2, 8), Rgb(130, 76, 50));
  // Painted last to hide the third row of squares (centre y 76), so two rows stay visible above
  // the wrapper.
  p.Outlined(Box({64, 88}, {32, 20}, 2, 8), Rgb(200, 40, 50));
}

void Cola(Painter& p) {
  p.Outlined(Polygon({{34, 36}, {94, 36}, {86, 114}, {42, 114}}), Rgb(210, 40, 40));
  // The cup tapers to about 52 pixels wide at y 74, which is twice this half width; moving the
  // band up or down needs a new width.
  p.Fill(Box({64, 74}, {26, 8}, 0, 0), Rgb(250, 250, 250));
  p.Outlined(Box({64, 32}, {34, 6}, 3), Rgb(240, 240, 240));
  p.Outlined(Segment({72, 30}, {84, 8}, 3), Rgb(250, 250, 250), 2);
}

void DrinkSmall(Painter& p) {
  p.Outlined(Box({64, 78}, {24, 36}, 8), Rgb(80, 160, 230));
  p.Outlined(Box({64, 36}, {12, 8}, 2), Rgb(60, 60, 70));
  p.Fill(Box({64, 80}, {24, 10}), Rgb(250, 250, 250));
  // Comes after the label so that the highlight runs across it as well.
  p.Fill(Segment({50, 52}, {50, 104}, 2), kShine);
}

void BookRed(Painter& p) {
  p.Outlined(Box({64, 64}, {34, 44}, 4), Rgb(180, 30, 40));
  // Spans x 93 to 99, one pixel past the cover's edge at 98, and so covers part of the ink on that
  // side.
  p.Fill(Box({96, 64}, {3, 42}), Rgb(240, 230, 210));
  p.Fill(Box({58, 44}, {18, 4}), Rgb(240, 200, 80));
}

void Bread(Painter& p) {
  // One union gives the domed top and the squarer base a single outline.
  p.Outlined(Union(Ellipse({64, 60}, {50, 28}), Box({64, 78}, {48, 18}, 8)), Rgb(210, 150, 80));
  for (float x : {40.0f, 60.0f, 80.0f}) p.Fill(Segment({x, 46}, {x + 10, 64}, 2.5f), Rgb(240, 200, 130));
}

void Cube(Painter& p) {
  // The whole hexagon is painted in the left face's colour; the two fills below cover the top and
  // right faces, and what remains is the left one. All three meet at 64, 60, so that corner must
  // move in both fills together.
  p.Outlined(Polygon({{64, 16}, {108, 38}, {108, 88}, {64, 112}, {20, 88}, {20, 38}}), Rgb(90, 150, 220));
  p.Fill(Polygon({{64, 16}, {108, 38}, {64, 60}, {20, 38}}), Rgb(150, 200, 250));
  p.Fill(Polygon({{64, 60}, {108, 38}, {108, 88}, {64, 112}}), Rgb(60, 110, 180));
}

void Football(Painter& p) {
  p.Outlined(Circle({64, 64}, 46), Rgb(245, 245, 245));
  p.Fill(Polygon({{64, 48}, {79, 59}, {73, 77}, {55, 77}, {49, 59}}), kInk);
  // The patches are cut by the ball's own circle. The top one lies 42 from the centre with radius
  // 13, so it would otherwise stick out 9 pixels past the radius of 46.
  for (Vec2 c : {Vec2(64, 22), Vec2(104, 52), Vec2(90, 98), Vec2(38, 98), Vec2(24, 52)})
    p.Fill(Intersect(Circle(c, 13), Circle({64, 64}, 46)), kInk);
}

void Guitar(Painter& p) {
  p.Outlined(Segment({64, 70}, {100, 14}, 5), Rgb(90, 60, 40));
  // Covers the lower end of the neck, which is why the neck is painted first.
  p.Outlined(Union(Circle({48, 92}, 26), Circle({62, 68}, 18)), Rgb(200, 120, 50));
  p.Fill(Circle({52, 84}, 8), kInk);
  // Turned by -58 degrees to line up with the neck, whose run of 36 across and 56 up is about -57
  // degrees.
  p.Outlined(Box({102, 12}, {8, 6}, 2, -58), Rgb(90, 60, 40), 2);
}

void Lamp(Painter& p) {
  p.Outlined(Polygon({{36, 60}, {92, 60}, {78, 20}, {50, 20}}), Rgb(240, 220, 160));
  p.Outlined(Box({64, 86}, {4, 26}), Rgb(120, 110, 100));
  p.Outlined(Ellipse({64, 112}, {28, 7}), Rgb(120, 110, 100));
  // Painted last at alpha 0.8, so the shade's rim and the top of the post still show faintly
  // through the glow.
  p.Fill(Circle({64, 64}, 10), Rgb(255, 240, 150, 0.8f));
}

void Mushroom(Painter& p) {
  p.Outlined(Box({64, 90}, {14, 22}, 6), Rgb(240, 230, 210));
  // The box cuts the ellipse at y 68, just below its widest row, for a flat underside. The stem
  // starts at that same row, so the two must move together.
  p.Outlined(Intersect(Ellipse({64, 66}, {50, 42}), Box({64, 44}, {52, 24})), Rgb(210, 40, 40));
  for (Vec2 c : {Vec2(44, 48), Vec2(64, 36), Vec2(84, 48), Vec2(58, 56)}) p.Fill(Circle(c, 5), Rgb(250, 250, 250));
}

void OldPhone(Painter& p) {
  p.Outlined(Box({64, 84}, {42, 26}, 8), Rgb(40, 40, 44));
  p.Outlined(Box({64, 40}, {50, 10}, 8), Rgb(40, 40, 44));
  // The band covers radii 10 to 18, and the hub of radius 5 leaves a dark gap between them.
  p.Fill(Ring({64, 84}, 14, 4), Rgb(220, 220, 220));
  p.Fill(Circle({64, 84}, 5), Rgb(120, 120, 130));
}

void Pan(Painter& p) {
  p.Outlined(Segment({82, 78}, {118, 108}, 6), Rgb(60, 40, 30));
  // Hides the near end of the handle. The inner disc of radius 30 then leaves a rim 8 pixels wide.
  p.Outlined(Circle({54, 60}, 38), Rgb(70, 74, 82));
  p.Fill(Circle({54, 60}, 30), Rgb(40, 42, 48));
  p.Fill(Ellipse({44, 50}, {10, 5}), Rgb(255, 255, 255, 0.2f));
}

void Radio(Painter& p) {
  p.Outlined(Segment({40, 38}, {88, 18}, 2), Rgb(150, 150, 160), 2);
  p.Outlined(Box({64, 76}, {50, 32}, 6), Rgb(160, 110, 70));
  p.Fill(Circle({44, 76}, 18), Rgb(60, 50, 46));
  p.Fill(Box({88, 66}, {14, 8}, 2), Rgb(240, 220, 150));
  p.Fill(Circle({88, 90}, 5), Rgb(60, 50, 46));
}

void Toaster(Painter& p) {
  p.Outlined(Box({50, 32}, {8, 14}, 2), Rgb(220, 170, 110), 2);
  p.Outlined(Box({78, 32}, {8, 14}, 2), Rgb(220, 170, 110), 2);
  // The body starts at y 42 and the slices end at 46, so painting it after them makes them look
  // sunk into the slots.
  p.Outlined(Box({64, 76}, {46, 34}, 12), Rgb(190, 196, 206));
  p.Fill(Box({64, 84}, {30, 3}), Rgb(120, 126, 136));
  p.Fill(Segment({36, 56}, {36, 96}, 2), kShine);
}

void ToyBear(Painter& p) {
  const Color fur = Rgb(170, 110, 60);
  p.Outlined(Circle({40, 30}, 12), fur);
  p.Outlined(Circle({88, 30}, 12), fur);
  p.Outlined(Ellipse({64, 94}, {30, 26}), fur);
  // The head follows the ears and the body, covering the inner part of each ear and the top of the
  // body.
  p.Outlined(Circle({64, 50}, 28), fur);
  p.Fill(Ellipse({64, 60}, {12, 9}), Rgb(230, 190, 140));
  p.Fill(Circle({54, 44}, 3.5f), kInk);
  p.Fill(Circle({74, 44}, 3.5f), kInk);
  p.Fill(Circle({64, 56}, 3.5f), kInk);
}

void Tv(Painter& p) {
  p.Outlined(Segment({52, 28}, {40, 8}, 2), Rgb(90, 90, 96), 2);
  p.Outlined(Segment({76, 28}, {88, 8}, 2), Rgb(90, 90, 96), 2);
  p.Outlined(Box({64, 70}, {52, 40}, 8), Rgb(90, 70, 60));
  // The colour range 40 to 100 matches the screen's rows, 70 plus and minus 30, so both end
  // colours are reached at its edges. Move them together.
  p.Gradient(Box({58, 70}, {38, 30}, 6), Rgb(120, 200, 220), Rgb(40, 80, 110), 40, 100);
  p.Fill(Circle({106, 60}, 3), Rgb(220, 200, 150));
}

void Wheel(Painter& p) {
  p.Outlined(Ring({64, 64}, 38, 10), Rgb(40, 40, 44));
  p.Fill(Circle({64, 64}, 24), Rgb(180, 184, 190));
  for (int i = 0; i < 5; ++i) {
    // Five steps of 72 degrees; the -90 puts the first bolt straight up at 64, 50, because y grows
    // downwards.
    const float a = glm::radians(72.0f * i - 90);
    p.Fill(Circle({64 + 14 * std::cos(a), 64 + 14 * std::sin(a)}, 4), Rgb(90, 94, 100));
  }
  p.Fill(Circle({64, 64}, 6), Rgb(90, 94, 100));
}

void Wood(Painter& p) {
  p.Outlined(Box({64, 46}, {50, 11}, 2, -10), Rgb(170, 120, 70));
  p.Outlined(Box({64, 82}, {50, 11}, 2, 8), Rgb(150, 100, 56));
  p.Fill(Segment({30, 50}, {90, 40}, 1.2f), Rgb(110, 70, 40));
  p.Fill(Segment({30, 78}, {96, 88}, 1.2f), Rgb(110, 70, 40));
}

void Flower(Painter& p) {
  p.Outlined(Segment({64, 70}, {64, 118}, 3), Rgb(60, 140, 60), 2);
  for (int i = 0; i < 6; ++i) {
    const float a = glm::radians(60.0f * i);
    // Centres 20 apart with radius 13 make neighbours overlap, so each petal's ink cuts across the
    // one before.
    p.Outlined(Circle({64 + 20 * std::cos(a), 48 + 20 * std::sin(a)}, 13), Rgb(160, 80, 210), 2);
  }
  // The petals come no nearer than 7 pixels to the middle, and this disc of radius 11 closes that
  // gap.
  p.Fill(Circle({64, 48}, 11), Rgb(250, 220, 80));
}

// Not an item kind: the belt's button that opens the backpack window.
void Backpack(Painter& p) {
  const Color canvas = Rgb(150, 100, 56), dark = Rgb(110, 70, 38);
  p.Outlined(Ring({64, 30}, 14, 4), dark);
  // Covers the lower part of the ring, leaving only an arch above the body as the handle.
  p.Outlined(Box({64, 72}, {40, 44}, 16), canvas);
  p.Outlined(Box({64, 88}, {28, 18}, 6), dark);
  p.Fill(Box({64, 50}, {40, 3}), dark);
  p.Outlined(Box({64, 80}, {6, 4}, 1), Rgb(230, 190, 80), 2);
}

}  // namespace

// The kind becomes the file name in main, so two recipes with the same kind would write to the
// same file.
std::vector<Recipe> GoodsRecipes() {
  return {{"apple", Apple},         {"raspberries01", Raspberries}, {"hotdog01", Hotdog},
          {"sandwich01", Sandwich}, {"burger01", Burger},           {"chocolateBar01", Chocolate},
          {"cupCola01", Cola},      {"drinkSmall", DrinkSmall},     {"bookred", BookRed},
          {"bread", Bread},         {"cube", Cube},                 {"football", Football},
          {"guitar", Guitar},       {"lampRoundTable", Lamp},       {"mushroom", Mushroom},
          {"oldphone", OldPhone},   {"pan", Pan},                   {"radio", Radio},
          {"toaster", Toaster},     {"toybear", ToyBear},           {"tv", Tv},
          {"wheel", Wheel},         {"wood", Wood},                 {"flower_purpleA", Flower},
          {"backpack", Backpack}};
}

}  // namespace icons
