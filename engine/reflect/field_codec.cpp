/*
 * Holds the shared JSON readers behind the field codecs, plus the colour codec. Each reader
 * returns an empty string on success or a message to show, so callers pass errors straight up.
 */
#include "engine/reflect/field_codec.h"

#include <cstdlib>

namespace dw {
namespace codec_detail {

std::string TypeName(const nlohmann::json& j) {
  // The library's type_name says "number" for integers and fractions alike; naming integers apart
  // keeps messages exact.
  if (j.is_number_integer()) return "integer";
  return j.type_name();
}

std::string Expected(const char* what, const nlohmann::json& j) {
  return std::string("expected ") + what + ", got " + TypeName(j);
}

// The caller's buffer must hold maxCount floats. Elements are written as they are read, so a bad
// one leaves the earlier ones changed; slots past the array's size keep their old values.
std::string ReadFloats(const nlohmann::json& j, float* out, int minCount, int maxCount, const char* label) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > maxCount)
    return std::string("expected ") + label + ", got " + (j.is_array() ? "array of " + std::to_string(j.size()) : TypeName(j));
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) return std::string("expected ") + label + ", element " + std::to_string(i) + " is " + TypeName(j[i]);
    out[i] = j[i].get<float>();
  }
  return {};
}

std::string ReadRefId(const nlohmann::json& j, std::string& id, FieldContext& ctx) {
  id.clear();
  if (j.is_null()) return {};
  if (!j.is_string()) return Expected("\"#id\" reference", j);
  const std::string s = j.get<std::string>();
  if (s.empty()) return {};
  if (s[0] != '#' || s.size() < 2) return "expected \"#id\" reference, got \"" + s + "\"";
  id = s.substr(1);
  if (!ctx.HasObjectId(id)) return "dangling reference \"" + s + "\": no object with that id";
  return {};
}

}  // namespace codec_detail

std::string FieldCodec<Color>::Read(const nlohmann::json& j, Color& out, FieldContext&) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      char* end = nullptr;
      const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
      // Parsing must reach the end of the text: "#12345g" stops at 'g' and is refused.
      if (end && *end == 0) {
        if (s.size() == 7) {
          // "#ff8000" gives 255/255 = 1, 128/255 = about 0.5 and 0, with alpha 1.
          out = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f};
        } else {
          out = {((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f};
        }
        return {};
      }
    }
    return "expected colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"";
  }
  // The preset 1 in the last slot makes a three-element colour opaque.
  float c[4] = {1, 1, 1, 1};
  std::string err = codec_detail::ReadFloats(j, c, 3, 4, "colour [r, g, b] or [r, g, b, a]");
  if (err.empty()) out = {c[0], c[1], c[2], c[3]};
  return err;
}

}  // namespace dw
