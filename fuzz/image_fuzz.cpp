// libFuzzer entry for the image reader.
#include "fuzz/asset_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dwfuzz::ImageCase(data, size);
  return 0;
}
