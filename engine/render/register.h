#pragma once
namespace dw {
// Registers Camera, Light, MeshRenderer, SkinnedMeshRenderer and their fields, and the loaders
// of materials (.mat), meshes (.glb, .gltf, built-in "Primitives/..."), textures (.png, .jpg)
// and render textures (.rt). Safe to call more than once.
void RegisterRenderComponents();
}  // namespace dw
