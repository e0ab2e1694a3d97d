#pragma once
// Inputs for the asset readers: an encoded picture (header check, structure check, decode), a
// material file (read from a scratch content root holding one good texture) and a glTF file
// (binary when it starts with the glb magic, JSON otherwise; read as a mesh and as an animated
// model). Each must either load or fail with a message; none may crash or read past its data.
#include <cstddef>
#include <cstdint>

namespace dwfuzz {
void ImageCase(const std::uint8_t* data, std::size_t size);
void MaterialCase(const std::uint8_t* data, std::size_t size);
void GltfCase(const std::uint8_t* data, std::size_t size);
}  // namespace dwfuzz
