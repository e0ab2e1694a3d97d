/*
 * Computes the hotel's textures from formulas in u and v, and adds lettering for the room plates
 * and signs. MakeTextures is the way in: it runs the builders one after another and appends their
 * named images. Most builders hand a lambda to Paint, which samples it over the image. Inside a
 * lambda the layers go from back to front, so a later assignment to the colour covers an earlier
 * one, and noise shading usually comes last. Seeds are fixed numbers or derived from them, and the
 * code keeps no state between calls. Plate builds on the image from Brass.
 */
#include "tools/genhotel/textures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/genhotel/glyphs.h"

namespace genhotel {
namespace {

// One full turn in radians: sin(u * kTau * n) runs through n cycles across the image, and a whole
// n brings it back to the same phase at the far edge.
constexpr float kTau = 2 * std::numbers::pi_v<float>;

// Fills an image from f(u, v) with u, v in [0, 1), 2x2 samples per pixel for clean edges.
template <class F>
Image Paint(int w, int h, F f) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Rgb sum;
      for (int s = 0; s < 4; ++s) {
        // Samples sit at one and three quarters of the pixel, bit 0 of s choosing the column and
        // bit 1 the row. For w = 128 the largest u is 127.75 / 128, still below 1, so a lambda's
        // int(u * n) cannot reach n.
        const float u = (static_cast<float>(x) + 0.25f + 0.5f * static_cast<float>(s & 1)) / static_cast<float>(w);
        const float v = (static_cast<float>(y) + 0.25f + 0.5f * static_cast<float>(s >> 1)) / static_cast<float>(h);
        const Rgb c = f(u, v);
        sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
      }
      // The mean of four samples turns a hard threshold in f into quarter steps along the edge,
      // which is why the lambdas can use plain comparisons.
      img.Set(x, y, Scale(sum, 0.25f));
    }
  return img;
}

float Fract(float x) { return x - std::floor(x); }
float Inside(float signedDistance) { return signedDistance < 0 ? 1.0f : 0.0f; }

// Wood grain across u (planks run along u): rings bent by noise.
float Grain(float u, float v, int seed, float rings) {
  // The noise changes eight times faster across the grain than along it, which draws the figure
  // out along u.
  const float warp = Fbm(u * 4, v * 32, 4, seed, 3);
  // `rings` counts the light-dark cycles over v before the warp shifts them. With a whole number
  // the sine ends at v = 1 in the phase it had at v = 0.
  return 0.5f + 0.5f * std::sin((v * rings + warp * 6) * kTau);
}

Rgb Wood(float u, float v, const Rgb& dark, const Rgb& light, int seed, float rings) {
  const float g = Grain(u, v, seed, rings);
  const float fibre = Hash(static_cast<int>(u * 1024), static_cast<int>(v * 256), seed) * 0.08f;
  // The grain, 0 to 1, is squeezed into 0.15 to 0.85, so neither pure colour is reached and the
  // contrast stays soft.
  return Scale(Mix(dark, light, g * 0.7f + 0.15f), 0.96f + fibre);
}

