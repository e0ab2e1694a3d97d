/*
 * Writes JSON as readable text: short, shallow values stay on one line and the rest is broken up
 * with two-space indents. Dump runs the recursive Write and adds the final newline, and WriteText
 * puts a string on disk.
 */
#include "tools/genhotel/json_out.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace genhotel {
namespace {

bool IsScalar(const nlohmann::json& j) { return !j.is_object() && !j.is_array(); }

// Allows one level of arrays inside: [[1,2],[3,4]] passes, while [[[1]]] and a nested object do
// not.
bool Flat(const nlohmann::json& j) {
  if (IsScalar(j)) return true;
  for (const auto& v : j) {
    if (IsScalar(v)) continue;
    if (!v.is_array()) return false;
    for (const auto& w : v)
      if (!IsScalar(w)) return false;
  }
  return true;
}

void Write(const nlohmann::json& j, int indent, std::string& out) {
  const std::string inline_text = j.dump();
  // The limit counts the indent but not a key written before the value.
  if (Flat(j) && inline_text.size() + static_cast<size_t>(indent) < 150) {
    out += inline_text;
    return;
  }
  const std::string pad(static_cast<size_t>(indent + 2), ' ');
  if (j.is_array()) {
    out += "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      out += pad;
      Write(j[i], indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
  } else {
    out += "{\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      out += pad + nlohmann::json(it.key()).dump() + ": ";
      Write(it.value(), indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
  }
  out += std::string(static_cast<size_t>(indent), ' ') + (j.is_array() ? "]" : "}");
}

}  // namespace

double Round(double v) {
  const double r = std::round(v * 1000.0) / 1000.0;
  return r == 0 ? 0.0 : r;  // no "-0.0"
}

nlohmann::json J(const dw::Vec3& v) { return {Round(v.x), Round(v.y), Round(v.z)}; }
nlohmann::json J(const dw::Vec2& v) { return {Round(v.x), Round(v.y)}; }

std::string Dump(const nlohmann::json& j) {
  std::string out;
  Write(j, 0, out);
  out += "\n";
  return out;
}

bool WriteText(const std::string& path, const std::string& text) {
  // With a bare file name the parent path is empty and the call fails into ec, which is ignored;
  // the open below decides.
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  // Binary mode keeps "\n" as it is on Windows, so the bytes do not depend on the platform.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) {
    std::fprintf(stderr, "genhotel: %s: cannot write\n", path.c_str());
    return false;
  }
  f << text;
  return static_cast<bool>(f);
}

}  // namespace genhotel
