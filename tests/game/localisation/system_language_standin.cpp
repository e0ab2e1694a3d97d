// Linked only while engine_platform is not built yet; the tests never depend on its value.
#include <string>

namespace dw {
std::string SystemLanguageName() { return "English"; }
}  // namespace dw