// One damask motif in a cell, x in [-0.5, 0.5] mirrored, y in [-0.5, 0.5].
float DamaskMotif(float x, float y) {
  // Working on |x| draws each shape on both sides at once. The shapes are joined with max, so
  // overlaps stay at 1 and the result is either 0 or 1.
  const float ax = std::abs(x);
  // Equals 1 on a lozenge 0.15 wide and 0.38 high from its centre. Keeping 0.72 to 1 leaves an
  // outline: at y = 0 it runs from |x| = 0.108 to 0.15.
  const float lozenge = ax / 0.15f + std::abs(y) / 0.38f;
  float m = (lozenge < 1.0f && lozenge > 0.72f) ? 1.0f : 0.0f;
  m = std::max(m, Inside(std::hypot(ax, y) - 0.055f));
  // An ellipse centred at |x| = 0.2, y = -0.13, sheared so that it moves away from the middle as
  // |x| grows. leaf2 is its mirror image in y, which makes four leaves with the |x| mirroring.
  const float leaf1 = std::pow((ax - 0.2f) / 0.11f, 2.0f) + std::pow((y + 0.13f + (ax - 0.2f) * 0.6f) / 0.045f, 2.0f);
  const float leaf2 = std::pow((ax - 0.2f) / 0.11f, 2.0f) + std::pow((y - 0.13f - (ax - 0.2f) * 0.6f) / 0.045f, 2.0f);
  m = std::max({m, Inside(leaf1 - 1), Inside(leaf2 - 1)});
  m = std::max(m, Inside(std::hypot(ax, y + 0.44f) - 0.04f));
  m = std::max(m, Inside(std::hypot(ax, y - 0.44f) - 0.04f));
  // A ring around |x| = 0.34 with radii 0.045 and 0.07: the distance must fall inside the outer
  // circle but outside the inner one.
  const float curl = std::hypot(ax - 0.34f, y) - 0.07f;
  m = std::max(m, (curl < 0 && curl > -0.025f) ? 1.0f : 0.0f);
  // Each cell corner gets a quarter of a small diamond, and four neighbouring cells complete it.
  const float corner = std::abs(ax - 0.5f) + std::abs(std::abs(y) - 0.5f);
  return std::max(m, Inside(corner - 0.06f));
}

Rgb MarbleAt(float u, float v, const Rgb& base, const Rgb& vein, int seed, int period) {
  const float t = Fbm(u * static_cast<float>(period), v * static_cast<float>(period), period, seed, 5);
  // The veins lie where the sine crosses zero, and the tenth power keeps them thin: |sin| = 0
  // gives 1, 0.1 gives about 0.35 and 0.5 only about 0.001. The noise in t bends them.
  const float veins = std::pow(1.0f - std::abs(std::sin((u + v * 0.6f) * kTau * 1.5f + t * 5.0f)), 10.0f);
  const float cloud = Fbm(u * 3, v * 3, 3, seed + 7, 3);
  return Mix(Scale(base, 0.9f + cloud * 0.15f), vein, veins * 0.75f);
}

Image Plate(const Rgb& base, const Rgb& rim) {
  // Brass is 128 x 128 and the plate half as high, so the loop reads every second row, up to row
  // 126. A smaller Brass image would no longer cover these reads.
  Image img = Brass();
  Image plate(128, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x) {
      Rgb c = Mix(img.At(x, y * 2), base, 0.35f);
      // Distance in pixels to the nearest border, 0 on the outermost pixel. Pixels 0 to 2 become a
      // dark edge, and 5 and 6 the rim line.
      const int edge = std::min({x, y, 127 - x, 63 - y});
      if (edge < 3) c = Scale(c, 0.55f);
      else if (edge == 5 || edge == 6) c = rim;
      plate.Set(x, y, c);
    }
  return plate;
}

}  // namespace

Image Wallpaper() {
  const Rgb base = Hex(0x4a1118), motif = Hex(0x6c271f), gold = Hex(0x8e6434);
  return Paint(256, 256, [&](float u, float v) {
    // Two motifs each way per tile; subtracting 0.5 puts the origin in the middle of the cell, as
    // DamaskMotif expects.
    const float m = DamaskMotif(Fract(u * 2) - 0.5f, Fract(v * 2) - 0.5f);
    const float sheen = 1.0f + 0.05f * std::sin(u * kTau * 32);
    const float noise = 0.92f + 0.16f * Fbm(u * 8, v * 8, 8, 11, 3);
    Rgb c = Mix(base, motif, m);
    // The factor m limits the gold to the motif, where noise makes it uneven; the ground keeps its
    // base colour.
    c = Mix(c, gold, m * 0.18f * Fbm(u * 16, v * 16, 16, 5, 2));
    return Scale(c, sheen * noise);
  });
}

