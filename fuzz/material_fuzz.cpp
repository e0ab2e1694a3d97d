// libFuzzer entry for the material reader.
#include "fuzz/asset_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dwfuzz::MaterialCase(data, size);
  return 0;
}
