#pragma once
// Inputs for the content readers: a template's JSON (parsed, checked, then instantiated into a
// scene) and a whole scene file (loaded from a scratch content root). Both must either build or
// fail with a message; neither may crash. A few probe components with fields of every codec kind
// and a small nested template in the scratch root give the inputs something to bind to.
#include <cstddef>
#include <cstdint>

namespace dwfuzz {
void TemplateCase(const std::uint8_t* data, std::size_t size);
void SceneCase(const std::uint8_t* data, std::size_t size);
}  // namespace dwfuzz
