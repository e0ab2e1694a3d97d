// Filling the two tables: which language is used, what stays English or "empty", when a fill
// happens, and what a broken or missing file does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/localisation/string_table.h"
#include "localisation_fixture.h"

#ifdef DW_TEST_SYSTEM_LANGUAGE
#include "engine/platform/system_language.h"
#endif

namespace duskwell::test {
namespace {

using ::testing::Each;
using ::testing::Eq;

// Checks how the two live tables are filled. A fill resolves the language from the player's choice
// or else the system, lays that language's texts over English and leaves the remaining ids reading
// "empty". Each table has a flag that stops a second fill, so tests that fill repeatedly call
// Reset or clear the flags first. Tests of broken, missing or changed files switch to a scratch
// content root and often record the log, since a bad file must be named there while the game goes
// on with the texts it has.
class StringTableTest : public LocalisationTest {
 protected:
  // Each table has its own fill and its own flag, so one call does not cover the other.
  static void FillBoth() {
    Translate::_Initialization();
    TranslateTex::_Initialization();
  }
};

TEST_F(StringTableTest, LanguageResolution) {
  struct Case {
    const char* chosen;
    const char* system;
    const char* expected;
    bool asksSystem;
  };
  // Both Chinese variants resolve to the single key "Chinese", whether chosen or reported by the
  // system. Dutch is returned as it is although it has no texts; falling back to English is left
  // to the fill.
  const Case cases[] = {
      {"", "German", "German", true},
      {"", "Chinese", "Chinese", true},
      {"", "ChineseSimplified", "Chinese", true},
      {"", "ChineseTraditional", "Chinese", true},
      {"", "Dutch", "Dutch", true},
      {"Russian", "German", "Russian", false},
      {"English", "Japanese", "English", false},
      {"ChineseTraditional", "English", "Chinese", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chosen) + " / " + c.system);
    int asked = 0;
    // The system language is passed as a callback and the calls are counted: it must be asked once
    // when nothing is chosen and not at all when the player has chosen.
    EXPECT_EQ(ResolveLanguage(c.chosen, [&] { ++asked; return std::string(c.system); }), c.expected);
    EXPECT_EQ(asked, c.asksSystem ? 1 : 0);
  }
}

TEST_F(StringTableTest, FillUsesTheChosenLanguageOverEnglish) {
  auto english = LoadStringFile("English");
  ASSERT_NE(english, nullptr);
  struct Case {
    const char* chosen;
    const char* filledWith;  // file whose texts the tables must hold
    const char* storedKey;
  };
  const Case cases[] = {
      {"German", "German", "German"},
      {"Korean", "Korean", "Korean"},
      {"ChineseSimplified", "Chinese", "Chinese"},
      {"English", "English", "English"},
      {"Dutch", "English", "Dutch"},  // no texts of its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Without this the flags set by the previous row would turn the fill into a no-op and the old
    // texts would be compared.
    Reset();
    StaticS::_Language = c.chosen;
    auto expected = LoadStringFile(c.filledWith);
    ASSERT_NE(expected, nullptr);
    FillBoth();
    EXPECT_TRUE(Translate::initialization);
    EXPECT_TRUE(TranslateTex::initialization);
    EXPECT_EQ(Translate::_Language, c.storedKey);
    EXPECT_EQ(TranslateTex::_Language, c.storedKey);
    EXPECT_EQ(StaticS::_Language, c.chosen);  // the choice itself is not rewritten
    // Only ids present in the file are compared; what the other ids hold is checked in separate
    // tests.
    for (const auto& [id, text] : expected->translate) EXPECT_EQ(Translate::_Translate[id], text) << id;
    for (const auto& [id, text] : expected->translateTex) EXPECT_EQ(TranslateTex::_TranslateTex[id], text) << id;
  }
}

#ifdef DW_TEST_SYSTEM_LANGUAGE
// The device language decides while the player has chosen none.
TEST_F(StringTableTest, SystemLanguageDecidesWhenNoneIsChosen) {
  struct Case {
    const char* system;
    const char* filledWith;
    const char* storedKey;
  };
  const Case cases[] = {
      {"ChineseSimplified", "Chinese", "Chinese"},
      {"ChineseTraditional", "Chinese", "Chinese"},
      {"Turkish", "Turkish", "Turkish"},
      {"Dutch", "English", "Dutch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system);
    Reset();
    dw::SetSystemLanguageOverride(c.system);
    FillBoth();
    EXPECT_EQ(TranslateTex::_Language, c.storedKey);
    EXPECT_EQ(TranslateTex::_TranslateTex[36], LoadStringFile(c.filledWith)->translateTex.at(36));
    EXPECT_EQ(Translate::_Translate[6], LoadStringFile(c.filledWith)->translate.at(6));
    EXPECT_EQ(StaticS::_Language, "");
  }
  // The fixture's Reset does not touch the override, so it is cleared here to keep it out of later
  // tests.
  dw::SetSystemLanguageOverride("");
}
#endif

TEST_F(StringTableTest, ArabicKeepsTheEnglishGreeting) {
  StaticS::_Language = "Arabic";
  FillBoth();
  EXPECT_EQ(Translate::_Translate[0], "-Hi");
  // A second line that differs from English shows that the Arabic file was really used and that
  // only the greeting is the same.
  EXPECT_NE(Translate::_Translate[1], LoadStringFile("English")->translate.at(1));
}

TEST_F(StringTableTest, IdsNoLanguageSetsReadEmpty) {
  for (const char* language : {"English", "Japanese"}) {
    SCOPED_TRACE(language);
    Reset();
    StaticS::_Language = language;
    FillBoth();
    // The sizes are asserted first because the iterators below step 25 and 114 entries into the
    // tables.
    ASSERT_EQ(Translate::_Translate.size(), size_t{kStringTableSize});
    ASSERT_EQ(TranslateTex::_TranslateTex.size(), size_t{kStringTableSize});
    // 25 and 114 are the first unused ids. When texts are added these offsets must move along with
    // the id counts in the content test.
    EXPECT_THAT(std::vector<std::string>(Translate::_Translate.begin() + 25, Translate::_Translate.end()),
                Each(Eq("empty")));
    EXPECT_THAT(std::vector<std::string>(TranslateTex::_TranslateTex.begin() + 114, TranslateTex::_TranslateTex.end()),
                Each(Eq("empty")));
    EXPECT_NE(Translate::_Translate[24], "empty");
    EXPECT_NE(TranslateTex::_TranslateTex[113], "empty");
    // One below the first id, one past the last and one far outside: Text answers "empty" for them
    // instead of indexing the table.
    for (int id : {-1, kStringTableSize, 1000}) {
      EXPECT_EQ(Translate::Text(id), "empty");
      EXPECT_EQ(TranslateTex::Text(id), "empty");
    }
  }
}

TEST_F(StringTableTest, TablesReadEmptyBeforeTheFirstFill) {
  EXPECT_FALSE(Translate::initialization);
  EXPECT_THAT(Translate::_Translate, Each(Eq("empty")));
  EXPECT_THAT(TranslateTex::_TranslateTex, Each(Eq("empty")));
  EXPECT_EQ(TranslateTex::_TranslateTex.size(), size_t{kStringTableSize});
  EXPECT_EQ(Translate::_Language, "");
}

TEST_F(StringTableTest, FilledOnceUntilTheFlagsAreCleared) {
  StaticS::_Language = "German";
  FillBoth();
  const std::string german = TranslateTex::_TranslateTex[9];

  StaticS::_Language = "Russian";  // the language window's choice
  // This fill does nothing because the flags are still set: a new choice alone changes neither the
  // texts nor the stored key.
  FillBoth();
  EXPECT_EQ(TranslateTex::_TranslateTex[9], german);
  EXPECT_EQ(Translate::_Language, "German");

  // Both flags must be cleared, as each guards only its own table.
  Translate::initialization = false;
  TranslateTex::initialization = false;
  FillBoth();
  EXPECT_EQ(TranslateTex::_TranslateTex[9], LoadStringFile("Russian")->translateTex.at(9));
  EXPECT_EQ(Translate::_Translate[1], LoadStringFile("Russian")->translate.at(1));
  EXPECT_EQ(TranslateTex::_Language, "Russian");
}

// A small English so the fixtures show which texts survive.
constexpr const char* kSmallEnglish = R"({"Translate": {"0": "-Hi", "1": "Welcome"},
                                          "TranslateTex": {"0": "Price", "1": "Health"}})";

