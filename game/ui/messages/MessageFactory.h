#pragma once
// Fills the core's message hooks with the message windows of this folder.
namespace duskwell {

void InstallMessageHooks();

}  // namespace duskwell