Image StripedWallpaper() {
  const Rgb cream = Hex(0xb9a57c), sage = Hex(0x66704c), gold = Hex(0x9b7a3c);
  return Paint(256, 256, [&](float u, float v) {
    const float s = Fract(u * 4);  // four stripe pairs per tile
    Rgb c = s < 0.62f ? cream : sage;
    // Gold lines cover both colour changes. The second is centred on 0.985 and ends at 0.997, so
    // it stays within one stripe pair and needs no wrapping.
    if (std::abs(s - 0.62f) < 0.012f || std::abs(s - 0.985f) < 0.012f) c = gold;
    if (s > 0.2f && s < 0.42f) c = Scale(c, 0.95f + 0.05f * std::sin(v * kTau * 40));  // printed fleck column
    // Only noise above 0.62 starts to stain, which leaves separate patches instead of an even
    // tint.
    const float stain = Smooth(0.62f, 0.75f, Fbm(u * 3, v * 3, 3, 21, 4));
    const float dirt = 0.9f + 0.12f * Fbm(u * 12, v * 12, 12, 22, 3);
    return Scale(Mix(c, Hex(0x5c4a30), stain * 0.45f), dirt);
  });
}

Image Carpet() {
  const Rgb red = Hex(0x6a0d12), deep = Hex(0x3c070b), gold = Hex(0xa27a2c), navy = Hex(0x1b1f3c);
  return Paint(256, 256, [&](float u, float v) {
    // Diamond lattice, two across the tile, with a medallion in each diamond.
    const float x = Fract(u * 2) - 0.5f, y = Fract(v * 2) - 0.5f;
    // Diamond distance from the cell centre: 0.5 is the diamond that touches the middle of each
    // cell side. At x = 0.3, y = 0.2 it is 0.5, on the gold lattice line.
    const float d = std::abs(x) + std::abs(y);
    Rgb c = red;
    if (std::abs(d - 0.5f) < 0.035f) c = gold;
    else if (std::abs(d - 0.42f) < 0.02f) c = navy;
    else if (d < 0.22f) c = std::abs(d - 0.15f) < 0.03f ? gold : deep;
    // The same distance, taken from the nearest cell corner. Corners are the centres of the
    // diamonds between the cells, so the small navy and gold mark there is put together from four
    // cells.
    const float dd = std::abs(x - 0.5f * (x > 0 ? 1.0f : -1.0f)) + std::abs(y - 0.5f * (y > 0 ? 1.0f : -1.0f));
    if (dd < 0.09f) c = navy;
    if (dd < 0.04f) c = gold;
    const float pile = 0.86f + 0.22f * Hash(static_cast<int>(u * 512), static_cast<int>(v * 512), 3);
    const float wear = 0.9f + 0.14f * Fbm(u * 6, v * 6, 6, 4, 3);
    return Scale(c, pile * wear);
  });
}

Image WoodFloor() {
  const Rgb dark = Hex(0x3f2413), light = Hex(0x7a4e2a);
  return Paint(256, 256, [&](float u, float v) {
    // Eight planks across v: v = 0.3 gives 2.4, plank 2 at 0.4 of its width.
    const int plank = static_cast<int>(v * 8);
    const float pv = Fract(v * 8);
    // Each plank is shifted along u by its own amount, so the end joints of neighbouring planks do
    // not line up.
    const float shift = Hash(plank, 0, 40);
    const float pu = Fract(u + shift);
    // Steps up by one where u + shift passes a whole number, which is where the end joint is
    // drawn, so the boards on either side get their own tone.
    const int piece = static_cast<int>(std::floor(u + shift + 2)) + plank * 7;
    const float tone = 0.78f + 0.3f * Hash(piece, plank, 41);
    // The grain takes the shifted u and a seed per plank, so it moves with its board and does not
    // run on into the next plank.
    Rgb c = Scale(Wood(u + shift, v, dark, light, 42 + plank, 3.0f + 2.0f * Hash(plank, 1, 43)), tone);
    if (pv < 0.05f || pv > 0.96f || pu < 0.006f || pu > 0.994f) c = Scale(c, 0.35f);  // seams
    return c;
  });
}

