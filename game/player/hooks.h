#pragma once
// Gives the folders below the player its position and camera, and the save its skin choice.
namespace duskwell {

void InstallPlayerHooks();

}  // namespace duskwell
