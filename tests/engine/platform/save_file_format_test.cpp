/*
 * Checks the save file codec on bytes in memory. The whole-file tests encode one fixed set of
 * values, damage the result in a known way and expect DecodeFile to refuse it with a reason. The
 * payload tests leave the encryption out and hand JSON text straight to DecodePayload, which tells
 * text it cannot use at all from single entries it has to skip.
 */
#include "engine/platform/save_file_format.h"

#include <gtest/gtest.h>

#include "engine/platform/save_test_support.h"

namespace {

namespace sf = dw::savefile;

using savetest::kPassword;

sf::Values Sample() {
  return {{"_Money", 120}, {"_Setup_Sensitivity", 0.75f}, {"_BackPack", std::string("apple:2;key_blue:0;")}};
}

sf::Bytes SampleFile() {
  static const sf::Bytes salt(sf::kSaltSize, 7);
  return sf::EncodeFile(Sample(), salt, kPassword).value();
}

TEST(SaveFileFormatTest, EncodeThenDecodeGivesTheValuesBack) {
  sf::DecodedFile file = sf::DecodeFile(SampleFile(), kPassword);
  ASSERT_TRUE(file.ok) << file.reason;
  EXPECT_EQ(file.values, Sample());
  EXPECT_EQ(file.salt, sf::Bytes(sf::kSaltSize, 7));
  EXPECT_TRUE(file.skipped.empty());
}

// Any cut or any changed byte (header included: it is authenticated) must be refused, never
// half-read.
TEST(SaveFileFormatTest, EveryTruncationAndEveryFlippedByteIsRefused) {
  // Lengths run from 0 to one below the full size; the full size is left out because that copy is
  // valid.
  const sf::Bytes good = SampleFile();
  for (size_t length = 0; length < good.size(); ++length) {
    sf::Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    EXPECT_FALSE(sf::DecodeFile(cut, kPassword).ok) << "truncated to " << length;
  }
  for (size_t at = 0; at < good.size(); ++at) {
    sf::Bytes flipped = good;
    // XOR with 0xFF inverts all eight bits, so the byte differs whatever it was before.
    flipped[at] ^= 0xFF;
    EXPECT_FALSE(sf::DecodeFile(flipped, kPassword).ok) << "flipped byte " << at;
  }
  // A surplus byte must fail as well: the length has to fit, not merely suffice.
  sf::Bytes longer = good;
  longer.push_back(0);
  EXPECT_FALSE(sf::DecodeFile(longer, kPassword).ok);
}

TEST(SaveFileFormatTest, DamageReasonsNameTheFault) {
  const sf::Bytes good = SampleFile();
  auto with = [&](size_t at, unsigned char v) {
    sf::Bytes b = good;
    b[at] = v;
    return b;
  };
  // The offsets follow the layout: magic from byte 0, version at byte 4, a header of 36 bytes,
  // then ciphertext and the tag at the end. Byte 40 is therefore the fifth ciphertext byte. Bad
  // magic and a bad version get reasons of their own instead of "authentication failed".
  struct Case {
    const char* name;
    sf::Bytes bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "not a save file"},
      {"header only", sf::Bytes(good.begin(), good.begin() + 36), "truncated"},
      {"magic", with(0, 'X'), "bad magic"},
      {"version", with(4, 9), "unsupported format version 9"},
      {"ciphertext", with(40, static_cast<unsigned char>(good[40] ^ 1)), "authentication failed"},
      {"tag", with(good.size() - 1, static_cast<unsigned char>(good.back() ^ 1)), "authentication failed"},
  };
  for (const Case& c : cases) {
    sf::DecodedFile file = sf::DecodeFile(c.bytes, kPassword);
    EXPECT_FALSE(file.ok) << c.name;
    EXPECT_NE(file.reason.find(c.reason), std::string::npos) << c.name << ": " << file.reason;
  }
  EXPECT_FALSE(sf::DecodeFile(good, "Tq4!zW8P").ok);  // one letter of the password
}

TEST(SaveFilePayloadTest, BadEntriesAreLeftOutTheRestIsRead) {
  // ok is about the whole text, skipped counts single entries. 2147483648 and -2147483649 lie one
  // past either end of int and 1.5 is no integer, so that row skips 3 entries and is still ok.
  // 1e300 is beyond the range of float.
  struct Case {
    const char* json;
    bool ok;
    sf::Values values;
    size_t skipped;
  } cases[] = {
      {R"({"a":{"t":"int","v":5},"b":{"t":"float","v":1.5},"c":{"t":"string","v":"x"}})", true,
       {{"a", 5}, {"b", 1.5f}, {"c", std::string("x")}}, 0},
      {R"({"f":{"t":"float","v":3}})", true, {{"f", 3.0f}}, 0},  // integers read as floats
      {R"({"a":{"t":"int","v":2147483648},"b":{"t":"int","v":-2147483649},"c":{"t":"int","v":1.5}})", true, {}, 3},
      {R"({"a":{"t":"int","v":18446744073709551615}})", true, {}, 1},
      {R"({"a":{"t":"float","v":1e300}})", true, {}, 1},
      {R"({"a":{"t":"bool","v":true},"b":{"v":1},"c":{"t":"int"},"d":7,"e":{"t":"string","v":3}})", true, {}, 5},
      {R"({"keep":{"t":"int","v":1},"drop":{"t":"int","v":"1"}})", true, {{"keep", 1}}, 1},
      {R"({})", true, {}, 0},
      {R"([1,2])", false, {}, 0},
      {R"({"a":)", false, {}, 0},
      {"", false, {}, 0},
  };
  for (const Case& c : cases) {
    sf::DecodedPayload p = sf::DecodePayload(c.json);
    EXPECT_EQ(p.ok, c.ok) << c.json;
    EXPECT_EQ(p.values, c.values) << c.json;
    EXPECT_EQ(p.skipped.size(), c.skipped) << c.json;
  }
  // The report names the key and never the value.
  sf::DecodedPayload p = sf::DecodePayload(R"({"_Money":{"t":"int","v":"lots-of-gold"}})");
  ASSERT_EQ(p.skipped.size(), 1u);
  EXPECT_NE(p.skipped[0].find("_Money"), std::string::npos);
  EXPECT_EQ(p.skipped[0].find("lots-of-gold"), std::string::npos);
}

TEST(SaveFilePayloadTest, EncodedPayloadReadsBack) {
  // The string mixes a quote, a backslash, control characters and non-ASCII letters. 1e-30f would
  // come back as 0 if floats were written with, say, six decimals.
  const sf::Values values = {{"q", std::string("\"\\\n\t\x01 ünï")}, {"n", -7}, {"f", 1e-30f}};
  sf::DecodedPayload p = sf::DecodePayload(sf::EncodePayload(values));
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.values, values);
}

}  // namespace
