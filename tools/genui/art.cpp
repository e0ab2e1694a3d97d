/*
 * Draws the menu pictures pixel by pixel into RGBA images, using no outside assets. The background
 * is painted in layers, sky, then silhouette, then fog, and each layer covers or tints the one
 * before. The star, boxes and icons instead work out a signed distance to their edge, in pixels,
 * and turn it into alpha for a soft outline. Detail that looks random comes from hashing pixel or
 * window positions, so the same size gives the same picture.
 */
#include "tools/genui/art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace genui {
namespace {

constexpr float kPi = 3.14159265f;

dw::Image2D Blank(int w, int h) {
  dw::Image2D img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  return img;
}

std::uint8_t Byte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Replaces the pixel without blending, and ignores positions outside the image. Colour is stored
// as given, not multiplied by alpha.
void Put(dw::Image2D& img, int x, int y, float r, float g, float b, float a) {
  if (x < 0 || y < 0 || x >= img.width || y >= img.height) return;
  std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
  p[0] = Byte(r);
  p[1] = Byte(g);
  p[2] = Byte(b);
  p[3] = Byte(a);
}

// A small integer hash: repeatable "random" detail without global state.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// Uses the low 24 bits of the hash, and both 0 and 1 can come out.
float Unit(std::uint32_t seed) { return static_cast<float>(Hash(seed) & 0xffffff) / static_cast<float>(0xffffff); }

float SmoothStep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Height of the hotel's roof line (in pixels from the bottom) at column x; 0 outside the building.
int Skyline(int x, int w, int h) {
  const float u = static_cast<float>(x) / static_cast<float>(w);
  const int body = static_cast<int>(h * 0.42f);
  // Beside the building the height is 7 to 12 percent of the image, and x / 37 holds it level for
  // 37 columns at a time.
  if (u < 0.08f || u > 0.92f) return static_cast<int>(h * 0.12f * (0.6f + 0.4f * Unit(static_cast<std::uint32_t>(x / 37))));
  int top = body;
  if (u > 0.40f && u < 0.60f) top = static_cast<int>(h * 0.56f);                       // central tower
  // Must come after the tower test, whose range contains this one. The spire rises from 0.56 of
  // the height at its sides to 0.66 in the middle.
  if (u > 0.47f && u < 0.53f) top = static_cast<int>(h * (0.56f + 0.10f * (1 - std::abs(u - 0.5f) / 0.03f)));  // spire
  if ((u > 0.15f && u < 0.18f) || (u > 0.82f && u < 0.85f)) top = body + static_cast<int>(h * 0.05f);  // chimneys
  return top;
}

// Distance from (px, py) to the segment (ax, ay)-(bx, by).
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
  const float ex = bx - ax, ey = by - ay;
  // Clamping t makes points beyond either end measure to that end. The two ends must differ, or
  // this divides by zero.
  const float t = std::clamp(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
  return std::hypot(px - ax - t * ex, py - ay - t * ey);
}

}  // namespace

