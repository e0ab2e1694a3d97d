#pragma once
// Opening a web address in the system browser.
#include <string>

namespace dw {

// Only http:// and https:// addresses without spaces or control characters are opened; anything
// else is refused (false, logged). The browser is started with the address as a single argument,
// never through a shell. With opening switched off (headless runs) the address is only logged.
bool OpenUrl(const std::string& address);
void SetUrlOpeningEnabled(bool enabled);
// The check on its own, for tests.
[[nodiscard]] bool IsOpenableUrl(const std::string& address);

}  // namespace dw
