// The text dump of both tables.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/localisation/dump_strings.h"
#include "localisation_fixture.h"

namespace duskwell::test {
namespace {

// Checks the text dump, which lists the dialogue table and then the label table, one line per id,
// with unused ids shown as empty. The dump builds its lines for the language asked for and leaves
// the live tables and their flags alone. Texts come from the real content files except in the line
// break test, which writes its own.
class DumpStringsTest : public LocalisationTest {};

TEST_F(DumpStringsTest, ListsEveryIdOfBothTablesInOrder) {
  const std::vector<std::string> lines = DumpStringLines("English");
  constexpr size_t tex = kStringTableSize;  // the label table's lines follow the dialogue table's
  ASSERT_EQ(lines.size(), 2 * tex);
  EXPECT_EQ(lines[0], "Translate 0 -Hi");
  EXPECT_EQ(lines[9], "Translate 9 Night has fallen! Someone has died in the hotel!");
  EXPECT_EQ(lines[24], "Translate 24 Don't go upstairs after dark.");
  EXPECT_EQ(lines[25], "Translate 25 empty");
  EXPECT_EQ(lines[tex - 1], "Translate " + std::to_string(tex - 1) + " empty");
  EXPECT_EQ(lines[tex], "TranslateTex 0 Price");
  EXPECT_EQ(lines[tex + 84], "TranslateTex 84 Hint! When an enemy is nearby, animals make a sound");
  EXPECT_EQ(lines[tex + 87], "TranslateTex 87 No sound device found: the game plays without sound.");
  EXPECT_EQ(lines[tex + 89], "TranslateTex 89 Saved progress could not be read; a new game begins");
  EXPECT_EQ(lines[tex + 113], "TranslateTex 113 Middle mouse button");
  EXPECT_EQ(lines[tex + 114], "TranslateTex 114 empty");
  EXPECT_EQ(lines.back(), "TranslateTex " + std::to_string(tex - 1) + " empty");
}

TEST_F(DumpStringsTest, DumpsTheAskedLanguageWithoutTouchingTheLiveTables) {
  StaticS::_Language = "English";
  TranslateTex::_Initialization();
  // A copy of the text, not a reference, so the comparison at the end would notice a refilled
  // table.
  const std::string liveLabel = TranslateTex::_TranslateTex[9];

  const std::vector<std::string> korean = DumpStringLines("Korean");
  EXPECT_EQ(korean[kStringTableSize + 9], "TranslateTex 9 " + LoadStringFile("Korean")->translateTex.at(9));
  EXPECT_EQ(DumpStringLines("ChineseTraditional")[1], "Translate 1 " + LoadStringFile("Chinese")->translate.at(1));
  // Dutch has no texts of its own, so its dump is the English one.
  EXPECT_EQ(DumpStringLines("Dutch"), DumpStringLines("English"));
  EXPECT_EQ(DumpStringLines(""), DumpStringLines("English"));  // resolves like the game: StaticS::_Language

  EXPECT_EQ(TranslateTex::_TranslateTex[9], liveLabel);
  EXPECT_EQ(TranslateTex::_Language, "English");
  // Only the label table was filled above, so a set flag here would mean that the dump had filled
  // the dialogue table.
  EXPECT_FALSE(Translate::initialization);
}

TEST_F(DumpStringsTest, LineBreaksInsideATextStayOnOneLine) {
  UseScratchContent();
  // The JSON escape \n becomes a real line break when parsed; the dump must write it back as a
  // backslash and an n.
  WriteStrings("English", R"({"Translate": {"0": "-Hi\nthere"}, "TranslateTex": {"0": "a\n\nb"}})");
  const std::vector<std::string> lines = DumpStringLines("English");
  EXPECT_EQ(lines[0], "Translate 0 -Hi\\nthere");
  EXPECT_EQ(lines[kStringTableSize], "TranslateTex 0 a\\n\\nb");
  for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos);
}

}  // namespace
}  // namespace duskwell::test
