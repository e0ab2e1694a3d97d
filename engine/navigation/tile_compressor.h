#pragma once
// Private: the compression of tile-cache layers (zlib), shared by the builder and the runtime.
#include <DetourTileCacheBuilder.h>

namespace dw::nav_detail {

struct TileCompressor final : dtTileCacheCompressor {
  int maxCompressedSize(int bufferSize) override;
  dtStatus compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed, int maxCompressedSize,
                    int* compressedSize) override;
  dtStatus decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer, int maxBufferSize,
                      int* bufferSize) override;
};

}  // namespace dw::nav_detail
