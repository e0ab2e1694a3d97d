// libFuzzer entry for the gltf reader.
#include "fuzz/asset_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dwfuzz::GltfCase(data, size);
  return 0;
}
