// libFuzzer entry for the save file reader.
#include "fuzz/save_file_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dwfuzz::SaveFileCase(data, size);
  return 0;
}
