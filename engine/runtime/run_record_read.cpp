#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/core/hash.h"
#include "engine/resources/read_file.h"
#include "engine/runtime/run_record.h"

namespace dw {
namespace {

// A night of play is a few hundred thousand lines; far past that the file is not a recording.
constexpr std::uintmax_t kMaxFileBytes = 512ull << 20;
constexpr size_t kMaxLineBytes = 64 << 10;
// Applied by Text to kinds, names and hashes. A note's text is held only to the line limit.
constexpr size_t kMaxNameBytes = 256;
constexpr int kMaxDepth = 8;  // the header's save list is the deepest part: three levels
// A day of play at 60 frames a second: a file cannot keep a replay running for longer.
constexpr long long kMaxFrames = 60ll * 60 * 60 * 24;

using Json = nlohmann::json;

struct LineReader {
  const std::string& path;
  long long line = 0;
  std::string error;

  bool Fail(const std::string& field, const std::string& why) {
    error = path + " line " + std::to_string(line) + ": " + (field.empty() ? "" : "field \"" + field + "\" ") + why;
    return false;
  }

  // out is written only when the value passes. max must be non-negative and below the largest long
  // long, since max + 1 is formed here. A value such as 3.0 is refused: it parses as a float.
  bool Integer(const Json& j, const char* field, long long min, long long max, long long& out) {
    auto it = j.find(field);
    if (it == j.end()) return Fail(field, "is missing");
    if (!it->is_number_integer()) return Fail(field, "must be a whole number");
    // A number above the long long range would wrap when converted: 18446744073709551615 would
    // turn into -1 and could pass as a code.
    const long long v = it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(max)
                            ? max + 1  // too large for long long: out of range below
                            : it->get<long long>();
    if (v < min || v > max) return Fail(field, "must be in " + std::to_string(min) + ".." + std::to_string(max));
    out = v;
    return true;
  }

  bool Text(const Json& j, const char* field, std::string& out) {
    auto it = j.find(field);
    if (it == j.end()) return Fail(field, "is missing");
    if (!it->is_string()) return Fail(field, "must be a string");
    out = it->get<std::string>();
    if (out.size() > kMaxNameBytes) return Fail(field, "is longer than " + std::to_string(kMaxNameBytes) + " bytes");
    return true;
  }

  bool Number(const Json& j, const char* field, float& out) {
    if (!j.is_number()) return Fail(field, "must be a number");
    const double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e9) return Fail(field, "must be a finite number");
    out = static_cast<float>(v);
    return true;
  }

  bool Pair(const Json& j, const char* field, Vec2& out) {
    auto it = j.find(field);
    if (it == j.end()) return true;  // (0, 0) is left out
    if (!it->is_array() || it->size() != 2) return Fail(field, "must be [x, y]");
    return Number((*it)[0], field, out.x) && Number((*it)[1], field, out.y);
  }

