/*
 * Draws the quads of a draw list into an RGBA byte image on the CPU. Quads are blended in list
 * order over what the target already holds, so repeated draws accumulate until the image is
 * cleared. Both clearing and drawing raise the image's version once its pixels are written.
 */
#include "engine/ui/software_blit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/png_file.h"

namespace dw {
namespace {

// Clamping comes first, so out-of-range colours saturate instead of wrapping: 1.2 gives 255, and
// 0.5 gives 127.5, which rounds to 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// The sorted corners serve only to find the covered pixels. Sampling uses the quad's own signed
// corners, so a quad with x0 > x1 comes out mirrored.
void BlitQuad(const Quad2D& q, Image2D& target) {
  float x0 = std::min(q.x0, q.x1), x1 = std::max(q.x0, q.x1);
  float y0 = std::min(q.y0, q.y1), y1 = std::max(q.y0, q.y1);
  // Also keeps the divisions by the quad's width and height below away from zero.
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return;
  float lx = x0, ly = y0, hx = x1, hy = y1;
  if (q.clip) {
    lx = std::max(lx, q.cx0);
    ly = std::max(ly, q.cy0);
    hx = std::min(hx, q.cx1);
    hy = std::min(hy, q.cy1);
  }
  // Pixels whose centres lie inside the quad.
  const int px0 = std::max(0, static_cast<int>(std::ceil(lx - 0.5f)));
  const int py0 = std::max(0, static_cast<int>(std::ceil(ly - 0.5f)));
  // The range is half-open: edges 10.2 and 12.6 give pixels 10 to 12, and quads that share an edge
  // never both draw a pixel.
  const int px1 = std::min(target.width, static_cast<int>(std::ceil(hx - 0.5f)));
  const int py1 = std::min(target.height, static_cast<int>(std::ceil(hy - 0.5f)));
  const Image2D* tex = q.image.get();
  // A missing, empty or undersized image makes the quad a plain colour fill.
  const bool textured = tex && tex->width > 0 && tex->height > 0 &&
                        tex->rgba.size() >= static_cast<size_t>(tex->width) * static_cast<size_t>(tex->height) * 4;
  for (int y = py0; y < py1; ++y) {
    const float fy = (static_cast<float>(y) + 0.5f - q.y0) / (q.y1 - q.y0);
    for (int x = px0; x < px1; ++x) {
      float r = q.color.r, g = q.color.g, b = q.color.b, a = q.color.a;
      if (textured) {
        const float fx = (static_cast<float>(x) + 0.5f - q.x0) / (q.x1 - q.x0);
        const float u = q.u0 + fx * (q.u1 - q.u0), v = q.v0 + fy * (q.v1 - q.v0);
        // The clamp keeps u = 1 inside the image: with width 4 it would select texel 4, and
        // becomes 3.
        const int tx = std::clamp(static_cast<int>(std::floor(u * static_cast<float>(tex->width))), 0, tex->width - 1);
        const int ty = std::clamp(static_cast<int>(std::floor(v * static_cast<float>(tex->height))), 0, tex->height - 1);
        const uint8_t* t = tex->rgba.data() + (static_cast<size_t>(ty) * static_cast<size_t>(tex->width) + static_cast<size_t>(tx)) * 4;
        r *= t[0] / 255.0f;
        g *= t[1] / 255.0f;
        b *= t[2] / 255.0f;
        a *= t[3] / 255.0f;
      }
      if (a <= 0) continue;
      uint8_t* d = target.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(target.width) + static_cast<size_t>(x)) * 4;
      const float da = d[3] / 255.0f;
      // Dividing by the resulting alpha keeps colours straight: half-opaque red over a fully
      // transparent pixel stays full red at alpha 0.5.
      const float oa = a + da * (1 - a);
      const auto mix = [&](float s, uint8_t dst) { return oa > 0 ? (s * a + dst / 255.0f * da * (1 - a)) / oa : 0.0f; };
      d[0] = ToByte(mix(r, d[0]));
      d[1] = ToByte(mix(g, d[1]));
      d[2] = ToByte(mix(b, d[2]));
      d[3] = ToByte(oa);
    }
  }
}

}  // namespace

void ClearImage(Image2D& target, Color color) {
  target.rgba.resize(static_cast<size_t>(target.width) * static_cast<size_t>(target.height) * 4);
  const uint8_t c[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (size_t i = 0; i < target.rgba.size(); i += 4) std::copy(c, c + 4, target.rgba.begin() + static_cast<ptrdiff_t>(i));
  ++target.version;
}

void BlitDrawList(const DrawList2D& list, Image2D& target) {
  // A buffer that does not match the size is allocated and made transparent first, since BlitQuad
  // indexes it unchecked.
  if (target.rgba.size() != static_cast<size_t>(target.width) * static_cast<size_t>(target.height) * 4)
    ClearImage(target, {0, 0, 0, 0});
  for (const Quad2D& q : list.quads) BlitQuad(q, target);
  ++target.version;
}

bool WritePng(const Image2D& image, const std::string& path) {
  return WritePng(path, image.width, image.height, image.rgba);
}

}  // namespace dw
