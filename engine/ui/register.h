#pragma once
namespace dw {
// Registers the UI components and their fields, and the sprite (.png, .jpg) and font (.json)
// loaders.
void RegisterUiComponents();
}  // namespace dw
