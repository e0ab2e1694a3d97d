/*
 * Checks that decoding a saved list and encoding it again loses nothing. Every list kind gets the
 * same raw text. Skins, backpacks and pets share RoundTrip, while tasks are handled separately,
 * because they decode to TaskProgress but encode from Tasks.
 */
#include "fuzz/list_decoder_case.h"

#include <string_view>

#include "fuzz/fuzz_check.h"
#include "game/core/save/list_codec.h"

namespace dwfuzz {
namespace {

using namespace duskwell;

// Declared without a body: RoundTrip picks the encoder by list type, and a kind with no
// specialization below fails to link.
template <typename List>
std::string Encode(const List& list);
template <>
std::string Encode(const SkinList& l) {
  return EncodeSkinList(l);
}
template <>
std::string Encode(const BackPackList& l) {
  return EncodeBackPackList(l);
}
template <>
std::string Encode(const PetList& l) {
  return EncodePetList(l);
}

// The lists hold pointers, so entries are compared field by field; a new saved field needs adding
// here to be covered.
bool Same(const SkinClasses& a, const SkinClasses& b) {
  return a._PrefabMaterialPath == b._PrefabMaterialPath && a.stateUnlock == b.stateUnlock;
}
bool Same(const BackPacks& a, const BackPacks& b) { return a._NameItem == b._NameItem && a._Count == b._Count; }
bool Same(const PetClass& a, const PetClass& b) {
  return a._Class == b._Class && a._Skill == b._Skill && a._Age == b._Age && a._Wash == b._Wash &&
         a._Eat == b._Eat && a._Happy == b._Happy;
}

// The first decode may leave out bad pieces, so its result is ignored. What survived must then
// decode with an empty report, match entry by entry and encode to the same text.
template <typename List, typename Decode>
void RoundTrip(std::string_view text, Decode decode) {
  List first;
  decode(text, first);
  const std::string again = Encode(first);
  List second;
  DW_FUZZ_CHECK(decode(again, second).empty());
  DW_FUZZ_CHECK(first.size() == second.size());
  for (size_t i = 0; i < first.size(); ++i) DW_FUZZ_CHECK(Same(*first[i], *second[i]));
  DW_FUZZ_CHECK(Encode(second) == again);
}

}  // namespace

void ListDecoderCase(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  size_t separators = 0;
  for (char c : text) separators += c == ';';
  // "a;b;c" has two separators and may give up to three pieces; text with no separator must give
  // none.
  DW_FUZZ_CHECK(SplitListPieces(text).size() <= separators + (separators ? 1 : 0));

  RoundTrip<SkinList>(text, [](std::string_view t, SkinList& out) { return DecodeSkinList(t, out); });
  RoundTrip<BackPackList>(text, [](std::string_view t, BackPackList& out) { return DecodeBackPackList(t, out); });
  RoundTrip<PetList>(text, [](std::string_view t, PetList& out) { return DecodePetList(t, out); });

  std::vector<TaskProgress> progress;
  DecodeTaskList(text, progress);
  TaskList tasks;
  // Rebuilds Tasks from the decoded progress, copying just the three values that are compared
  // afterwards.
  for (const TaskProgress& p : progress) {
    auto t = std::make_shared<Tasks>();
    t->_IDtask = p.id;
    t->_Stars = p.stars;
    t->_Completed = p.completed;
    tasks.push_back(t);
  }
  std::vector<TaskProgress> again;
  DW_FUZZ_CHECK(DecodeTaskList(EncodeTaskList(tasks), again).empty());
  DW_FUZZ_CHECK(again.size() == progress.size());
  for (size_t i = 0; i < again.size(); ++i)
    DW_FUZZ_CHECK(again[i].id == progress[i].id && again[i].stars == progress[i].stars &&
                  again[i].completed == progress[i].completed);
}

}  // namespace dwfuzz