TEST_F(StringTableTest, UnreadableOverrideFileLeavesEnglishAndNamesTheFile) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: the file is missing
  };
  // The failures range from no file to text that is not JSON, JSON of the wrong shape and bad
  // encoding. In the last row C3 announces a two-byte character but 28 is no continuation byte; it
  // is an ordinary literal because a raw string would not turn \x into bytes.
  const Case cases[] = {
      {"missing", nullptr},
      {"truncated", R"({"Translate": {"0": "-Hallo", )"},
      {"empty file", ""},
      {"not an object", R"(["-Hallo", "Willkommen"])"},
      {"broken UTF-8", "{\"Translate\": {\"0\": \"\xC3\x28\"}, \"TranslateTex\": {}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    // Empties the scratch directory for each row, so a German.json written by the row before
    // cannot be read again.
    UseScratchContent();
    WriteStrings("English", kSmallEnglish);
    if (c.text) WriteStrings("German", c.text);
    StaticS::_Language = "German";
    LogRecorder log;
    FillBoth();
    EXPECT_TRUE(log.AnyErrorContains("German.json")) << ::testing::PrintToString(log.Errors());
    EXPECT_EQ(Translate::_Translate[0], "-Hi");
    EXPECT_EQ(Translate::_Translate[1], "Welcome");
    EXPECT_EQ(TranslateTex::_TranslateTex[1], "Health");
    EXPECT_EQ(Translate::_Translate[2], "empty");
    EXPECT_TRUE(TranslateTex::initialization);
  }
}

