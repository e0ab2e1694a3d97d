/*
 * Turns one paragraph into positioned glyphs. It first gives each code point a bidi level, a
 * script and a face, then cuts the text wherever one of the three changes and shapes each piece
 * with HarfBuzz. Working arrays are indexed from the paragraph's start, while runs and clusters
 * carry positions in the whole text.
 */
#include "engine/ui/text/shaping.h"

#include <fribidi.h>

#include "engine/ui/text/font.h"
#include "engine/ui/text/font_private.h"

namespace dw::text {

namespace {

bool IsCommonScript(hb_script_t s) {
  return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Code points that belong with whatever precedes them: marks, joiners, variation selectors.
bool AttachesToPrevious(char32_t cp, hb_unicode_funcs_t* uf) {
  if (cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF)) return true;
  const hb_unicode_general_category_t gc = hb_unicode_general_category(uf, cp);
  return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK || gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

// Looks up the plain character mapping without shaping; glyph 0 is the missing glyph, so it counts
// as absent.
bool HasGlyph(const Face& face, char32_t cp) {
  hb_codepoint_t g = 0;
  return hb_font_get_nominal_glyph(face.hb, cp, &g) && g != 0;
}

}  // namespace

ShapedParagraph ShapeParagraph(FontImpl& font, const std::u32string& text, int begin, int end, float pixels) {
  ShapedParagraph p;
  p.begin = begin;
  p.end = end;
  const int len = end - begin;
  // An empty paragraph or a font without faces yields no runs. This also guarantees that the face
  // order below has a first element.
  if (len <= 0 || font.faces.empty()) return p;
  const char32_t* str = text.data() + begin;
  const auto n = static_cast<size_t>(len);

  // Bidi levels (rules P2-P3 pick the direction from the first strong character).
  std::vector<FriBidiCharType> types(n);
  std::vector<FriBidiBracketType> brackets(n);
  std::vector<FriBidiLevel> levels(n, 0);
  static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
  const auto* fstr = reinterpret_cast<const FriBidiChar*>(str);
  fribidi_get_bidi_types(fstr, len, types.data());
  fribidi_get_bracket_types(fstr, len, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;
  // If FriBidi fails, the paragraph is treated as a single left-to-right level.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction, levels.data()) == 0)
    std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
  p.baseLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
  p.levels.assign(levels.begin(), levels.end());

  // Scripts: neutral characters take the script around them.
  hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> rawScript(n), script(n);
  for (size_t i = 0; i < n; ++i) rawScript[i] = hb_unicode_script(uf, str[i]);
  // The forward pass hands each neutral the script before it; leading neutrals have none and stay
  // common.
  hb_script_t last = HB_SCRIPT_COMMON;
  for (size_t i = 0; i < n; ++i) {
    if (!IsCommonScript(rawScript[i])) last = rawScript[i];
    script[i] = last;
  }
  // The backward pass fills those from the script that follows: in "1 абв" the digit and the space
  // become Cyrillic. Text with no real script at all, such as "123", ends up Latin.
  hb_script_t next = HB_SCRIPT_LATIN;
  for (size_t i = n; i-- > 0;) {
    if (!IsCommonScript(rawScript[i])) next = rawScript[i];
    if (IsCommonScript(script[i])) script[i] = next;
  }

  // Faces: the first face (in language order) that has the code point; neutrals and marks stay
  // with the face before them when it can show them, so runs do not break for a space.
  const std::vector<int>& order = font.FaceOrder();
  // The preferred face is the starting value, so a code point no face can show keeps it and is
  // shaped as the missing glyph.
  std::vector<int> faceOf(n, order.front());
  for (size_t i = 0; i < n; ++i) {
    const char32_t cp = str[i];
    const int prev = i > 0 ? faceOf[i - 1] : -1;
    // Taken without a glyph test: a mark placed in another face would land in a separate run,
    // where it could not be positioned on its base.
    if (prev >= 0 && (AttachesToPrevious(cp, uf) || cp < 0x20)) {
      faceOf[i] = prev;
      continue;
    }
    // A space after a Han character stays in the Han face even if an earlier face in the order has
    // one too.
    if (prev >= 0 && IsCommonScript(rawScript[i]) && HasGlyph(font.faces[static_cast<size_t>(prev)], cp)) {
      faceOf[i] = prev;
      continue;
    }
    for (int f : order)
      if (HasGlyph(font.faces[static_cast<size_t>(f)], cp)) {
        faceOf[i] = f;
        break;
      }
  }

  // Runs and shaping. The whole paragraph is given as context so Arabic joins across runs.
  p.advance.assign(n, 0.0f);
  // One buffer serves all runs. Clearing its contents also drops direction, script and language,
  // so they are set again for each run.
  hb_buffer_t* buffer = hb_buffer_create();
  // The language lets a font choose regional glyph forms; without one, HarfBuzz's default from the
  // process locale is used.
  hb_language_t language = Font::Language().empty() ? hb_language_get_default()
                                                     : hb_language_from_string(Font::Language().c_str(), -1);
  for (size_t runStart = 0; runStart < n;) {
    size_t runEnd = runStart + 1;
    while (runEnd < n && levels[runEnd] == levels[runStart] && script[runEnd] == script[runStart] &&
           faceOf[runEnd] == faceOf[runStart])
      ++runEnd;
    ShapedRun run;
    run.begin = begin + static_cast<int>(runStart);
    run.end = begin + static_cast<int>(runEnd);
    run.level = levels[runStart];
    run.face = faceOf[runStart];
    Face& face = font.faces[static_cast<size_t>(run.face)];
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(str), len, static_cast<unsigned>(runStart),
                        static_cast<int>(runEnd - runStart));
    hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script[runStart]);
    hb_buffer_set_language(buffer, language);
    hb_shape(face.hb, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    // HarfBuzz answers in font units: at 20 px with 1000 units per em, an advance of 500 becomes
    // 10 px.
    const float scale = pixels / face.unitsPerEm;
    run.glyphs.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
      ShapedGlyph sg;
      sg.face = run.face;
      sg.glyph = info[g].codepoint;
      // Clusters count from the start of the string handed over, here the paragraph, so begin is
      // added: cluster 3 in a paragraph starting at 10 is code point 13.
      sg.cluster = begin + static_cast<int>(info[g].cluster);
      sg.advance = static_cast<float>(pos[g].x_advance) * scale;
      sg.xOffset = static_cast<float>(pos[g].x_offset) * scale;
      sg.yOffset = static_cast<float>(pos[g].y_offset) * scale;
      // Summed because a cluster may produce several glyphs. When "fi" forms a ligature, the whole
      // width sits on the "f" and the "i" keeps 0, so adding up a range does not count it twice.
      p.advance[info[g].cluster] += sg.advance;
      run.glyphs.push_back(sg);
    }
    p.runs.push_back(std::move(run));
    runStart = runEnd;
  }
  hb_buffer_destroy(buffer);
  return p;
}

}  // namespace dw::text
