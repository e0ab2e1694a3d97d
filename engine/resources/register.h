#pragma once
namespace dw {
// Registers the loaders this module owns (templates).
void RegisterResourceLoaders();
}  // namespace dw
