#pragma once
namespace duskwell {
// The train mode's components.
void RegisterTrainComponents();
}  // namespace duskwell