dw::Image2D HotelBackground(int w, int h) {
  dw::Image2D img = Blank(w, h);
  const float moonX = w * 0.78f, moonY = h * 0.2f, moonR = h * 0.07f;
  for (int y = 0; y < h; ++y) {
    const float v = static_cast<float>(y) / static_cast<float>(h);
    for (int x = 0; x < w; ++x) {
      // Sky: deep violet at the top to a murky red glow at the horizon.
      float r = 0.03f + 0.16f * v * v, g = 0.02f + 0.03f * v, b = 0.07f + 0.05f * (1 - v);
      const float d = std::hypot(x - moonX, y - moonY);
      const float glow = std::exp(-d / (moonR * 2.5f)) * 0.25f;
      r += glow * 0.8f;
      g += glow * 0.75f;
      b += glow * 0.7f;
      if (d < moonR) {
        const float shade = 0.75f + 0.25f * Unit(static_cast<std::uint32_t>(x * 31 + y * 17)) * 0.3f;
        r = 0.85f * shade;
        g = 0.82f * shade;
        b = 0.72f * shade;
      }
      // The two hashes use different seeds, so a star's brightness is not tied to the test that
      // placed it. About 0.15 percent of the pixels above v = 0.55 pass.
      const std::uint32_t cell = static_cast<std::uint32_t>(x + y * w);
      if (v < 0.55f && Unit(cell * 7u + 3u) > 0.9985f) r = g = b = 0.6f + 0.4f * Unit(cell);
      Put(img, x, y, r, g, b, 1);
    }
  }
  // The silhouette, with a row of windows per floor; a few are lit a sickly yellow.
  const int floorH = std::max(8, h / 24), winW = std::max(4, w / 90);
  for (int x = 0; x < w; ++x) {
    const int top = Skyline(x, w, h);
    for (int y = h - top; y < h; ++y) {
      float r = 0.015f, g = 0.012f, b = 0.02f;
      // Floors are counted from the ground up, so the window rows stay put whatever the roof
      // height of the column.
      const int fromBottom = h - y;
      const int floorIndex = fromBottom / floorH, inFloor = fromBottom % floorH;
      const int column = x / (winW * 2), inColumn = x % (winW * 2);
      const bool building = x > w * 0.08f && x < w * 0.92f;
      // At 1280x720 a floor is 30 pixels and a window 14, so glass fills columns 7 to 20 of every
      // 28 and rows 11 to 27 of a floor. The last two tests keep windows off the lowest floors and
      // away from the roof line.
      const bool window = building && inColumn >= winW / 2 && inColumn < winW / 2 + winW && inFloor > floorH / 3 &&
                          inFloor < floorH - 2 && fromBottom > floorH * 2 && y > h - top + floorH / 2;
      if (window) {
        // Seeded by floor and column rather than by pixel, so a whole window shares one state:
        // about 7 percent yellow, 7 percent dark red, the rest unlit.
        const float lit = Unit(static_cast<std::uint32_t>(floorIndex * 977 + column * 131));
        if (lit > 0.93f) {
          r = 0.75f;
          g = 0.6f;
          b = 0.25f;
        } else if (lit > 0.86f) {
          r = 0.35f;
          g = 0.05f;
          b = 0.04f;
        } else {
          r = g = b = 0.04f;
        }
      }
      Put(img, x, y, r, g, b, 1);
    }
  }
  // Ground fog.
  for (int y = static_cast<int>(h * 0.8f); y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Edits the stored bytes because Put would overwrite the picture; the fog is added on top, a
      // little stronger in blue, and alpha stays as it was.
      std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      const float fog = SmoothStep(h * 0.8f, static_cast<float>(h), static_cast<float>(y)) * 0.25f *
                        (0.7f + 0.3f * std::sin(x * 0.01f + y * 0.03f));
      for (int c = 0; c < 3; ++c) p[c] = Byte(p[c] / 255.0f + fog * (c == 2 ? 0.5f : 0.4f));
    }
  return img;
}

