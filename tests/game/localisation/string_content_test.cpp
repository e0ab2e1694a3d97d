// The shipped language files: shape, the English wording, and that each override language is
// a real translation in its own script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/localisation/string_table.h"
#include "localisation_fixture.h"

namespace duskwell::test {
namespace {

// Checks the shipped language files as data, without filling the game's tables. Each file is
// loaded through LoadStringFile and compared with fixed id ranges, with the English file or with
// the letters of its language. The two counts here are the contract for the files: a new text
// needs the next free id in every language and a higher count. The script checks first turn UTF-8
// into code points, since a letter outside ASCII spans several bytes.
constexpr int kTranslateIds = 25;      // Translate ids in use: 0-24
constexpr int kTranslateTexIds = 114;  // TranslateTex ids in use: 0-113

std::vector<std::string> AllLanguages() {
  std::vector<std::string> out{kBaseLanguage};
  for (std::string_view l : kOverrideLanguages) out.emplace_back(l);
  return out;
}

// A std::map iterates in ascending key order, so the result can be compared directly with Range; a
// gap or an extra id makes the two differ.
std::vector<int> Keys(const std::map<int, std::string>& table) {
  std::vector<int> out;
  for (const auto& [id, text] : table) out.push_back(id);
  return out;
}

std::vector<int> Range(int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(i);
  return out;
}

// UTF-8 to code points; the files were already validated as UTF-8 by the JSON parser.
std::u32string Decode(std::string_view s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The lead byte gives the length of the sequence. This holds only for valid UTF-8: the bytes
    // that follow are read without a check of their own.
    const int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 0xE9, the letter é.
    char32_t cp = len == 1 ? b : b & (0x7F >> len);
    for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

class StringContentTest : public LocalisationTest {};

TEST_F(StringContentTest, EveryLanguageFileParsesCleanlyAndSetsExactlyTheIdsInUse) {
  for (const std::string& language : AllLanguages()) {
    SCOPED_TRACE(language);
    // A new recorder for each language ties an error to its file. The fixture has cleared the
    // cache, so the file is really parsed while the recorder listens.
    LogRecorder log;
    auto file = LoadStringFile(language);
    ASSERT_NE(file, nullptr);
    EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
    EXPECT_EQ(Keys(file->translate), Range(kTranslateIds));
    EXPECT_EQ(Keys(file->translateTex), Range(kTranslateTexIds));
  }
}

TEST_F(StringContentTest, TextsAreWholeTrimmedStringsAndSpokenLinesKeepTheirDash) {
  auto english = LoadStringFile(kBaseLanguage);
  ASSERT_NE(english, nullptr);
  for (const std::string& language : AllLanguages()) {
    SCOPED_TRACE(language);
    auto file = LoadStringFile(language);
    ASSERT_NE(file, nullptr);
    for (const auto* table : {&file->translate, &file->translateTex})
      for (const auto& [id, text] : *table) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(text.empty());
        EXPECT_NE(text.front(), ' ');
        EXPECT_NE(text.back(), ' ');
        EXPECT_EQ(text.find_first_of("{}%"), std::string::npos) << text;  // callers append, no placeholders
        EXPECT_NE(text, kEmptyString);
      }
    // Both directions count: a spoken line must keep the leading dash of the English one, and
    // other dialogue texts must not gain one. An id that English lacks makes at() throw, which
    // fails the test.
    for (const auto& [id, text] : file->translate)
      EXPECT_EQ(text.front() == '-', english->translate.at(id).front() == '-') << "Translate " << id << ": " << text;
  }
}

// Pins a sample of the English texts by id, so a change of wording or a shifted id must be made
// here as well.
TEST_F(StringContentTest, EnglishReadsWordForWord) {
  auto english = LoadStringFile(kBaseLanguage);
  ASSERT_NE(english, nullptr);
  const std::vector<std::pair<int, std::string>> translate = {
      {0, "-Hi"},
      {3, "-Good evening! I'll take you to your hotel."},
      {7, "Choose an enemy"},
      {8, "Your room is number 40. On the 4th floor!"},
      {9, "Night has fallen! Someone has died in the hotel!"},
  };
  const std::vector<std::pair<int, std::string>> translateTex = {
      {0, "Price"},
      {14, "First-Person View"},
      {28, "Out of ammo"},
      {38, "Loading"},
      {41, "Show all interactable items for 30 seconds"},
      {47, "Speed"},
      {54, "SMGs"},
      {66, "Skill activated. If there's an item nearby, your pet will find and mark it for you."},
      {69, "Search/Attack enemies"},
      {72, "+Food"},
      {84, "Hint! When an enemy is nearby, animals make a sound"},
  };
  for (const auto& [id, text] : translate) EXPECT_EQ(english->translate.at(id), text) << "Translate " << id;
  for (const auto& [id, text] : translateTex) EXPECT_EQ(english->translateTex.at(id), text) << "TranslateTex " << id;
}

TEST_F(StringContentTest, OverrideLanguagesAreTranslationsNotEnglishCopies) {
  auto english = LoadStringFile(kBaseLanguage);
  ASSERT_NE(english, nullptr);
  for (std::string_view key : kOverrideLanguages) {
    const std::string language(key);
    SCOPED_TRACE(language);
    auto file = LoadStringFile(language);
    ASSERT_NE(file, nullptr);
    int same = 0;
    int total = 0;
    auto count = [&](const std::map<int, std::string>& texts, const std::map<int, std::string>& base) {
      for (const auto& [id, text] : texts) {
        const auto it = base.find(id);
        // An id that English lacks counts towards the total but not as equal.
        same += it != base.end() && it->second == text ? 1 : 0;
        ++total;
      }
    };
    count(file->translate, english->translate);
    count(file->translateTex, english->translateTex);
    // A few words are spelled alike ("Normal"); a copied table would be almost all alike.
    EXPECT_LE(same * 10, total) << same << " of " << total << " entries equal English";
  }
}

// One check of a language against a predicate. A language may have several rows, each with its own
// predicate and strictness.
struct ScriptCase {
  const char* language;
  bool (*inScript)(char32_t);
  bool everyEntry;  // true: each text has a letter of the script; false: the file uses them somewhere
};

bool Cyrillic(char32_t c) { return c >= 0x0400 && c <= 0x04FF; }
bool ArabicLetter(char32_t c) { return c >= 0x0600 && c <= 0x06FF; }
// Covers the main block of Chinese characters, which Japanese kanji share, so this test alone
// cannot tell the two languages apart.
bool Han(char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; }
// One range spans hiragana and katakana, which follow each other in Unicode.
bool Kana(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }
bool KanaOrHan(char32_t c) { return Kana(c) || Han(c); }
bool Hangul(char32_t c) { return c >= 0xAC00 && c <= 0xD7AF; }
bool OneOf(char32_t c, std::u32string_view set) { return set.find(c) != std::u32string_view::npos; }
// The Latin-script languages are known only by their accented letters. Many texts have none and
// some letters are shared, as ü is by German and Turkish, so these sets are used for the file as a
// whole.
bool GermanLetter(char32_t c) { return OneOf(c, U"äöüßÄÖÜ"); }
bool FrenchLetter(char32_t c) { return OneOf(c, U"éèêàâçôûœÉÈÀÂ"); }
bool SpanishLetter(char32_t c) { return OneOf(c, U"ñáéíóú¡¿"); }
bool TurkishLetter(char32_t c) { return OneOf(c, U"şŞğĞıİçÇöÖüÜ"); }
bool PortugueseLetter(char32_t c) { return OneOf(c, U"ãõçáéíóúâêô"); }
bool ItalianLetter(char32_t c) { return OneOf(c, U"àèéìòù"); }

TEST_F(StringContentTest, EachLanguageWritesInItsOwnScript) {
  // Japanese has two rows: each text needs kana or Han, and kana must occur somewhere, because a
  // file of Han alone would also satisfy the first row.
  const ScriptCase cases[] = {
      {"Russian", Cyrillic, true},         {"Arabic", ArabicLetter, true},   {"Chinese", Han, true},
      {"Japanese", KanaOrHan, true},       {"Japanese", Kana, false},        {"Korean", Hangul, true},
      {"German", GermanLetter, false},     {"French", FrenchLetter, false},  {"Spanish", SpanishLetter, false},
      {"Turkish", TurkishLetter, false},   {"Portuguese", PortugueseLetter, false},
      {"Italian", ItalianLetter, false},
  };
  for (const ScriptCase& c : cases) {
    SCOPED_TRACE(c.language);
    auto file = LoadStringFile(c.language);
    ASSERT_NE(file, nullptr);
    bool anywhere = false;
    for (const auto* table : {&file->translate, &file->translateTex})
      for (const auto& [id, text] : *table) {
        const std::u32string cps = Decode(text);
        const bool has = std::any_of(cps.begin(), cps.end(), c.inScript);
        anywhere = anywhere || has;
        // The Arabic greeting keeps the English line.
        const bool exempt = std::string_view(c.language) == "Arabic" && table == &file->translate && id == 0;
        // The exempt greeting is spared only the check for each entry; it still takes part in the
        // search across the file.
        if (c.everyEntry && !exempt) {
          EXPECT_TRUE(has) << "id " << id << ": " << text;
        }
      }
    EXPECT_TRUE(anywhere);
  }
}

// The Han check also accepts Japanese, so the absence of kana is what shows that Japanese texts
// did not end up in this file.
TEST_F(StringContentTest, ChineseIsWrittenWithoutJapaneseKana) {
  auto file = LoadStringFile("Chinese");
  ASSERT_NE(file, nullptr);
  for (const auto* table : {&file->translate, &file->translateTex})
    for (const auto& [id, text] : *table) {
      const std::u32string cps = Decode(text);
      EXPECT_FALSE(std::any_of(cps.begin(), cps.end(), Kana)) << "id " << id << ": " << text;
    }
}

}  // namespace
}  // namespace duskwell::test
