#include "engine/object/sequence.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace dw {

float SequenceClock::Now() { return Time::time; }
long long SequenceClock::Frame() { return Time::frameCount; }

namespace {
using Promise = Sequence::promise_type;

void Report(Sequence::Handle h) {
  if (!h.promise().error) return;
  try {
    std::rethrow_exception(h.promise().error);
  } catch (const std::exception& e) {
    LogError("sequence stopped by an error: {}", e.what());
  } catch (...) {
    LogError("sequence stopped by an unknown error");
  }
  h.promise().error = nullptr;
}

bool WaitOver(Promise& p, float now, long long frame) {
  if (p.suspendFrame >= frame) return false;  // never resume in the frame that began the wait
  switch (p.wait) {
    case Promise::WaitKind::None:
    case Promise::WaitKind::Frame:
      return true;
    case Promise::WaitKind::Seconds:
      return now + 1e-4f >= p.resumeAt;  // game time is a float sum of frame times
    case Promise::WaitKind::Until:
      return !p.until || p.until();
    case Promise::WaitKind::Child:
      return false;
  }
  return true;
}

// Resumes `h` and, whenever it finishes a nested sequence, its parent, until something waits.
void ResumeChain(Sequence::Handle h) {
  h.promise().wait = Promise::WaitKind::None;
  h.resume();
  Report(h);
}

// Returns true while `h` is unfinished.
bool TickHandle(Sequence::Handle h, float now, long long frame) {
  Promise& p = h.promise();
  if (p.wait == Promise::WaitKind::Child) {
    Sequence::Handle c = p.child;
    if (c && !c.done()) TickHandle(c, now, frame);
    if (c && !c.done()) return true;
    p.child = {};
    ResumeChain(h);
    return !h.done();
  }
  if (!WaitOver(p, now, frame)) return true;
  ResumeChain(h);
  return !h.done();
}
}  // namespace

bool Sequence::Begin(long long) {
  if (!h_) return false;
  ResumeChain(h_);
  return !h_.done();
}

bool Sequence::Tick(float now, long long frame) {
  if (Done()) return false;
  return TickHandle(h_, now, frame);
}

bool Sequence::await_suspend(Handle parent) noexcept {
  // The nested sequence starts at once, like a call; the awaiting temporary keeps it alive.
  ResumeChain(h_);
  if (h_.done()) return false;  // finished without waiting: the parent goes straight on
  parent.promise().wait = Promise::WaitKind::Child;
  parent.promise().child = h_;
  return true;
}

}  // namespace dw
