/*
 * Writes a run to disk while it is played. Open puts out the header, then hooks Input and Trace,
 * whose callbacks write events and kept notes at once and add the trace lines to the frame's hash.
 * FrameStart writes the finished frame's hash before moving on, and Finish adds the last hash and
 * the end entry. Call FrameStart before any event of the new frame is written: the reader refuses
 * frame numbers that go down.
 */
#include "engine/runtime/run_recorder.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"

namespace dw {
namespace {

using Json = nlohmann::json;

Json EventJson(long long frame, const InputEvent& e) {
  Json j{{"f", frame}, {"event", InputEventKindName(e.kind)}};
  if (!e.name.empty()) j["name"] = e.name;
  if (e.code != 0) j["code"] = e.code;
  if (e.value != 0) j["value"] = e.value;
  // Floats go out as the doubles they are, which read back to the same floats.
  if (e.position != Vec2(0)) j["pos"] = {e.position.x, e.position.y};
  if (e.delta != Vec2(0)) j["delta"] = {e.delta.x, e.delta.y};
  if (e.amount != 0) j["amount"] = e.amount;
  return j;
}

// One line per entry, as the format needs. Invalid UTF-8 is replaced, where the default would
// throw.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

std::unique_ptr<RunRecorder> RunRecorder::Open(const std::string& path, const std::map<std::string, std::string>& options,
                                               const std::vector<SaveEntry>& save, std::string& error) {
  std::unique_ptr<RunRecorder> r(new RunRecorder(path));
  r->out_.open(path, std::ios::binary | std::ios::trunc);
  if (!r->out_) {
    error = path + ": cannot write the recording";
    return nullptr;
  }
  Json saved = Json::array();
  for (const SaveEntry& e : save)
    std::visit([&](const auto& v) { saved.push_back({e.key, SaveValueTypeName(TypeOf(e.value)), v}); }, e.value);
  r->Write(Dump(Json{{"format", "duskwell-run"}, {"version", kRunRecordVersion}, {"options", options}, {"save", saved}}));
  r->frame_ = Time::frameCount;
  RunRecorder* self = r.get();
  Input::SetEventObserver([self](const InputEvent& e) { self->Write(Dump(EventJson(Time::frameCount, e))); });
  Trace::SetTap([self](std::string_view kind, std::string_view text, std::string_view line) {
    self->frameTrace_.Add(line);
    if (self->keptKinds_.contains(kind))
      self->Write(Dump(Json{{"f", Time::frameCount}, {"note", std::string(kind)}, {"text", std::string(text)}}));
  });
  return r;
}

// The callbacks hold a raw pointer to this recorder, so they must go before it does.
RunRecorder::~RunRecorder() {
  Input::SetEventObserver(nullptr);
  Trace::SetTap(nullptr);
}

void RunRecorder::Write(const std::string& line) {
  out_.write(line.data(), static_cast<std::streamsize>(line.size()));
  out_.put('\n');
}

void RunRecorder::CloseFrame() {
  const RunFrameTrace t = frameTrace_.Get();
  if (t.lines > 0) Write(Dump(Json{{"f", frame_}, {"lines", t.lines}, {"hash", fmt::format("{:016x}", t.hash)}}));
  frameTrace_.Clear();
}

void RunRecorder::FrameStart() {
  CloseFrame();
  // Only after CloseFrame, which writes the old frame's number.
  frame_ = Time::frameCount;
  // A windowed run's steps follow the clock; the replay takes them from here.
  if (Time::deltaTime != kHeadlessFrameSeconds) Write(Dump(Json{{"f", frame_}, {"dt", Time::deltaTime}}));
}

bool RunRecorder::Finish(std::string& error) {
  if (finished_) return true;
  finished_ = true;
  // Detached first, because the reader refuses lines after the end entry.
  Input::SetEventObserver(nullptr);
  Trace::SetTap(nullptr);
  CloseFrame();
  Write(Dump(Json{{"end", Time::frameCount}}));
  out_.flush();
  out_.close();
  // Stream errors stay set, so this one test after the flush and close covers the earlier writes
  // too.
  if (out_.fail()) {
    error = path_ + ": could not write the recording whole (disk full?)";
    return false;
  }
  return true;
}

}  // namespace dw
