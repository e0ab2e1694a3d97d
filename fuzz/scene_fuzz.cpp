// libFuzzer entry for scene files.
#include "fuzz/content_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dwfuzz::SceneCase(data, size);
  return 0;
}