Image MarbleTiles() {
  const Rgb cream = Hex(0xcfc5b0), vein = Hex(0x8f8676), black = Hex(0x1a1f1c), blackVein = Hex(0x5d625a);
  return Paint(256, 256, [&](float u, float v) {
    const int tx = static_cast<int>(u * 2), ty = static_cast<int>(v * 2);
    const float fx = Fract(u * 2), fy = Fract(v * 2);
    // Tiles with an odd column and row sum are black: a 2 x 2 checkerboard, the smallest that
    // still alternates when repeated.
    const bool dark = (tx + ty) % 2 == 1;
    Rgb c = dark ? MarbleAt(u, v, black, blackVein, 60, 4) : MarbleAt(u, v, cream, vein, 61, 4);
    // Each tile darkens its own rim, so a joint is twice 0.012 of a tile wide, about 3 of the
    // tile's 128 pixels.
    if (fx < 0.012f || fx > 0.988f || fy < 0.012f || fy > 0.988f) c = Hex(0x3a352c);
    return c;
  });
}

Image Plaster() {
  return Paint(128, 128, [](float u, float v) {
    const float m = Fbm(u * 8, v * 8, 8, 70, 4);
    const float damp = Smooth(0.66f, 0.8f, Fbm(u * 2, v * 2, 2, 71, 4));
    return Mix(Scale(Hex(0xb3ab99), 0.9f + m * 0.16f), Hex(0x6e6450), damp * 0.4f);
  });
}

Image NightWindow() {
  return Paint(128, 128, [](float u, float v) {
    Rgb c = Mix(Hex(0x111d33), Hex(0x04070e), v);
    // A slanting reflection centred on u = 0.7v + 0.15, which is u = 0.5 at half height. It fades
    // to nothing 1/9 to either side.
    const float streak = std::pow(std::max(0.0f, 1.0f - std::abs(u - v * 0.7f - 0.15f) * 9), 2.0f);
    c = Mix(c, Hex(0x3b4f6e), streak * 0.35f);
    const float frame = std::min({u, v, 1 - u, 1 - v});
    if (frame < 0.06f) c = Hex(0x24170e);
    // The bars come after the frame and the glass. DayWindow and EveningWindow use the same frame
    // and bar positions, so the three panes match in layout.
    if (std::abs(u - 0.5f) < 0.025f || std::abs(v - 0.4f) < 0.025f) c = Hex(0x2b1c11);
    return c;
  });
}

Image DayWindow() {
  return Paint(128, 128, [](float u, float v) {
    Rgb c = Mix(Hex(0xdfe9f2), Hex(0x9fb8cf), v);
    const float frame = std::min({u, v, 1 - u, 1 - v});
    if (frame < 0.06f) c = Hex(0x4a3526);
    if (std::abs(u - 0.5f) < 0.025f || std::abs(v - 0.4f) < 0.025f) c = Hex(0x4a3526);
    return c;
  });
}

Image EveningWindow() {
  return Paint(128, 128, [](float u, float v) {
    // Both halves meet in the same orange at v = 0.55, so the gradient has no step there.
    Rgb c = v < 0.55f ? Mix(Hex(0x4a3a6a), Hex(0xe08a4a), v / 0.55f) : Mix(Hex(0xe08a4a), Hex(0x2a1a14), (v - 0.55f) / 0.45f);
    // The street is cut into 12 columns. The first hash decides whether a column has a roof, the
    // second how high: 0.5 puts the roof line at v = 0.77. Both depend on the column alone, which
    // keeps the walls upright.
    if (v > 0.62f && Hash(static_cast<int>(u * 12), 0, 90) > 0.3f && v > 0.62f + 0.3f * Hash(static_cast<int>(u * 12), 1, 91))
      c = Hex(0x140c0a);  // rooftops across the street
    const float frame = std::min({u, v, 1 - u, 1 - v});
    if (frame < 0.06f || std::abs(u - 0.5f) < 0.025f || std::abs(v - 0.4f) < 0.025f) c = Hex(0x2b1c11);
    return c;
  });
}

