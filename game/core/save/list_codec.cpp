/*
 * Turns the saved lists into text and back. Encoding walks a list and appends one piece per entry.
 * Decoding goes through DecodeEach, which splits the text with SplitListPieces, checks the field
 * count and hands each piece to a lambda that either appends a record or returns the reason for
 * refusing it, so a bad piece costs only itself. The fields are views into the caller's text,
 * which must outlive the call, while records and skip reports hold their own copies.
 */
#include "game/core/save/list_codec.h"

#include <algorithm>
#include <charconv>
#include <memory>

namespace duskwell {
namespace {

// Keeps empty parts: "a;b;" gives "a", "b" and "", and an empty text gives one empty part, so the
// result has at least one element.
std::vector<std::string_view> Split(std::string_view text, char sep) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(sep, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool Encodable(std::string_view text) { return text.find_first_of(":;") == std::string_view::npos; }

const char* BoolText(bool b) { return b ? "True" : "False"; }

std::string Join(const std::vector<std::string_view>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i) out += ':';
    out.append(fields[i]);
  }
  return out;
}

// Reads every piece with `decodeOne`, which returns an empty reason when the piece was taken.
template <typename Fn>
std::vector<SkippedPiece> DecodeEach(std::string_view encoded, size_t minFields, Fn decodeOne) {
  std::vector<SkippedPiece> skipped;
  // The split finishes before the first piece is decoded, so its reports come first: in
  // "Axe:x;Rope;" the lone "Rope" is listed ahead of the bad count of "Axe".
  for (const std::vector<std::string_view>& fields : SplitListPieces(encoded, &skipped)) {
    // This is a minimum: further fields are ignored, so "Axe:2:9" still reads as two of "Axe".
    if (fields.size() < minFields) {
      skipped.push_back({Join(fields), "too few fields (" + std::to_string(fields.size()) + " of " +
                                           std::to_string(minFields) + ")"});
      continue;
    }
    std::string reason = decodeOne(fields);
    if (!reason.empty()) skipped.push_back({Join(fields), std::move(reason)});
  }
  return skipped;
}

}  // namespace

std::vector<std::vector<std::string_view>> SplitListPieces(std::string_view encoded,
                                                           std::vector<SkippedPiece>* skipped) {
  std::vector<std::vector<std::string_view>> pieces;
  std::vector<std::string_view> parts = Split(encoded, ';');
  // One part means there was no ";" at all, so "Axe:2" alone is refused. Once there is a
  // separator, an unterminated last piece is read like the rest: "Axe:2;Rope:1" gives both.
  if (parts.size() < 2) {
    if (skipped && !encoded.empty()) skipped->push_back({std::string(encoded), "no \";\" after the piece"});
    return pieces;
  }
  for (std::string_view part : parts) {
    std::vector<std::string_view> fields = Split(part, ':');
    if (fields.size() < 2) {
      if (skipped && !part.empty()) skipped->push_back({std::string(part), "too few fields (1)"});
      continue;
    }
    pieces.push_back(std::move(fields));
  }
  return pieces;
}

