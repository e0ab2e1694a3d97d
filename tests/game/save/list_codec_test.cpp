/*
 * Checks the text form in which inventory, skins, tasks and pets are saved: an entry becomes a
 * piece of fields joined by ":" and closed by ";". The cases go from the bottom up, first the
 * splitter, then the number and flag parsers, then whole lists encoded and decoded. A piece that
 * cannot be decoded costs only itself: the decoder returns it with a reason and keeps its
 * neighbours. A changed form would no longer read lists saved in the present one.
 */
#include "game/core/save/list_codec.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace duskwell;

TEST(ListCodecTest, SplitFollowsTheDecodingRule) {
  struct Case {
    const char* text;
    size_t pieces;
    size_t reported;  // non-empty parts left out
  } cases[] = {
      {"", 0, 0},
      {"apple:1", 0, 1},         // no ";": the list is empty
      {";", 0, 0},
      {"apple:1;", 1, 0},
      {"apple:1;pear:2", 2, 0},  // the last part needs no ";" once there is one
      {"apple:1;;pear:2;", 2, 0},
      {"apple;pear:2;", 1, 1},
      {"a:b:c:d;", 1, 0},
      {":;", 1, 0},              // two empty fields still make a piece
  };
  for (const Case& c : cases) {
    std::vector<SkippedPiece> skipped;
    EXPECT_EQ(SplitListPieces(c.text, &skipped).size(), c.pieces) << c.text;
    EXPECT_EQ(skipped.size(), c.reported) << c.text;
  }
}

// The whole text has to be a number within int: "2147483647" is INT_MAX and parses, while
// "2147483648", one more, gives no value instead of wrapping. Blanks around the digits and one
// leading sign are allowed; a decimal point or a trailing letter is not.
TEST(ListCodecTest, ScalarFields) {
  struct IntCase {
    const char* text;
    std::optional<int> value;
  } ints[] = {{"0", 0},          {"-12", -12},       {"+7", 7},     {" 42 ", 42},
              {"2147483647", INT_MAX}, {"-2147483648", INT_MIN}, {"2147483648", std::nullopt},
              {"", std::nullopt}, {"x", std::nullopt}, {"1.5", std::nullopt}, {"3x", std::nullopt},
              {"+-1", std::nullopt}, {"+", std::nullopt}};
  for (const IntCase& c : ints) EXPECT_EQ(ParseListInt(c.text), c.value) << c.text;

  struct BoolCase {
    const char* text;
    std::optional<bool> value;
  } bools[] = {{"True", true}, {"true", true}, {"TRUE", true}, {"False", false}, {"fAlSe", false},
               {"1", std::nullopt}, {"yes", std::nullopt}, {"", std::nullopt}, {"Truee", std::nullopt}};
  for (const BoolCase& c : bools) EXPECT_EQ(ParseListBool(c.text), c.value) << c.text;
}

TEST(ListCodecTest, ListsEncodeInOrderAndReadBack) {
  BackPackList items = {std::make_shared<BackPacks>(BackPacks{"key_blue", 1}),
                        std::make_shared<BackPacks>(BackPacks{"apple", 0}), nullptr,
                        std::make_shared<BackPacks>(BackPacks{"coin", INT_MIN})};
  // The null entry between "apple" and "coin" leaves no trace in the text, so four elements give
  // three pieces and three decoded items.
  EXPECT_EQ(EncodeBackPackList(items), "key_blue:1;apple:0;coin:-2147483648;");
  BackPackList items2;
  EXPECT_TRUE(DecodeBackPackList(EncodeBackPackList(items), items2).empty());
  ASSERT_EQ(items2.size(), 3u);
  EXPECT_EQ(items2[1]->_NameItem, "apple");
  EXPECT_EQ(items2[1]->_Count, 0);

  SkinList skins = {std::make_shared<SkinClasses>(SkinClasses{"Skins/Players/0", true}),
                    std::make_shared<SkinClasses>(SkinClasses{"Skins/Players/4", false})};
  EXPECT_EQ(EncodeSkinList(skins), "Skins/Players/0:True;Skins/Players/4:False;");

  auto task = std::make_shared<Tasks>();
  task->_IDtask = 3;
  task->_Stars = 2;
  task->_Completed = true;
  task->_Count = 9;  // progress is not saved
  EXPECT_EQ(EncodeTaskList({task}), "3:2:True;");  // stars before the flag

  auto pet = std::make_shared<PetClass>(PetClass{"Dog1", 5, 2, 100, 80, 90});
  EXPECT_EQ(EncodePetList({pet}), "Dog1:5:2:100:80:90;");
  PetList pets;
  EXPECT_TRUE(DecodePetList("Dog1:5:2:100:80:90;Cat1:0:0:0:0:-1;", pets).empty());
  ASSERT_EQ(pets.size(), 2u);
  EXPECT_EQ(pets[0]->_Happy, 90);
  EXPECT_EQ(pets[1]->_Class, "Cat1");
}

TEST(ListCodecTest, NamesThatWouldNotReadBackAreRejected) {
  // Written out, this entry would be "bad:name:1;" and read back as an item "bad" with the count
  // "name". The encoder leaves it out, reports its name and still writes the apple.
  BackPackList items = {std::make_shared<BackPacks>(BackPacks{"bad:name", 1}),
                        std::make_shared<BackPacks>(BackPacks{"apple", 2})};
  std::vector<std::string> rejected;
  EXPECT_EQ(EncodeBackPackList(items, &rejected), "apple:2;");
  EXPECT_EQ(rejected, std::vector<std::string>{"bad:name"});
}

TEST(ListCodecTest, PiecesThatDoNotDecodeAreReportedTheRestKept) {
  BackPackList items;
  std::vector<SkippedPiece> skipped = DecodeBackPackList("apple:2;pear:x;plum;fig:3:extra;:;", items);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->_NameItem, "apple");
  EXPECT_EQ(items[1]->_NameItem, "fig");  // extra fields are ignored
  ASSERT_EQ(skipped.size(), 3u);
  EXPECT_EQ(skipped[0].piece, "plum");  // found while splitting, so reported first
  EXPECT_EQ(skipped[1].piece, "pear:x");
  EXPECT_EQ(skipped[2].piece, ":");

  std::vector<TaskProgress> tasks;
  // Two of the five pieces survive: "2:3" is a field short, "3:x:False" has no number for the
  // stars and "4:1:maybe" no valid flag.
  skipped = DecodeTaskList("1:2:True;2:3;3:x:False;4:1:maybe;5:0:false;", tasks);
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[1].id, 5);
  EXPECT_FALSE(tasks[1].completed);
  EXPECT_EQ(skipped.size(), 3u);

  PetList pets;
  // Dog1 has four of the six fields; Cat1 has six, but its last is a word, so the reason names
  // that field.
  skipped = DecodePetList("Dog1:1:2:3;Cat1:1:2:3:4:five;", pets);
  EXPECT_TRUE(pets.empty());
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_NE(skipped[0].reason.find("too few fields"), std::string::npos);
  EXPECT_NE(skipped[1].reason.find("happy"), std::string::npos);
}

}  // namespace
