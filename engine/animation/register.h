#pragma once
namespace dw {
// Registers the Animator component and its fields (controller, model, speed, applyRootMotion)
// and the loaders of animator controllers (.animator.json) and animated models (.glb, .gltf).
// Safe to call more than once.
void RegisterAnimationComponents();
}  // namespace dw
