#pragma once
// Private to engine/audio: the playing voices of a backend, by id. A flat list: a few dozen voices
// at most, and starting a one-shot must not allocate once the list has grown (a node-based map
// allocates on every insert).
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.h"

namespace dw {

template <class V>
class VoiceTable {
 public:
  struct Entry {
    VoiceId id;
    V voice;
  };

  [[nodiscard]] V* Find(VoiceId id) {
    for (Entry& e : entries_)
      if (e.id == id) return &e.voice;
    return nullptr;
  }
  void Put(VoiceId id, V voice) {
    if (V* v = Find(id)) *v = std::move(voice);
    else entries_.push_back({id, std::move(voice)});
  }
  void Erase(VoiceId id) {
    EraseIf([id](const Entry& e) { return e.id == id; });
  }
  // Removes the entries `drop` says, calling it once per entry; order is not kept.
  template <class Drop>
  void EraseIf(Drop drop) {
    for (size_t i = 0; i < entries_.size();) {
      if (drop(entries_[i])) {
        if (i + 1 != entries_.size()) entries_[i] = std::move(entries_.back());
        entries_.pop_back();
      } else {
        ++i;
      }
    }
  }
  [[nodiscard]] size_t Size() const { return entries_.size(); }
  [[nodiscard]] std::vector<Entry>& Entries() { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace dw