Image DoorWood() {
  const Rgb dark = Hex(0x2e140b), light = Hex(0x5c2c17);
  return Paint(128, 256, [&](float u, float v) {
    // u and v are swapped so the grain runs up the door and not across it.
    Rgb c = Wood(v, u, dark, light, 80, 5);
    // Four raised panels; bevels catch light on top-left, shade on bottom-right.
    const float pu[2][2] = {{0.14f, 0.46f}, {0.54f, 0.86f}};
    const float pv[2][2] = {{0.08f, 0.42f}, {0.5f, 0.93f}};
    for (const auto& a : pu)
      for (const auto& b : pv) {
        if (u < a[0] || u > a[1] || v < b[0] || v > b[1]) continue;
        // Distance to the nearest panel side, with v halved, so the bevel is 0.025 wide in u and
        // 0.05 in v. A corner where a lit side meets a shaded one counts as lit, because the lit
        // test comes first.
        const float e = std::min({u - a[0], a[1] - u, (v - b[0]) * 0.5f, (b[1] - v) * 0.5f});
        if (e < 0.025f) c = Scale(c, (u - a[0] < 0.025f || v - b[0] < 0.05f) ? 1.35f : 0.55f);
        else c = Scale(c, 1.08f);
      }
    const float edge = std::min({u, 1 - u, v * 2, (1 - v) * 2});
    if (edge < 0.02f) c = Scale(c, 0.6f);
    return c;
  });
}

Image DarkWood() {
  return Paint(256, 256, [](float u, float v) { return Wood(u, v, Hex(0x1e0f08), Hex(0x4a2a16), 90, 6); });
}

Image Brass() {
  return Paint(128, 128, [](float u, float v) {
    // Cells 8 pixels long and a quarter of a pixel high give fine streaks along u, like brushed
    // metal.
    const float brushed = Hash(static_cast<int>(u * 16), static_cast<int>(v * 512), 95) * 0.12f;
    const float tarnish = Fbm(u * 4, v * 4, 4, 96, 3);
    return Scale(Mix(Hex(0xb08d3e), Hex(0x6e5524), tarnish * 0.6f), 0.94f + brushed);
  });
}

Image Marble() {
  return Paint(256, 256, [](float u, float v) { return MarbleAt(u, v, Hex(0xd8d0c0), Hex(0x7e7466), 100, 4); });
}

Image Leather() {
  return Paint(128, 128, [](float u, float v) {
    // Peaks where the noise crosses 0.5, which gives thin winding lines: noise of 0.5 yields 1,
    // 0.6 yields 0.8 to the sixth, about 0.26.
    const float crease = std::pow(1 - std::abs(Fbm(u * 6, v * 6, 6, 110, 4) * 2 - 1), 6.0f);
    const float grain = 0.92f + 0.1f * Hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 111);
    return Scale(Mix(Hex(0x4a1512), Hex(0x1f0806), crease * 0.6f), grain);
  });
}

Image Bedspread() {
  return Paint(128, 128, [](float u, float v) {
    // One check is exactly one pixel at this image size, so all four samples agree and the weave
    // is not blurred away.
    const float weave = 0.9f + 0.1f * (static_cast<int>(u * 128) % 2 == static_cast<int>(v * 128) % 2 ? 1.0f : 0.0f);
    Rgb c = Hex(0x5a1420);
    const float band = Fract(v * 2);
    if (band > 0.44f && band < 0.56f) c = band > 0.48f && band < 0.52f ? Hex(0x9b7a3c) : Hex(0x3a0a12);
    return Scale(c, weave * (0.92f + 0.1f * Fbm(u * 4, v * 4, 4, 120, 3)));
  });
}