std::optional<int> ParseListInt(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // std::from_chars accepts a minus but no plus, so one plus is dropped here. The test on the next
  // character keeps "+-5" from passing as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Checking the end refuses trailing text such as "12a", and the error code refuses values that
  // do not fit, such as 2147483648.
  if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<bool> ParseListBool(std::string_view text) {
  auto same = [&](std::string_view word) {
    // Only the stored text is folded to lower case, so the words compared with must be lower case
    // already. Spaces are not trimmed, unlike in ParseListInt.
    return text.size() == word.size() && std::equal(text.begin(), text.end(), word.begin(), [](char a, char b) {
             return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
           });
  };
  if (same("true")) return true;
  if (same("false")) return false;
  return std::nullopt;
}

std::string EncodeSkinList(const SkinList& list, std::vector<std::string>* rejected) {
  std::string out;
  for (const auto& skin : list) {
    if (!skin) continue;
    if (!Encodable(skin->_PrefabMaterialPath)) {
      if (rejected) rejected->push_back(skin->_PrefabMaterialPath);
      continue;
    }
    out += skin->_PrefabMaterialPath;
    out += ':';
    out += BoolText(skin->stateUnlock);
    out += ';';
  }
  return out;
}

std::string EncodeBackPackList(const BackPackList& list, std::vector<std::string>* rejected) {
  std::string out;
  for (const auto& item : list) {
    if (!item) continue;
    // A name "Axe:Old" with count 2 would be stored as "Axe:Old:2;" and read back with "Old" in
    // the place of the count.
    if (!Encodable(item->_NameItem)) {
      if (rejected) rejected->push_back(item->_NameItem);
      continue;
    }
    out += item->_NameItem;
    out += ':';
    out += std::to_string(item->_Count);
    out += ';';
  }
  return out;
}

// Stores progress only; the text id and the counters are not written. Task 3 with 2 stars,
// completed, becomes "3:2:True;".
std::string EncodeTaskList(const TaskList& list) {
  std::string out;
  for (const auto& task : list) {
    if (!task) continue;
    out += std::to_string(task->_IDtask);
    out += ':';
    out += std::to_string(task->_Stars);
    out += ':';
    out += BoolText(task->_Completed);
    out += ';';
  }
  return out;
}

std::string EncodePetList(const PetList& list, std::vector<std::string>* rejected) {
  std::string out;
  for (const auto& pet : list) {
    if (!pet) continue;
    if (!Encodable(pet->_Class)) {
      if (rejected) rejected->push_back(pet->_Class);
      continue;
    }
    out += pet->_Class;
    // DecodePetList reads these by position, so a changed order here would swap the statistics of
    // existing saves.
    for (int v : {pet->_Skill, pet->_Age, pet->_Wash, pet->_Eat, pet->_Happy}) {
      out += ':';
      out += std::to_string(v);
    }
    out += ';';
  }
  return out;
}

std::vector<SkippedPiece> DecodeSkinList(std::string_view encoded, SkinList& out) {
  return DecodeEach(encoded, 2, [&](const std::vector<std::string_view>& f) -> std::string {
    std::optional<bool> unlocked = ParseListBool(f[1]);
    if (!unlocked) return "unlock flag is not True or False";
    // Names are neither checked nor compared with earlier entries, so duplicates are kept in
    // stored order.
    out.push_back(std::make_shared<SkinClasses>(SkinClasses{std::string(f[0]), *unlocked}));
    return {};
  });
}

std::vector<SkippedPiece> DecodeBackPackList(std::string_view encoded, BackPackList& out) {
  return DecodeEach(encoded, 2, [&](const std::vector<std::string_view>& f) -> std::string {
    std::optional<int> count = ParseListInt(f[1]);
    if (!count) return "count is not an integer";
    out.push_back(std::make_shared<BackPacks>(BackPacks{std::string(f[0]), *count}));
    return {};
  });
}

// Yields plain progress records instead of tasks, leaving the caller to match ids. When several
// fields are bad, the reason names the first in stored order.
std::vector<SkippedPiece> DecodeTaskList(std::string_view encoded, std::vector<TaskProgress>& out) {
  return DecodeEach(encoded, 3, [&](const std::vector<std::string_view>& f) -> std::string {
    std::optional<int> id = ParseListInt(f[0]);
    std::optional<int> stars = ParseListInt(f[1]);
    std::optional<bool> completed = ParseListBool(f[2]);
    if (!id) return "task id is not an integer";
    if (!stars) return "stars is not an integer";
    if (!completed) return "completed flag is not True or False";
    out.push_back({*id, *stars, *completed});
    return {};
  });
}

std::vector<SkippedPiece> DecodePetList(std::string_view encoded, PetList& out) {
  static constexpr const char* kFields[] = {"skill", "age", "wash", "eat", "happy"};
  // Six fields are the class name and the five statistics.
  return DecodeEach(encoded, 6, [&](const std::vector<std::string_view>& f) -> std::string {
    int values[5] = {};
    for (size_t i = 0; i < 5; ++i) {
      // Field 0 is the name, so statistic i sits at i + 1: in "Cat1:1:2:3:4:5" the age, index 1,
      // is 2. The pet is created only after all five have parsed, so a bad one adds nothing.
      std::optional<int> v = ParseListInt(f[i + 1]);
      if (!v) return std::string(kFields[i]) + " is not an integer";
      values[i] = *v;
    }
    auto pet = std::make_shared<PetClass>();
    pet->_Class = std::string(f[0]);
    pet->_Skill = values[0];
    pet->_Age = values[1];
    pet->_Wash = values[2];
    pet->_Eat = values[3];
    pet->_Happy = values[4];
    out.push_back(std::move(pet));
    return {};
  });
}

}  // namespace duskwell