dw::Image2D Star(int size) {
  dw::Image2D img = Blank(size, size);
  const float c = size * 0.5f, outer = size * 0.48f, inner = outer * 0.45f;
  // Ten corners, alternating outer and inner, the first pointing up (y down in the image).
  float vx[10], vy[10];
  for (int i = 0; i < 10; ++i) {
    const float r = i % 2 == 0 ? outer : inner, a = i * kPi / 5;
    vx[i] = c + r * std::sin(a);
    // The small shift down balances the margins, since the top point reaches further from the
    // centre than the lower two. At size 128 the star spans about y = 7.7 to 118.8.
    vy[i] = c + 0.04f * size - r * std::cos(a);
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float px = x + 0.5f, py = y + 0.5f;
      bool inside = false;
      float nearest = 1e9f;
      // j trails i by one and starts at 9, so the closing edge from the last corner to the first
      // is included.
      for (int i = 0, j = 9; i < 10; j = i++) {
        // Even-odd rule: each edge crossed to the right of the pixel flips `inside`. The first
        // test also rules out level edges, which would divide by zero.
        if ((vy[i] > py) != (vy[j] > py) && px < (vx[j] - vx[i]) * (py - vy[i]) / (vy[j] - vy[i]) + vx[i])
          inside = !inside;
        const float ex = vx[i] - vx[j], ey = vy[i] - vy[j];
        const float t = std::clamp(((px - vx[j]) * ex + (py - vy[j]) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        nearest = std::min(nearest, std::hypot(px - vx[j] - t * ex, py - vy[j] - t * ey));
      }
      // A pixel centre exactly on the edge gets alpha 0.5, and half a pixel either way reaches 1
      // or 0.
      const float alpha = std::clamp((inside ? nearest : -nearest) + 0.5f, 0.0f, 1.0f);
      if (alpha > 0) Put(img, x, y, 1, 1, 1, alpha);
    }
  return img;
}

dw::Image2D RoundedBox(int w, int h, int radius, int border, dw::Color fill, dw::Color edge) {
  dw::Image2D img = Blank(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Measures how far the pixel lies past the inner rectangle left after removing the radius
      // from each side; both values are 0 within it. For a 320x96 box with radius 22, pixel (0,
      // 48) gives qx = 21.5 and qy = 0, so `outside` is -0.5 and alpha is 1.
      const float qx = std::max(std::abs(x + 0.5f - w * 0.5f) - (w * 0.5f - radius), 0.0f);
      const float qy = std::max(std::abs(y + 0.5f - h * 0.5f) - (h * 0.5f - radius), 0.0f);
      const float outside = std::hypot(qx, qy) - radius;  // < 0 inside
      const float alpha = std::clamp(0.5f - outside, 0.0f, 1.0f);
      if (alpha <= 0) continue;
      const bool rim = outside > -static_cast<float>(border);
      const dw::Color col = rim ? edge : fill;
      // A slight vertical sheen keeps flat buttons from looking dead.
      const float sheen = rim ? 1.0f : 1.0f + 0.12f * (0.5f - static_cast<float>(y) / h);
      // The sheen runs from 1.06 at the top to about 0.94 at the bottom and touches only the fill.
      Put(img, x, y, col.r * sheen, col.g * sheen, col.b * sheen, col.a * alpha);
    }
  return img;
}

dw::Image2D Icon(const std::string& kind, int size) {
  dw::Image2D img = Blank(size, size);
  const float c = size * 0.5f, R = size * 0.42f, line = std::max(2.0f, size / 16.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - c, dy = y + 0.5f - c, d = std::hypot(dx, dy);
      // Signed cover in pixels, positive inside a stroke or shape. Taking the max joins shapes,
      // and the min keeps only their overlap.
      float cover = 0;
      if (kind == "globe") {
        // Positive within `line` of the circle on both sides, so the stroke is twice `line` wide:
        // 12 pixels at size 96.
        const float ring = line - std::abs(d - R);
        // Stretching dx lets an ellipse 0.45 R wide on each side be tested as a circle of radius
        // R.
        const float ellipse = std::hypot(dx / 0.45f, dy);
        const float meridian = d < R ? line - std::abs(ellipse - R) : -1;
        const float vertical = d < R ? line * 0.6f - std::abs(dx) : -1;
        const float equator = d < R ? line * 0.6f - std::abs(dy) : -1;
        const float lat = d < R ? line * 0.6f - std::abs(std::abs(dy) - R * 0.5f) : -1;
        cover = std::max({ring, meridian, vertical, equator, lat});
      } else if (kind == "play") {
        const float ring = line - std::abs(d - R);
        // Triangle pointing right, centred.
        const float tx = dx + R * 0.15f;
        // The left edge sits at dx = -0.5 R and the tip at dx = 0.4 R, with the slanted sides set
        // by the 1.7 slope.
        const float inside = std::min({tx + R * 0.35f, R * 0.55f - tx - std::abs(dy) * 1.7f});
        cover = std::max(ring, inside);
      } else if (kind == "shield") {
        const float top = -R * 0.9f, halfW = R * 0.8f;
        // Full width above the middle, then narrowing in a straight line to a point at dy = R.
        const float widthAt = dy < 0 ? halfW : halfW * std::max(0.0f, 1 - dy / (R * 1.0f));
        const float outline = std::min(dy - top, widthAt - std::abs(dx));
        // Peaks `line` pixels inside the outline and falls to 0 at the edge itself, so the border
        // lies wholly within the shield.
        const float ring = line - std::abs(outline - line);
        // A tick inside: two strokes meeting low and left of the centre.
        const float tick = std::min(SegmentDistance(dx, dy, -R * 0.35f, 0, -R * 0.1f, R * 0.28f),
                                    SegmentDistance(dx, dy, -R * 0.1f, R * 0.28f, R * 0.38f, -R * 0.3f));
        cover = std::max(outline > 0 ? ring : -1.0f, line * 0.8f - tick);
      }
      const float alpha = std::clamp(cover + 0.5f, 0.0f, 1.0f);
      if (alpha > 0) Put(img, x, y, 1, 1, 1, alpha);
    }
  return img;
}

// Each name becomes a file name, so renaming an entry renames the written picture.
std::vector<Picture> AllPictures() {
  std::vector<Picture> out;
  out.push_back({"menu_background", HotelBackground(1280, 720)});
  out.push_back({"star", Star(128)});
  out.push_back({"button", RoundedBox(320, 96, 22, 4, {0.16f, 0.05f, 0.06f, 0.97f}, {0.62f, 0.14f, 0.12f, 1})});
  out.push_back({"button_light", RoundedBox(320, 96, 22, 4, {0.18f, 0.18f, 0.2f, 0.97f}, {0.55f, 0.55f, 0.6f, 1})});
  out.push_back({"button_square", RoundedBox(128, 128, 24, 4, {0.18f, 0.18f, 0.2f, 0.97f}, {0.55f, 0.55f, 0.6f, 1})});
  out.push_back({"panel", RoundedBox(512, 384, 28, 5, {0.05f, 0.04f, 0.06f, 0.96f}, {0.35f, 0.1f, 0.1f, 1})});
  out.push_back({"icon_globe", Icon("globe", 96)});
  out.push_back({"icon_play", Icon("play", 96)});
  out.push_back({"icon_shield", Icon("shield", 96)});
  return out;
}

}  // namespace genui
