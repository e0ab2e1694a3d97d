#pragma once
namespace dw {
// Registers AudioSource and AudioListener with the component registry and the .wav/.ogg loader
// of AudioClip with the resources.
void RegisterAudioComponents();
}  // namespace dw
