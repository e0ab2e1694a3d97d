/*
 * Maps enumeration names in JSON to their values. Each codec keeps a table of name and value pairs
 * and hands it to ReadEnum, which returns an empty string on success or an error text listing the
 * accepted names. A new enumerator has to be added to its table as well, since nothing else makes
 * its name readable.
 */
#pragma once
// Field codecs for the UI's enumerations: data names them by their names ("MiddleCenter").
#include <string>
#include <utility>

#include "engine/reflect/field_codec.h"
#include "engine/ui/text/text_layout.h"

namespace dw {

enum class CanvasRenderMode : std::uint8_t { ScreenSpaceOverlay };

namespace ui_detail {
// N is deduced from the table, so entries can be added without keeping a count. Matching is exact
// and case-sensitive, and out is untouched unless a name matches.
template <class E, size_t N>
std::string ReadEnum(const nlohmann::json& j, E& out, const std::pair<const char*, E> (&names)[N]) {
  std::string list;
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    for (const auto& [name, value] : names)
      if (s == name) {
        out = value;
        return {};
      }
  }
  // Reached for a non-string or an unmatched name. "Clip" for a VerticalWrapMode gives: unknown
  // value "Clip"; expected one of Truncate, Overflow.
  for (const auto& [name, value] : names) list += std::string(list.empty() ? "" : ", ") + name;
  return (j.is_string() ? "unknown value \"" + j.get<std::string>() + "\"" : codec_detail::Expected("string", j)) +
         "; expected one of " + list;
}
}  // namespace ui_detail

template <>
struct FieldCodec<TextAnchor> {
  static const char* Label() { return "text anchor"; }
  static std::string Read(const nlohmann::json& j, TextAnchor& out, FieldContext&) {
    // Static, so the table is built once. Its order is the order of the names in the error text.
    static const std::pair<const char*, TextAnchor> kNames[] = {
        {"UpperLeft", TextAnchor::UpperLeft},     {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},   {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},     {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return ui_detail::ReadEnum(j, out, kNames);
  }
};

template <>
struct FieldCodec<HorizontalWrapMode> {
  static const char* Label() { return "horizontal wrap mode"; }
  static std::string Read(const nlohmann::json& j, HorizontalWrapMode& out, FieldContext&) {
    // VerticalWrapMode has an "Overflow" too; the codec is chosen by the field's type, so the two
    // do not clash.
    static const std::pair<const char*, HorizontalWrapMode> kNames[] = {{"Wrap", HorizontalWrapMode::Wrap},
                                                                        {"Overflow", HorizontalWrapMode::Overflow}};
    return ui_detail::ReadEnum(j, out, kNames);
  }
};

template <>
struct FieldCodec<VerticalWrapMode> {
  static const char* Label() { return "vertical wrap mode"; }
  static std::string Read(const nlohmann::json& j, VerticalWrapMode& out, FieldContext&) {
    static const std::pair<const char*, VerticalWrapMode> kNames[] = {{"Truncate", VerticalWrapMode::Truncate},
                                                                      {"Overflow", VerticalWrapMode::Overflow}};
    return ui_detail::ReadEnum(j, out, kNames);
  }
};

template <>
struct FieldCodec<CanvasRenderMode> {
  static const char* Label() { return "render mode"; }
  static std::string Read(const nlohmann::json& j, CanvasRenderMode& out, FieldContext&) {
    // Two names lead to the same value, and both appear in the error text.
    static const std::pair<const char*, CanvasRenderMode> kNames[] = {
        {"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay}, {"overlay", CanvasRenderMode::ScreenSpaceOverlay}};
    return ui_detail::ReadEnum(j, out, kNames);
  }
};

}  // namespace dw
