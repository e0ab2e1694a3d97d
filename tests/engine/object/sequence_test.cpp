/*
 * Tests sequences, the coroutines a component runs over several frames. StartSequence runs the
 * body up to its first co_await; after that, stepping the scene resumes it when its wait is over,
 * its frame has come or its nested sequence has ended. Sequencer writes its progress to its own
 * log, which the tests compare with the exact order expected. They also cover the ways a sequence
 * ends early: a stop, deactivation, destruction of its component or an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "support/frame_stepper.h"

namespace {

class Sequencer : public dw::Component {
 public:
  std::vector<std::string> log;

  dw::Sequence WaitThenMark(float seconds, std::string mark) {
    log.push_back(mark + ".begin");
    co_await dw::Wait(seconds);
    // Game time in whole milliseconds; adding 0.5 before the cut rounds to the nearest, so 0.4999
    // s still reads 500.
    log.push_back(mark + ".end@" + std::to_string(static_cast<int>(dw::Time::time * 1000 + 0.5f)));
  }
  dw::Sequence EveryFrame(int frames) {
    for (int i = 0; i < frames; ++i) {
      log.push_back("frame" + std::to_string(dw::Time::frameCount));
      co_await dw::NextFrame();
    }
  }
  dw::Sequence Inner() {
    log.push_back("inner.begin");
    co_await dw::Wait(0.1f);
    log.push_back("inner.end");
  }
  dw::Sequence Outer() {
    log.push_back("outer.begin");
    co_await Inner();
    log.push_back("outer.after");
  }
  dw::Sequence StopsItself() {
    log.push_back("self.begin");
    co_await dw::NextFrame();
    // Called from the coroutine that is being stopped, so its frame must stay alive until it next
    // suspends.
    StopAllSequences();
    log.push_back("self.after-stop");  // still finishes this step; never resumes again
    co_await dw::NextFrame();
    log.push_back("self.never");
  }
};

class SequenceTest : public ::testing::Test {
 protected:
  void SetUp() override { dw::Time::Reset(); }
  dw::Scene scene{"Test"};
  // Initialised from scene, which therefore has to be declared first.
  Sequencer* seq = scene.CreateObject("s")->AddComponent<Sequencer>();
};

TEST_F(SequenceTest, FirstStepRunsInsideStartSequence) {
  seq->StartSequence(seq->WaitThenMark(1.0f, "a"));
  EXPECT_EQ(seq->log, (std::vector<std::string>{"a.begin"}));
}

TEST_F(SequenceTest, WaitResumesOnTheFirstFrameAtOrAfterItsTime) {
  seq->StartSequence(seq->WaitThenMark(0.5f, "a"));
  // 49 frames of 0.01 s stop just short of the wait. The next call runs on to 0.51 s, but the mark
  // must read 500, the first frame that reached the time.
  dwtest::StepSeconds(scene, 0.49f, 0.01f);
  EXPECT_EQ(seq->log.size(), 1u);
  dwtest::StepSeconds(scene, 0.02f, 0.01f);
  ASSERT_EQ(seq->log.size(), 2u);
  EXPECT_EQ(seq->log[1], "a.end@500");
  EXPECT_FALSE(seq->HasSequences());
}

TEST_F(SequenceTest, NextFrameResumesOncePerFrame) {
  seq->StartSequence(seq->EveryFrame(3));
  dwtest::StepFrame(scene);
  dwtest::StepFrame(scene);
  dwtest::StepFrame(scene);
  // "frame0" is logged inside StartSequence, before any step. The first two steps log one entry
  // each and the third just lets the loop end.
  EXPECT_EQ(seq->log, (std::vector<std::string>{"frame0", "frame1", "frame2"}));
}

TEST_F(SequenceTest, NestedSequenceRunsToItsEndBeforeTheCallerGoesOn) {
  seq->StartSequence(seq->Outer());
  EXPECT_EQ(seq->log, (std::vector<std::string>{"outer.begin", "inner.begin"}));
  dwtest::StepSeconds(scene, 0.2f);
  EXPECT_EQ(seq->log, (std::vector<std::string>{"outer.begin", "inner.begin", "inner.end", "outer.after"}));
}

TEST_F(SequenceTest, StopAllSequencesFromInsideASequenceIsSafe) {
  seq->StartSequence(seq->StopsItself());
  // Started second with a short wait: the first sequence stops it along with itself on the next
  // frame, so "other.end" never appears.
  seq->StartSequence(seq->WaitThenMark(0.05f, "other"));
  dwtest::StepSeconds(scene, 0.2f);
  EXPECT_EQ(seq->log, (std::vector<std::string>{"self.begin", "other.begin", "self.after-stop"}));
}

TEST_F(SequenceTest, SequencesEndWithTheirComponentAndWithDeactivation) {
  seq->StartSequence(seq->WaitThenMark(0.1f, "a"));
  seq->Object().SetActive(false);
  // Switching back on does not revive what the deactivation ended.
  seq->Object().SetActive(true);
  dwtest::StepSeconds(scene, 0.2f);
  EXPECT_EQ(seq->log, (std::vector<std::string>{"a.begin"}));

  seq->StartSequence(seq->WaitThenMark(0.1f, "b"));
  dw::Handle<Sequencer> gone(seq);
  scene.Destroy(&seq->Object());
  dwtest::StepFrame(scene);  // the object goes at the end of this frame
  EXPECT_FALSE(gone);
}

TEST_F(SequenceTest, ExceptionEndsOnlyThatSequence) {
  class Faulty : public dw::Component {
   public:
    int after = 0;
    dw::Sequence Throws() {
      co_await dw::NextFrame();
      throw std::runtime_error("bad step");
    }
    dw::Sequence Counts() {
      for (;;) {
        ++after;
        co_await dw::NextFrame();
      }
    }
  };
  auto* f = scene.CreateObject("f")->AddComponent<Faulty>();
  f->StartSequence(f->Throws());
  f->StartSequence(f->Counts());
  dwtest::StepFrame(scene);
  dwtest::StepFrame(scene);
  // One count from StartSequence and one from each of the two frames; the throw in the first frame
  // must not cost the neighbour its turn.
  EXPECT_EQ(f->after, 3);
}

}  // namespace
