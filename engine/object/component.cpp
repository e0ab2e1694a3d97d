/*
 * Switches a component on and off and runs its sequences. StartSequence runs the first steps
 * before the sequence is listed, and TickSequences then advances the listed ones. While a tick is
 * under way, stopping only marks entries and the tick erases them at its end, so no sequence is
 * freed while it runs.
 */
#include "engine/object/component.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/object/scene_object.h"

namespace dw {

Component::~Component() = default;

Transform& Component::GetTransform() const { return owner_->GetTransform(); }
Scene& Component::GetScene() const { return owner_->GetScene(); }

const std::string& Component::TypeName() const {
  static const std::string kNone;
  return typeName_ ? *typeName_ : kNone;
}

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // Under an inactive object only the flag changes; no callback is due.
  if (!created_ || dead_ || !owner_->ActiveInHierarchy()) return;
  if (on)
    OnEnable();
  else
    OnDisable();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && !destroying_ && owner_->ActiveInHierarchy(); }

int Component::StartSequence(Sequence sequence) {
  // 0 means nothing was started; real ids count up from 1.
  if (destroying_ || dead_ || !owner_->ActiveInHierarchy()) return 0;
  auto running = std::make_unique<Running>(Running{nextSequenceId_++, std::move(sequence)});
  const int id = running->id;
  const int epoch = stopEpoch_;
  const bool alive = running->sequence.Begin(Time::frameCount);
  // The first steps may have stopped every sequence of this component, itself included.
  if (alive && epoch == stopEpoch_ && !destroying_ && !dead_) sequences_.push_back(std::move(running));
  return id;
}

void Component::StopSequence(int id) {
  for (auto& r : sequences_)
    if (r->id == id) r->stopped = true;
  if (!ticking_)
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](auto& r) { return r->stopped; }),
                     sequences_.end());
}

void Component::StopAllSequences() {
  ++stopEpoch_;
  for (auto& r : sequences_) r->stopped = true;
  // A sequence may stop its own component's sequences while it runs: free them after it returns.
  if (!ticking_) sequences_.clear();
}

void Component::TickSequences(float now, long long frame) {
  if (sequences_.empty() || dead_) return;
  ticking_ = true;
  // The size is read afresh on each round because a sequence may start another one here. The
  // vector may then move, but the Running objects stay in place behind their unique_ptr.
  for (size_t i = 0; i < sequences_.size(); ++i) {
    Running* r = sequences_[i].get();
    if (r->stopped) continue;
    if (!r->sequence.Tick(now, frame)) r->stopped = true;
  }
  ticking_ = false;
  sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](auto& r) { return r->stopped; }),
                   sequences_.end());
}

}  // namespace dw
