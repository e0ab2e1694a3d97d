// libFuzzer entry for template JSON.
#include "fuzz/content_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dwfuzz::TemplateCase(data, size);
  return 0;
}
