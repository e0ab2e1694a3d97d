// libFuzzer entry for the saved-list decoder.
#include "fuzz/list_decoder_case.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  dwfuzz::ListDecoderCase(data, size);
  return 0;
}
