// Shaping, fallback and layout of text with the game's font manifest and real system fonts.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/utf8.h"
#include "ui_fixture.h"

namespace {

using dw::LayoutText;
using dw::TextLayout;
using dw::TextStyle;

TextStyle Style(float size, dw::TextAnchor anchor = dw::TextAnchor::UpperLeft) {
  TextStyle s;
  s.fontSize = size;
  s.alignment = anchor;
  return s;
}

// Drops positions and offsets and keeps the layout's glyph order, so two shapings can be compared
// by glyph alone.
std::vector<uint32_t> GlyphIds(const TextLayout& l) {
  std::vector<uint32_t> ids;
  for (const auto& g : l.glyphs) ids.push_back(g.glyph);
  return ids;
}

// The font language is global to the process. It is reset before and after each test, so a test
// that sets one does not change the fonts of the next.
class TextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = dwtest::UiFont();
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference font
    // without checking it.
    ASSERT_TRUE(font);
    dw::Font::SetLanguage("");
  }
  void TearDown() override { dw::Font::SetLanguage(""); }
  std::shared_ptr<const dw::Font> font;
};

TEST_F(TextTest, ArabicLettersJoinAndReadRightToLeft) {
  const std::string word = "سلام";
  // The box is much wider than the word, so wrapping can't interfere with the shaping.
  const TextLayout joined = LayoutText(*font, word, Style(32), {1000, 100});
  ASSERT_FALSE(joined.glyphs.empty());
  EXPECT_EQ(joined.missingGlyphs, 0);
  EXPECT_TRUE(joined.rightToLeft);

  // Each letter alone is shaped in its isolated form.
  std::vector<uint32_t> isolated;
  const dw::text::DecodedText letters = dw::text::DecodeUtf8(word);
  for (size_t i = 0; i < letters.codepoints.size(); ++i) {
    std::string one;
    dw::text::AppendUtf8(one, letters.codepoints[i]);
    const TextLayout l = LayoutText(*font, one, Style(32), {1000, 100});
    ASSERT_EQ(l.glyphs.size(), 1u);
    isolated.push_back(l.glyphs[0].glyph);
  }
  // The lists are compared as a whole, which a mere difference in order would also satisfy. The
  // check on the first letter below is therefore the stricter one.
  EXPECT_NE(GlyphIds(joined), isolated);
  // The first letter (seen) takes its initial form inside the word.
  const auto first = std::find_if(joined.glyphs.begin(), joined.glyphs.end(), [](const auto& g) { return g.byteOffset == 0; });
  ASSERT_NE(first, joined.glyphs.end());
  EXPECT_NE(first->glyph, isolated[0]);

  // On screen, left to right, the clusters go from the end of the word to its start.
  std::vector<dw::LaidGlyph> visual = joined.glyphs;
  std::sort(visual.begin(), visual.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
  // Each letter takes two bytes, so the offsets fall within 6, 4, 2, 0 from left to right. A
  // ligature may leave one of them out, but the order must still be strictly falling.
  for (size_t i = 1; i < visual.size(); ++i) EXPECT_GT(visual[i - 1].byteOffset, visual[i].byteOffset);
}

TEST_F(TextTest, LatinBeforeArabicStaysOnTheLeftInALeftToRightParagraph) {
  const TextLayout l = LayoutText(*font, "Hi سلام", Style(32), {1000, 100});
  // The paragraph takes its direction from the first strong letter, here the Latin H, even though
  // most of the letters are Arabic.
  EXPECT_FALSE(l.rightToLeft);
  const auto h = std::find_if(l.glyphs.begin(), l.glyphs.end(), [](const auto& g) { return g.byteOffset == 0; });
  ASSERT_NE(h, l.glyphs.end());
  for (const auto& g : l.glyphs) EXPECT_GE(g.x, h->x);
}

TEST_F(TextTest, EveryLanguageOfTheGameHasGlyphs) {
  struct Case {
    const char* language;
    const char* text;
  };
  const Case cases[] = {
      {"en", "Loading"},           {"ru", "Загрузка, Привет мир"}, {"ar", "جار التحميل"},
      {"ja", "読み込み中、カタカナ"}, {"ko", "로딩 중 한국어"},       {"zh", "加载中文本"},
      {"zh-Hant", "載入中"},        {"tr", "Yükleniyor ğüşıöç"},    {"de", "Größe Straße"},
  };
  for (const Case& c : cases) {
    // Set before the layout, because the language can change which face serves a character, as the
    // next test shows.
    dw::Font::SetLanguage(c.language);
    const TextLayout l = LayoutText(*font, c.text, Style(24), {2000, 100});
    EXPECT_EQ(l.missingGlyphs, 0) << c.language << ": " << c.text;
    EXPECT_FALSE(l.glyphs.empty()) << c.language;
  }
}

TEST_F(TextTest, TheLanguagePicksTheFaceForHanCharacters) {
  dw::Font::SetLanguage("ja");
  // The same character is laid out under both languages, so only the language can account for a
  // different face. at(0) throws if the layout is empty, which fails the test instead of reading
  // past the end.
  const int japanese = LayoutText(*font, "語", Style(24), {100, 100}).glyphs.at(0).face;
  // The language is given here as a name, not as a code such as "ja", and must select a face all
  // the same.
  dw::Font::SetLanguage("Chinese");
  const int chinese = LayoutText(*font, "語", Style(24), {100, 100}).glyphs.at(0).face;
  EXPECT_NE(japanese, chinese);
  EXPECT_EQ(font->FaceFile(japanese), font->FaceFile(chinese));  // one collection, two faces
}

TEST_F(TextTest, WrappingKeepsEveryLineInsideTheWidth) {
  struct Case {
    const char* text;
    float width;
    bool breaksAtSpaces;
  };
  const Case cases[] = {
      {"the quick brown fox jumps over the lazy dog", 120, true},
      {"Съешь же ещё этих мягких французских булок", 150, true},
      {"日本語のテキストを折り返します", 100, false},
      {"中文文本可以在任何字符之间换行", 90, false},
      {"Supercalifragilisticexpialidocious", 60, false},  // one word: broken anywhere
  };
  for (const Case& c : cases) {
    // The height of 1000 leaves room for all the lines, since lines that don't fit the box are
    // dropped by default and would spoil the glyph count.
    const TextLayout l = LayoutText(*font, c.text, Style(20), {c.width, 1000});
    EXPECT_GT(l.lines.size(), 1u) << c.text;
    size_t glyphs = 0;
    for (const dw::LaidLine& line : l.lines) {
      EXPECT_LE(line.width, c.width + 0.01f) << c.text;
      glyphs += static_cast<size_t>(line.glyphCount);
      // The first line follows no break, so it is left out. For the others, the byte just before
      // the line must be the space the break was made at.
      if (c.breaksAtSpaces && line.byteBegin > 0) {
        EXPECT_EQ(c.text[line.byteBegin - 1], ' ') << c.text;
      }
    }
    // Nothing lost but the spaces at the breaks.
    const TextLayout one = LayoutText(*font, c.text, Style(20), {100000, 1000});
    // Each break at a space swallows one space glyph, so a text on 4 lines has 3 glyphs fewer than
    // on a single line. This relies on the samples having single spaces between words. Texts
    // broken between characters lose nothing.
    EXPECT_EQ(glyphs + (c.breaksAtSpaces ? l.lines.size() - 1 : 0), one.glyphs.size()) << c.text;
  }
}

TEST_F(TextTest, OverflowModesKeepLinesAsAsked) {
  const std::string text = "one two three four five six";
  TextStyle s = Style(20);
  s.horizontalOverflow = dw::HorizontalWrapMode::Overflow;
  EXPECT_EQ(LayoutText(*font, text, s, {50, 1000}).lines.size(), 1u);

  // The height of a one-line layout gives the line height, so the boxes below hold for whatever
  // font is loaded.
  const float lineHeight = LayoutText(*font, "A", Style(20), {100, 100}).height;
  const std::string three = "a\nb\nc";
  // Only whole lines are kept: room for 1.5 lines shows one, and room for half a line shows none,
  // not even the first.
  EXPECT_EQ(LayoutText(*font, three, Style(20), {100, lineHeight * 1.5f}).lines.size(), 1u);
  EXPECT_EQ(LayoutText(*font, three, Style(20), {100, lineHeight * 0.5f}).lines.size(), 0u);
  TextStyle tall = Style(20);
  tall.verticalOverflow = dw::VerticalWrapMode::Overflow;
  // With vertical overflow the same half-line box keeps all three lines.
  EXPECT_EQ(LayoutText(*font, three, tall, {100, lineHeight * 0.5f}).lines.size(), 3u);
  EXPECT_EQ(LayoutText(*font, "\n\n", Style(20), {100, 1000}).lines.size(), 3u);  // empty lines count
}

TEST_F(TextTest, AlignmentPlacesTheBlockInTheBox) {
  const dw::Vec2 box{300, 200};
  // The default alignment is the upper left, so this layout measures the size of the text and also
  // serves as the zero position for the others.
  const TextLayout probe = LayoutText(*font, "Hi", Style(20), box);
  const float w = probe.lines.at(0).width, h = probe.height;
  struct Case {
    dw::TextAnchor anchor;
    float x, top;
  };
  const Case cases[] = {
      {dw::TextAnchor::UpperLeft, 0, 0},
      {dw::TextAnchor::MiddleCenter, (box.x - w) / 2, (box.y - h) / 2},
      {dw::TextAnchor::LowerRight, box.x - w, box.y - h},
      {dw::TextAnchor::UpperRight, box.x - w, 0},
      {dw::TextAnchor::LowerLeft, 0, box.y - h},
  };
  // The probe's line starts at the top of the box, so its baseline is the distance from the line's
  // top to its baseline. Subtracting it from another layout's baseline gives the top of that line.
  const float ascent = probe.lines[0].baseline;
  for (const Case& c : cases) {
    // With a text 20 wide, for instance, the centred line must start at (300 - 20) / 2 = 140 and
    // the right-aligned one at 280, within one unit.
    const TextLayout l = LayoutText(*font, "Hi", Style(20, c.anchor), box);
    EXPECT_NEAR(l.lines.at(0).x, c.x, 1.0f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(l.lines[0].baseline - ascent, c.top, 1.0f) << static_cast<int>(c.anchor);
  }
}

TEST(Utf8Test, MalformedBytesBecomeReplacementCharacters) {
  // The literal is split after \xC3 because a hex escape takes in all the hex digits that follow,
  // and the letter b is one. The bytes are a lead byte without its continuation, a three-byte
  // sequence cut after two, a valid four-byte character and an overlong zero.
  const std::string bad = std::string("a\xC3") + "b\xE2\x82" + std::string("\xF0\x9F\x98\x80") + "\xC0\x80";
  const dw::text::DecodedText d = dw::text::DecodeUtf8(bad);
  // Each bad byte becomes its own replacement character, so the cut sequence and the overlong zero
  // give two each.
  const std::u32string expected = U"a\uFFFDb\uFFFD\uFFFD\U0001F600\uFFFD\uFFFD";
  EXPECT_EQ(d.codepoints, expected);
  // One more offset than characters: the last entry is the length in bytes, so the end of
  // character i can be read from entry i + 1 even for the final one. Here that is 9 offsets for 8
  // characters, ending at 11.
  ASSERT_EQ(d.byteOffsets.size(), d.codepoints.size() + 1);
  EXPECT_TRUE(std::is_sorted(d.byteOffsets.begin(), d.byteOffsets.end()));
  EXPECT_EQ(d.byteOffsets.back(), static_cast<int>(bad.size()));
}

class FontManifestTest : public ::testing::Test {
 protected:
  // The temporary stream closes at the end of its statement, so the file is complete when the path
  // is returned. The same name overwrites an earlier file.
  std::string Write(const std::string& name, const std::string& body) {
    const std::string dir = ::testing::TempDir() + "/ui-font-test";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/" + name;
    std::ofstream(path) << body;
    return path;
  }
  dwtest::LogCapture log;
};

TEST_F(FontManifestTest, BadManifestsAreRejectedNamingFileAndField) {
  struct Case {
    const char* name;
    const char* body;
    const char* message;
  };
  // The garbage case names the manifest itself as its font. It must be found and then refused for
  // its content, so the relative name has to be resolved in the manifest's own folder.
  const Case cases[] = {
      {"broken.json", "{\"faces\": [", "malformed JSON"},
      {"nofaces.json", "{\"fonts\": []}", "field 'faces'"},
      {"missing.json", "{\"faces\": [{\"file\": \"/nonexistent/font.ttf\"}]}", "faces[0].file"},
      {"garbage.json", "{\"faces\": [{\"file\": \"garbage.json\"}]}", "not a font file"},
      {"badindex.json", "{\"faces\": [{\"file\": \"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\", \"index\": \"x\"}]}",
       "faces[0].index"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a message from an earlier manifest can't satisfy the checks.
    log.lines.clear();
    const std::string path = Write(c.name, c.body);
    // In the cases that list a face, it is the only one and it fails, which leaves nothing to
    // serve and makes the whole load return null.
    EXPECT_EQ(dw::Font::LoadManifest(path), nullptr) << c.name;
    EXPECT_TRUE(log.Contains(path)) << c.name;
    EXPECT_TRUE(log.Contains(c.message)) << c.name << ": " << (log.lines.empty() ? "" : log.lines.back());
  }
  EXPECT_EQ(dw::Font::LoadManifest("/nonexistent/manifest.json"), nullptr);
}

TEST_F(FontManifestTest, AFaceThatFailsIsSkippedAndTheRestServe) {
  // Needs the DejaVu font installed at this path, as the test relies on the second face loading.
  const std::string path = Write("partial.json",
                                 "{\"faces\": [{\"file\": \"missing.ttf\"},"
                                 " {\"file\": \"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf\"}]}");
  const auto font = dw::Font::LoadManifest(path);
  ASSERT_TRUE(font);
  // Only loaded faces are counted, while the log still uses the index from the manifest, so the
  // skipped face is reported as faces[0].
  EXPECT_EQ(font->FaceCount(), 1);
  EXPECT_TRUE(log.Contains("faces[0].file"));
  EXPECT_EQ(LayoutText(*font, "ok", Style(16), {100, 100}).missingGlyphs, 0);
}

TEST_F(FontManifestTest, BuiltinNamesMapToTheContentFont) {
  dwtest::SetUpUi();
  // The comparison is between pointers, so both calls must hand out the same loaded font, not two
  // equal copies.
  EXPECT_EQ(dw::Font::Builtin("Arial.ttf"), dw::Resources::Load<dw::Font>("Fonts/OskoArial"));
  EXPECT_EQ(dw::Font::Builtin("Comic.ttf"), nullptr);
  EXPECT_TRUE(log.Contains("Comic.ttf"));
}

}  // namespace
