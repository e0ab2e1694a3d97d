#pragma once
// The text form of the saved lists: one piece per entry, each ending with ";", fields split by
// ":", integers in decimal, booleans "True"/"False". Names never hold ":" or ";".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/records.h"

namespace duskwell {

// A piece left out while decoding, and why.
struct SkippedPiece {
  std::string piece;   // the piece as stored, without its ";"
  std::string reason;  // "too few fields", "count is not an integer", ...
};

// The stored progress of one task; matched to the task list by id.
struct TaskProgress {
  int id = 0;
  int stars = 0;
  bool completed = false;
};

// Splits a stored list into pieces of at least two fields. A string without ";" is an empty
// list; a part with fewer than two fields is not a piece (the empty part after the last ";"
// silently, any other one reported in `skipped` when given).
[[nodiscard]] std::vector<std::vector<std::string_view>> SplitListPieces(
    std::string_view encoded, std::vector<SkippedPiece>* skipped = nullptr);

// Decimal, optional sign, surrounding spaces allowed; nullopt when not a whole 32-bit integer.
[[nodiscard]] std::optional<int> ParseListInt(std::string_view text);
// "True" or "False" in any letter case.
[[nodiscard]] std::optional<bool> ParseListBool(std::string_view text);

// Null entries are left out; so is an entry whose text holds ":" or ";" (reported in `rejected`),
// as it would not read back.
[[nodiscard]] std::string EncodeSkinList(const SkinList& list, std::vector<std::string>* rejected = nullptr);
[[nodiscard]] std::string EncodeBackPackList(const BackPackList& list, std::vector<std::string>* rejected = nullptr);
[[nodiscard]] std::string EncodeTaskList(const TaskList& list);  // id:stars:completed
[[nodiscard]] std::string EncodePetList(const PetList& list, std::vector<std::string>* rejected = nullptr);

// Each appends the pieces that decode, in order, and returns the ones it left out.
std::vector<SkippedPiece> DecodeSkinList(std::string_view encoded, SkinList& out);
std::vector<SkippedPiece> DecodeBackPackList(std::string_view encoded, BackPackList& out);
std::vector<SkippedPiece> DecodeTaskList(std::string_view encoded, std::vector<TaskProgress>& out);
std::vector<SkippedPiece> DecodePetList(std::string_view encoded, PetList& out);

}  // namespace duskwell
