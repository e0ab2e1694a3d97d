#pragma once
namespace duskwell {
// Registers the consent screen, the main menu, the language and rating windows and the
// games-portal button with their fields and operations.
void RegisterFrontendComponents();
}  // namespace duskwell
