/*
 * Rasterises glyphs on first request and packs them into shared texture pages. A lookup goes from
 * the slot map to FreeType, then to a reserved spot in the newest page, and the result is stored
 * under face, glyph and size. Slots are never evicted, so page positions stay valid as long as the
 * atlas lives.
 */
#include <algorithm>

#include "engine/core/log.h"
#include "engine/ui/text/font_private.h"

namespace dw::text {

namespace {
constexpr int kPadding = 1;  // empty texels around each glyph so neighbours never bleed
constexpr int kMaxPixels = 512;

// Face in the top 8 bits, size in bits 32 to 47, glyph in the low 32: face 1, 16 px, glyph 5 gives
// 0x0100001000000005.
uint64_t Key(int face, uint32_t glyph, int pixels) {
  return (static_cast<uint64_t>(face & 0xFF) << 56) | (static_cast<uint64_t>(pixels & 0xFFFF) << 32) | glyph;
}
}  // namespace

// Sizes are clamped before the key is made, so a 600 px request shares the 512 px slot. The
// returned reference survives later insertions, because unordered_map does not move its elements.
const GlyphSlot& GlyphAtlas::Get(std::vector<Face>& faces, int face, uint32_t glyph, int pixels) {
  pixels = std::clamp(pixels, 1, kMaxPixels);
  const uint64_t key = Key(face, glyph, pixels);
  if (auto it = slots_.find(key); it != slots_.end()) return it->second;
  GlyphSlot slot;
  if (face >= 0 && face < static_cast<int>(faces.size())) slot = Rasterise(faces[static_cast<size_t>(face)], glyph, pixels);
  // Empty and failed slots are stored too, so a glyph that cannot be drawn is not tried or logged
  // again.
  return slots_.emplace(key, slot).first->second;
}

// Fills shelves left to right and top to bottom. On a fresh page a 10x12 glyph lands at (1, 1),
// the next starts at x = 12, and the shelf is 13 high.
bool GlyphAtlas::Reserve(int w, int h, int& page, int& x, int& y) {
  const int pw = w + kPadding, ph = h + kPadding;
  if (pw > kPageSize || ph > kPageSize) return false;
  if (pages_.empty() || shelfX_ + pw > kPageSize) {
    shelfY_ += shelfH_;
    shelfX_ = kPadding;
    shelfH_ = 0;
  }
  // Only the last page takes new glyphs; space left on earlier pages stays unused.
  if (pages_.empty() || shelfY_ + ph > kPageSize) {
    auto image = std::make_shared<Image2D>();
    image->width = image->height = kPageSize;
    image->rgba.assign(static_cast<size_t>(kPageSize) * kPageSize * 4, 0);
    // White everywhere: quads multiply it by the text colour; coverage lives in alpha.
    for (size_t i = 0; i < image->rgba.size(); i += 4) image->rgba[i] = image->rgba[i + 1] = image->rgba[i + 2] = 255;
    pages_.push_back(std::move(image));
    shelfX_ = shelfY_ = kPadding;
    shelfH_ = 0;
  }
  page = static_cast<int>(pages_.size()) - 1;
  x = shelfX_;
  y = shelfY_;
  shelfX_ += pw;
  shelfH_ = std::max(shelfH_, ph);
  return true;
}

GlyphSlot GlyphAtlas::Rasterise(Face& face, uint32_t glyph, int pixels) {
  GlyphSlot slot;
  // The pixel size is state on the FreeType face, so it is set again only when it differs from the
  // last one.
  if (face.rasterPixels != pixels) {
    if (FT_Set_Pixel_Sizes(face.ft, 0, static_cast<FT_UInt>(pixels)) != 0) return slot;
    face.rasterPixels = pixels;
  }
  if (FT_Load_Glyph(face.ft, glyph, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return slot;
  if (FT_Render_Glyph(face.ft->glyph, FT_RENDER_MODE_LIGHT) != 0) return slot;
  const FT_Bitmap& bm = face.ft->glyph->bitmap;
  slot.w = static_cast<int>(bm.width);
  slot.h = static_cast<int>(bm.rows);
  slot.left = face.ft->glyph->bitmap_left;
  slot.top = face.ft->glyph->bitmap_top;
  if (slot.w == 0 || slot.h == 0 || bm.pixel_mode != FT_PIXEL_MODE_GRAY) return slot;
  if (!Reserve(slot.w, slot.h, slot.page, slot.x, slot.y)) {
    LogWarning("font '{}': glyph {} at {} px does not fit the glyph atlas", face.file, glyph, pixels);
    slot.page = -1;
    return slot;
  }
  Image2D& image = *pages_[static_cast<size_t>(slot.page)];
  for (int row = 0; row < slot.h; ++row) {
    // Rows are stepped by pitch, not width, because FreeType may pad them.
    const unsigned char* src = bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch;
    uint8_t* dst = image.rgba.data() + (static_cast<size_t>(slot.y + row) * kPageSize + static_cast<size_t>(slot.x)) * 4;
    for (int col = 0; col < slot.w; ++col) dst[col * 4 + 3] = src[col];
  }
  ++image.version;
  return slot;
}

}  // namespace dw::text
