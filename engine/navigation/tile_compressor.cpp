/*
 * Packs and unpacks tile-cache layers with zlib behind Detour's compressor interface.
 * maxCompressedSize gives the worst-case size for the output buffer that compress then fills. A
 * zlib error becomes DT_FAILURE, and the output size is then left unset.
 */
#include "engine/navigation/tile_compressor.h"

#include <zlib.h>

namespace dw::nav_detail {

int TileCompressor::maxCompressedSize(int bufferSize) {
  return static_cast<int>(compressBound(static_cast<uLong>(bufferSize)));
}

dtStatus TileCompressor::compress(const unsigned char* buffer, int bufferSize, unsigned char* compressed,
                                  int maxCompressedSize, int* compressedSize) {
  // zlib takes size as the room available and overwrites it with the bytes written.
  uLongf size = static_cast<uLongf>(maxCompressedSize);
  // Level 1: layers are small and rebuilt at run time when obstacles change; speed wins.
  if (compress2(compressed, &size, buffer, static_cast<uLong>(bufferSize), 1) != Z_OK) return DT_FAILURE;
  *compressedSize = static_cast<int>(size);
  return DT_SUCCESS;
}

dtStatus TileCompressor::decompress(const unsigned char* compressed, int compressedSize, unsigned char* buffer,
                                    int maxBufferSize, int* bufferSize) {
  uLongf size = static_cast<uLongf>(maxBufferSize);
  if (uncompress(buffer, &size, compressed, static_cast<uLong>(compressedSize)) != Z_OK) return DT_FAILURE;
  *bufferSize = static_cast<int>(size);
  return DT_SUCCESS;
}

}  // namespace dw::nav_detail