Image Linen() {
  return Paint(128, 128, [](float u, float v) {
    // 64 cycles over 128 pixels is the finest wave the image can hold. Paint's sample points hit
    // each sine at plus or minus 0.707, so the weave survives as a pixel check of 0.97 and 0.91.
    const float weave = 0.94f + 0.06f * std::sin(u * kTau * 64) * std::sin(v * kTau * 64);
    return Scale(Hex(0xcfc8b6), weave * (0.9f + 0.12f * Fbm(u * 5, v * 5, 5, 130, 3)));
  });
}

Image Rug() {
  const Rgb field = Hex(0x5d1015), border = Hex(0x16203a), gold = Hex(0xa8823a), ivory = Hex(0xb9ab8c);
  return Paint(256, 256, [&](float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f;
    const float edge = std::min({u, v, 1 - u, 1 - v});
    Rgb c = field;
    // The gold dashes are diagonal stripes in u + v, kept to the middle of the border, between
    // 0.03 and 0.07 from the edge.
    if (edge < 0.1f) c = (edge > 0.03f && edge < 0.07f && Fract((u + v) * 24) < 0.5f) ? gold : border;
    else if (edge < 0.115f) c = ivory;
    // The medallion is a diamond that ends at d = 1, reaching 0.3 along u and 0.22 along v. From
    // outside in: gold, red, ivory and navy.
    const float d = std::abs(x) / 0.3f + std::abs(y) / 0.22f;
    if (d < 1.0f) c = d > 0.9f ? gold : (d < 0.45f ? (d > 0.35f ? ivory : border) : Hex(0x7a1a1c));
    const float flower = std::hypot(std::abs(x) - 0.28f, std::abs(y) - 0.26f);
    if (flower < 0.05f) c = flower < 0.02f ? gold : border;
    return Scale(c, 0.88f + 0.2f * Hash(static_cast<int>(u * 256), static_cast<int>(v * 256), 140));
  });
}

Image RoughPlanks() {
  return Paint(256, 256, [](float u, float v) {
    Rgb c = Wood(u, v, Hex(0x5e4630), Hex(0x9a7a52), 150, 2.5f);
    // The factor on u makes the knot three times narrower in u than in v. It is darkest in the
    // middle, 0.55, and rises to 0.87 at its rim.
    const float knot = std::hypot((u - 0.3f) * 3, v - 0.55f);
    if (knot < 0.08f) c = Scale(c, 0.55f + knot * 4);
    const float edge = std::min(v, 1 - v);
    if (edge < 0.04f) c = Scale(c, 0.5f);
    for (float nx : {0.08f, 0.92f})
      if (std::hypot((u - nx) * 4, v - 0.5f) < 0.06f) c = Hex(0x2a2a2c);  // nail heads
    return c;
  });
}

Image Concrete() {
  return Paint(128, 128, [](float u, float v) {
    const float m = Fbm(u * 8, v * 8, 8, 160, 5);
    const float pits = Hash(static_cast<int>(u * 128), static_cast<int>(v * 128), 161) > 0.97f ? 0.7f : 1.0f;
    return Scale(Hex(0x6d6a63), (0.82f + m * 0.3f) * pits);
  });
}

Image Painting(int seed) {
  return Paint(128, 160, [seed](float u, float v) {
    // The image is 160 high and 128 wide, and 160 / 128 = 1.25, so the frame is about 10 pixels
    // thick on all four sides.
    const float frame = std::min({u, v * 1.25f, 1 - u, (1 - v) * 1.25f});
    if (frame < 0.08f) return Scale(Hex(0x8a6a2e), frame < 0.02f || frame > 0.06f ? 0.6f : 1.0f);
    // The horizon depends on u alone. The seed shifts its wave and also picks the noise, so each
    // painting gets its own hills.
    const float hill = 0.62f + 0.08f * std::sin(u * 5 + static_cast<float>(seed)) + 0.04f * Fbm(u * 4, 0, 4, seed, 3);
    Rgb c = Mix(Hex(0x2d3a44), Hex(0x6b5a3e), std::clamp(v / hill, 0.0f, 1.0f));  // storm sky down to the horizon
    if (v > hill) c = Mix(Hex(0x1c2116), Hex(0x0b0d08), (v - hill) / (1 - hill));
    // Places the house by the remainder of the seed: 3 gives u = 0.40 and 8 gives 0.70. The window
    // follows it and has to be drawn after it.
    const float hx = 0.55f + 0.15f * static_cast<float>(seed % 3 - 1);
    if (std::abs(u - hx) < 0.05f && v > hill - 0.08f && v < hill + 0.01f) c = Hex(0x0b0906);  // a lone house
    if (std::abs(u - hx + 0.02f) < 0.008f && std::abs(v - hill + 0.05f) < 0.01f) c = Hex(0xc0903a);  // its lit window
    return Scale(c, 0.85f + 0.25f * Fbm(u * 20, v * 20, 20, seed + 5, 2));  // brush strokes
  });
}