TEST_F(StringTableTest, BadEntriesAreNamedAndSkippedWhileTheRestIsUsed) {
  UseScratchContent();
  WriteStrings("English", kSmallEnglish);
  // Each bad entry fails in its own way: a key that is no number, ids out of range, a leading
  // zero, a number where a text belongs, a whole table given as a string, and an unknown table
  // name. Only "0" is usable.
  WriteStrings("German", R"({"Translate": {"0": "-Hallo", "abc": "x", "128": "x", "07": "x", "-1": "x", "1": 5},
                             "TranslateTex": "Preis",
                             "TranslateText": {}})");
  StaticS::_Language = "German";
  LogRecorder log;
  FillBoth();
  EXPECT_EQ(Translate::_Translate[0], "-Hallo");
  EXPECT_EQ(Translate::_Translate[1], "Welcome");  // the number was refused
  // "07" must not be read as 7, so the entry stays unset.
  EXPECT_EQ(Translate::_Translate[7], "empty");
  EXPECT_EQ(Translate::_Translate[100], "empty");
  EXPECT_EQ(TranslateTex::_TranslateTex[0], "Price");
  // The quotes around TranslateTex are part of the search; without them the message about
  // TranslateText would match as well.
  for (const char* field : {"Translate.abc", "Translate.128", "Translate.07", "Translate.-1", "Translate.1",
                            "\"TranslateTex\"", "TranslateText"})
    EXPECT_TRUE(log.AnyErrorContains("German.json", field)) << field << ": " << ::testing::PrintToString(log.Errors());
}

// English is the base but not a requirement: the override still applies, and ids it does not set
// read "empty" since there is nothing beneath them.
TEST_F(StringTableTest, MissingEnglishLeavesEmptyEntriesAndTheOverride) {
  UseScratchContent();
  WriteStrings("French", R"({"Translate": {"0": "-Salut"}, "TranslateTex": {"0": "Prix"}})");
  LogRecorder log;
  StaticS::_Language = "French";
  FillBoth();
  EXPECT_TRUE(log.AnyErrorContains("English.json"));
  EXPECT_EQ(Translate::_Translate[0], "-Salut");
  EXPECT_EQ(Translate::_Translate[1], "empty");
  EXPECT_EQ(TranslateTex::_TranslateTex[0], "Prix");
  EXPECT_EQ(TranslateTex::_TranslateTex[1], "empty");
}

TEST_F(StringTableTest, ParsedFilesAreCachedButFailuresAreRetried) {
  UseScratchContent();
  WriteStrings("Italian", R"({"Translate": {"0": "-Ciao"}, "TranslateTex": {}})");
  auto first = LoadStringFile("Italian");
  ASSERT_NE(first, nullptr);
  WriteStrings("Italian", R"({"Translate": {"0": "-Salve"}, "TranslateTex": {}})");
  // The file on disk has changed, yet the same object comes back; only clearing the cache makes
  // the new text visible.
  EXPECT_EQ(LoadStringFile("Italian"), first);  // one read per process
  ClearStringFileCache();
  EXPECT_EQ(LoadStringFile("Italian")->translate.at(0), "-Salve");

  LogRecorder log;
  // A failed load returns null and is not remembered, so the file written next is found without
  // clearing the cache.
  EXPECT_EQ(LoadStringFile("Turkish"), nullptr);
  WriteStrings("Turkish", R"({"Translate": {"0": "-Merhaba"}, "TranslateTex": {}})");
  ASSERT_NE(LoadStringFile("Turkish"), nullptr);
  EXPECT_EQ(LoadStringFile("Turkish")->translate.at(0), "-Merhaba");
}

TEST_F(StringTableTest, LanguagesWithoutTextsDoNotLookForAFile) {
  UseScratchContent();
  WriteStrings("English", kSmallEnglish);
  StaticS::_Language = "Dutch";
  LogRecorder log;
  FillBoth();
  // English is present and valid, so an error here could only come from a search for a Dutch file.
  EXPECT_THAT(log.Errors(), ::testing::IsEmpty());
  EXPECT_EQ(Translate::_Translate[1], "Welcome");
}

}  // namespace
}  // namespace duskwell::test