  // Also settles entries that mix two kinds: one with both event and note is read as an event, and
  // note is then refused.
  bool OnlyFields(const Json& j, std::initializer_list<const char*> known) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      bool ok = false;
      for (const char* k : known) ok = ok || it.key() == k;
      if (!ok) return Fail(it.key(), "is not a field of this entry");
    }
    return true;
  }

  bool Event(const Json& j, InputEvent& e) {
    std::string kind;
    if (!Text(j, "event", kind)) return false;
    auto parsed = ParseInputEventKind(kind);
    if (!parsed) return Fail("event", "names no kind of input event: \"" + kind + "\"");
    e.kind = *parsed;
    if (!OnlyFields(j, {"f", "event", "name", "code", "value", "pos", "delta", "amount"})) return false;
    if (j.contains("amount") && !Number(j["amount"], "amount", e.amount)) return false;
    // Fields the recorder left out stay 0. The bounds of plus and minus 2147483647 keep the casts
    // to int below exact.
    constexpr long long kInt = std::numeric_limits<int>::max();
    long long code = 0, value = 0;
    if (j.contains("name") && !Text(j, "name", e.name)) return false;
    if (j.contains("code") && !Integer(j, "code", -kInt, kInt, code)) return false;
    if (j.contains("value") && !Integer(j, "value", -kInt, kInt, value)) return false;
    e.code = static_cast<int>(code);
    e.value = static_cast<int>(value);
    return Pair(j, "pos", e.position) && Pair(j, "delta", e.delta);
  }

  bool Header(const Json& j, RunRecording& out) {
    if (!j.is_object() || j.value("format", "") != "duskwell-run") return Fail("format", "is not \"duskwell-run\": not a recorded run");
    long long version = 0;
    if (!Integer(j, "version", 1, 1000, version)) return false;
    if (version > kRunRecordVersion)
      return Fail("version", std::to_string(version) + " is newer than this build reads (" + std::to_string(kRunRecordVersion) + ")");
    auto options = j.find("options");
    if (options == j.end() || !options->is_object()) return Fail("options", "must be an object");
    for (auto it = options->begin(); it != options->end(); ++it) {
      if (!it->is_string()) return Fail("options." + it.key(), "must be a string");
      out.options[it.key()] = it->get<std::string>();
    }
    auto save = j.find("save");
    if (save == j.end()) return true;
    if (!save->is_array()) return Fail("save", "must be a list of [key, type, value]");
    for (const Json& e : *save) {
      // The shape is tested before e[1] is read as text. A malformed entry and an unknown type
      // name both end as nullopt and share one message.
      auto type = e.is_array() && e.size() == 3 && e[0].is_string() && e[1].is_string()
                      ? ParseSaveValueType(e[1].get<std::string>())
                      : std::nullopt;
      if (!type) return Fail("save", "entries must be [key, \"int\"|\"float\"|\"string\", value]");
      const std::string key = e[0].get<std::string>();
      const Json& v = e[2];
      // The type name decides, not the look of the number: a whole 3 is accepted as a float, but
      // 3.0 is refused as an int.
      if (*type == SaveValueType::Int && v.is_number_integer() && v.get<long long>() >= std::numeric_limits<int>::min() &&
          v.get<long long>() <= std::numeric_limits<int>::max())
        out.save.push_back({key, v.get<int>()});
      else if (*type == SaveValueType::Float && v.is_number() && std::isfinite(v.get<double>()))
        out.save.push_back({key, v.get<float>()});
      else if (*type == SaveValueType::String && v.is_string())
        out.save.push_back({key, v.get<std::string>()});
      else
        return Fail("save", "the value of \"" + key + "\" is not a " + e[1].get<std::string>());
    }
    return true;
  }

  // lastFrame is the lower bound for each frame number, so entries cannot go back in time: after
  // frame 12 another 12 passes and 11 fails. The end entry has no f, so it is looked for first.
  bool Entry(const Json& j, long long& lastFrame, RunRecording& out) {
    if (!j.is_object()) return Fail("", "is not an object");
    if (j.contains("end")) {
      if (!OnlyFields(j, {"end"})) return false;
      long long end = 0;
      if (!Integer(j, "end", lastFrame, kMaxFrames, end)) return false;
      out.endFrame = end;
      return true;
    }
    long long frame = 0;
    if (!Integer(j, "f", lastFrame, kMaxFrames, frame)) return false;
    lastFrame = frame;
    if (j.contains("event")) {
      InputEvent e;
      if (!Event(j, e)) return false;
      out.entries.push_back({frame, std::move(e)});
    } else if (j.contains("note")) {
      RunNote n;
      if (!OnlyFields(j, {"f", "note", "text"}) || !Text(j, "note", n.kind)) return false;
      // Not read with Text, which would refuse more than 256 bytes.
      auto text = j.find("text");
      if (text == j.end() || !text->is_string()) return Fail("text", "must be a string");
      n.text = text->get<std::string>();
      out.entries.push_back({frame, std::move(n)});
    } else if (j.contains("lines")) {
      long long lines = 0;
      std::string hash;
      if (!OnlyFields(j, {"f", "lines", "hash"}) || !Integer(j, "lines", 1, 1 << 24, lines) || !Text(j, "hash", hash))
        return false;
      char* end = nullptr;
      // strtoull stops at the first character it cannot use, so end must have reached the
      // terminator. Sixteen hex digits fill 64 bits, hence the length limit.
      const std::uint64_t h = std::strtoull(hash.c_str(), &end, 16);
      if (hash.empty() || hash.size() > 16 || *end != '\0') return Fail("hash", "must be up to 16 hex digits");
      // emplace leaves an existing trace alone and reports it, so a second one for the same frame
      // is an error.
      if (!out.traces.emplace(frame, RunFrameTrace{static_cast<int>(lines), h}).second)
        return Fail("f", "repeats the trace of frame " + std::to_string(frame));
    } else if (j.contains("dt")) {
      float dt = 0;
      if (!OnlyFields(j, {"f", "dt"}) || !Number(j["dt"], "dt", dt)) return false;
      if (dt <= 0 || dt > 1) return Fail("dt", "must be a frame step in seconds (0..1]");
      out.frameSeconds[frame] = dt;
    } else {
      return Fail("", "is neither an event, a note, a frame's trace, a frame step nor the end");
    }
    return true;
  }
};

}  // namespace

// The hash so far goes in ahead of the new line, so the result depends on the order of the lines
// as well as their text.
void RunTraceHash::Add(std::string_view line) {
  Fnv1a h;
  h.Value(hash_);
  h.Bytes(line.data(), line.size());
  hash_ = h.Get();
  ++lines_;
}

void RunTraceHash::Clear() { *this = RunTraceHash(); }

bool ReadRunRecording(const std::string& path, RunRecording& out, std::string& error) {
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) {
    error = path + ": cannot read (" + ec.message() + ")";
    return false;
  }
  if (size > kMaxFileBytes) {
    error = path + ": " + std::to_string(size) + " bytes is more than a recorded run can be";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot open";
    return false;
  }
  RunRecording result;
  LineReader reader{path};
  long long lastFrame = 0;
  bool ended = false;
  std::string text;
  while (std::getline(in, text)) {
    ++reader.line;
    if (text.size() > kMaxLineBytes) {
      reader.Fail("", "is longer than " + std::to_string(kMaxLineBytes) + " bytes");
      break;
    }
    // A newline after the end entry yields no further line, but a blank line after it fails here.
    if (ended) {
      reader.Fail("", "follows the end of the run");
      break;
    }
    // Tested on the raw text, so the parser is never given a deeply nested line.
    if (JsonNestsDeeperThan(text, kMaxDepth)) {
      reader.Fail("", "nests deeper than a recording does");
      break;
    }
    // With exceptions off, bad text comes back as a discarded value. A blank line counts as bad
    // text too.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
      reader.Fail("", "is not JSON");
      break;
    }
    if (reader.line == 1 ? !reader.Header(j, result) : !reader.Entry(j, lastFrame, result)) break;
    ended = j.contains("end");
  }
  // The first error stands: an empty file is reported as empty, not as missing its end entry.
  if (reader.error.empty() && reader.line == 0) reader.error = path + ": empty, not a recorded run";
  if (reader.error.empty() && !ended) reader.error = path + ": no end entry (the recording was cut short)";
  if (!reader.error.empty()) {
    error = reader.error;
    return false;
  }
  out = std::move(result);
  return true;
}

}  // namespace dw