Image Baize() {
  return Paint(128, 128, [](float u, float v) {
    return Scale(Hex(0x1f3b27), 0.85f + 0.2f * Fbm(u * 16, v * 16, 16, 170, 3));
  });
}

bool MakeTextures(const std::vector<int>& roomNumbers, std::vector<NamedImage>& out, std::string* error) {
  // Images are appended to whatever `out` holds already. When lettering fails, those added so far
  // stay in it.
  out.push_back({"Wallpaper", Wallpaper()});
  out.push_back({"WallpaperStripe", StripedWallpaper()});
  out.push_back({"Carpet", Carpet()});
  out.push_back({"WoodFloor", WoodFloor()});
  out.push_back({"Tiles", MarbleTiles()});
  out.push_back({"Plaster", Plaster()});
  out.push_back({"Window", NightWindow()});
  out.push_back({"DayWindow", DayWindow()});
  out.push_back({"EveningWindow", EveningWindow()});
  out.push_back({"DoorWood", DoorWood()});
  out.push_back({"DarkWood", DarkWood()});
  out.push_back({"Brass", Brass()});
  out.push_back({"Marble", Marble()});
  out.push_back({"Leather", Leather()});
  out.push_back({"Bedspread", Bedspread()});
  out.push_back({"Linen", Linen()});
  out.push_back({"Rug", Rug()});
  out.push_back({"Planks", RoughPlanks()});
  out.push_back({"Concrete", Concrete()});
  out.push_back({"PaintingStorm", Painting(3)});
  out.push_back({"PaintingMoor", Painting(8)});
  out.push_back({"Baize", Baize()});

  const Rgb ink = Hex(0x1a1208);
  for (int n : roomNumbers) {
    // Each number gets a fresh plate, since the text is drawn into it. The point 64, 32 is the
    // middle of the 128 x 64 image.
    Image plate = Plate(Hex(0xc09a48), Hex(0x5a4420));
    if (!DrawText(plate, kSerifFont, std::to_string(n), 38, 64, 32, ink, error)) return false;
    // The name ends in the bare number, the same form as the material path Numbers/<n>. A number
    // listed twice gives two images of one name.
    out.push_back({"Numbers/" + std::to_string(n), std::move(plate)});
  }
  Image exit(128, 64, Hex(0x0e5a2a));
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 128; ++x)
      if (std::min({x, y, 127 - x, 63 - y}) < 4) exit.Set(x, y, Hex(0xd8e8d8));
  if (!DrawText(exit, kSansFont, "EXIT", 30, 64, 32, Hex(0xf0fff0), error)) return false;
  out.push_back({"ExitSign", std::move(exit)});
  Image reception = Plate(Hex(0xc09a48), Hex(0x5a4420));
  if (!DrawText(reception, kSerifFont, "RECEPTION", 14, 64, 32, ink, error)) return false;
  out.push_back({"PlaqueReception", std::move(reception)});
  Image stairs = Plate(Hex(0xc09a48), Hex(0x5a4420));
  if (!DrawText(stairs, kSerifFont, "STAIRS", 18, 64, 32, ink, error)) return false;
  out.push_back({"PlaqueStairs", std::move(stairs)});
  return true;
}

}  // namespace genhotel
