#pragma once
// JSON text for generated content: objects one key per line, short objects and number arrays
// kept on one line, so a level file stays readable and diffs stay small.
#include <nlohmann/json.hpp>

#include <string>

#include "engine/core/math.h"

namespace genhotel {

// Millimetre rounding keeps the output free of float noise and stable between runs.
double Round(double v);
nlohmann::json J(const dw::Vec3& v);
nlohmann::json J(const dw::Vec2& v);

std::string Dump(const nlohmann::json& j);

// Writes `text` to `path`, creating folders; false (with a message on stderr) on failure.
bool WriteText(const std::string& path, const std::string& text);

}  // namespace genhotel
