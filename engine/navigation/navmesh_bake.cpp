/*
 * Writes a built navmesh to a bake file and reads it back, checking it before handing any of it
 * on. BakeNavMesh builds the layers, then the navmesh tiles from them, then writes both behind a
 * header. ReadBakeFile takes the same fields in the same order and widths, so the two functions
 * must change together, along with kVersion. The settings and geometry hashes are only carried
 * here; comparing them is up to the caller.
 */
#include "engine/navigation/navmesh_bake.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/navigation/navmesh_data.h"
#include "engine/resources/resources.h"

namespace dw {
namespace nav_detail {
namespace {

constexpr char kMagic[4] = {'D', 'W', 'N', 'M'};
constexpr std::uint32_t kVersion = 2;  // 2: navmesh tiles stored beside the layers
// Reader limits: 1,048,576 records for each of the two lists, and 16 MiB for one record.
constexpr std::uint32_t kMaxLayers = 1u << 20;
constexpr std::uint32_t kMaxLayerBytes = 1u << 24;

class Writer {
 public:
  // Appends the raw bytes of v, so T must be trivially copyable and of fixed width. Byte order is
  // the host's, which gives the little endian layout on little endian machines.
  template <class T>
  void Put(const T& v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof(T));
  }
  std::vector<unsigned char> bytes;
};

// A cursor over bytes it does not own; the buffer must outlive it and each pointer it hands out. A
// read that does not fit returns false and leaves the position where it was.
class Reader {
 public:
  Reader(const unsigned char* data, size_t size) : p_(data), end_(data + size) {}
  template <class T>
  bool Get(T& v) {
    if (static_cast<size_t>(end_ - p_) < sizeof(T)) return false;
    std::memcpy(&v, p_, sizeof(T));
    p_ += sizeof(T);
    return true;
  }
  bool Take(size_t n, const unsigned char*& out) {
    // Compares with the bytes left instead of computing p_ + n, which could point past the buffer
    // for a damaged size.
    if (static_cast<size_t>(end_ - p_) < n) return false;
    out = p_;
    p_ += n;
    return true;
  }
  [[nodiscard]] size_t Left() const { return static_cast<size_t>(end_ - p_); }
  [[nodiscard]] const unsigned char* Here() const { return p_; }

 private:
  const unsigned char* p_;
  const unsigned char* end_;
};

std::uint32_t Crc(const unsigned char* data, size_t size) {
  return static_cast<std::uint32_t>(crc32(crc32(0, nullptr, 0), data, static_cast<uInt>(size)));
}

}  // namespace

// Layout (little endian): magic[4] version settingsHash geometryHash origin[3] cellSize cellHeight
// tileSize tilesX tilesZ walkableHeight walkableRadius walkableClimb layerCount navTileCount
// payloadCrc, then layerCount records and navTileCount records of {u32 size, bytes}. The checksum
// covers the records.
bool WriteBakeFile(const std::string& file, const NavMeshData& d, std::string& error) {
  Writer payload;
  // Layers first, then tiles, as the reader expects. Pointers keep the list from copying both
  // vectors.
  for (const auto* records : {&d.layers, &d.navTiles})
    for (const auto& record : *records) {
      payload.Put(static_cast<std::uint32_t>(record.size()));
      payload.bytes.insert(payload.bytes.end(), record.begin(), record.end());
    }
  // Made after the payload because the header ends with the payload's checksum.
  Writer head;
  for (char c : kMagic) head.Put(c);
  head.Put(kVersion);
  head.Put(d.settingsHash);
  head.Put(d.geometryHash);
  for (float f : d.origin) head.Put(f);
  head.Put(d.cellSize);
  head.Put(d.cellHeight);
  head.Put(static_cast<std::int32_t>(d.tileSize));
  head.Put(static_cast<std::int32_t>(d.tilesX));
  head.Put(static_cast<std::int32_t>(d.tilesZ));
  head.Put(d.walkableHeight);
  head.Put(d.walkableRadius);
  head.Put(d.walkableClimb);
  head.Put(static_cast<std::uint32_t>(d.layers.size()));
  head.Put(static_cast<std::uint32_t>(d.navTiles.size()));
  head.Put(Crc(payload.bytes.data(), payload.bytes.size()));

  std::error_code ec;
  const std::filesystem::path path(file);
  // A bare file name has no parent to create. An error here is not reported by itself; the open
  // below fails if the folder is not there.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // Write beside, then rename: a crash mid-write never leaves a half bake under the real name.
  const std::string temp = file + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "cannot open for writing";
      return false;
    }
    out.write(reinterpret_cast<const char*>(head.bytes.data()), static_cast<std::streamsize>(head.bytes.size()));
    out.write(reinterpret_cast<const char*>(payload.bytes.data()), static_cast<std::streamsize>(payload.bytes.size()));
    // Flushing by hand brings a full disk to light here; the stream's destructor would swallow the
    // error.
    if (!out.flush()) {
      error = "write failed";
      return false;
    }
  }
  // The stream was closed at the end of its block, since some platforms refuse to rename an open
  // file.
  std::filesystem::rename(temp, file, ec);
  if (ec) {
    // The message is taken before remove() overwrites ec.
    error = "cannot replace the file: " + ec.message();
    std::filesystem::remove(temp, ec);
    return false;
  }
  return true;
}

// Fills a local `out` and moves it into d at the very end, so d is unchanged unless the result is
// Ok.
BakeRead ReadBakeFile(const std::string& file, NavMeshData& d, std::string& error) {
  // Opened at the end so that tellg() gives the file size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return BakeRead::Missing;
  // One read of the whole file (a stream iterator goes a byte at a time).
  const std::streamoff fileSize = in.tellg();
  std::vector<unsigned char> bytes(fileSize > 0 ? static_cast<size_t>(fileSize) : 0);
  in.seekg(0);
  if (fileSize < 0 || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "cannot be read";
    return BakeRead::Damaged;
  }
  Reader r(bytes.data(), bytes.size());
  char magic[4] = {};
  // A file shorter than four bytes leaves zeros in magic and fails the comparison below.
  for (char& c : magic)
    if (!r.Get(c)) break;
  if (std::memcmp(magic, kMagic, 4) != 0) {
    error = "magic: not a navmesh bake";
    return BakeRead::Damaged;
  }
  std::uint32_t version = 0, layerCount = 0, tileCount = 0, crc = 0;
  std::int32_t tileSize = 0, tilesX = 0, tilesZ = 0;
  NavMeshData out;
  bool ok = r.Get(version);
  // Checked before the other fields, because their layout depends on the version.
  if (ok && version != kVersion) {
    error = "version: " + std::to_string(version) + ", this build reads " + std::to_string(kVersion);
    return BakeRead::Damaged;
  }
  ok = ok && r.Get(out.settingsHash) && r.Get(out.geometryHash) && r.Get(out.origin[0]) && r.Get(out.origin[1]) &&
       r.Get(out.origin[2]) && r.Get(out.cellSize) && r.Get(out.cellHeight) && r.Get(tileSize) && r.Get(tilesX) &&
       r.Get(tilesZ) && r.Get(out.walkableHeight) && r.Get(out.walkableRadius) && r.Get(out.walkableClimb) &&
       r.Get(layerCount) && r.Get(tileCount) && r.Get(crc);
  if (!ok) {
    error = "header: file is truncated";
    return BakeRead::Damaged;
  }
  // !(x > 0) also turns away NaN. No layers is an error, but no navmesh tiles is allowed: they can
  // be built from the layers.
  if (tileSize < 16 || tileSize > 255 || tilesX < 1 || tilesZ < 1 || !(out.cellSize > 0) || !(out.cellHeight > 0) ||
      layerCount == 0 || layerCount > kMaxLayers || tileCount > kMaxLayers) {
    error = "header: values out of range";
    return BakeRead::Damaged;
  }
  // Covers all bytes after the header, so a cut or lengthened file fails here as well.
  if (Crc(r.Here(), r.Left()) != crc) {
    error = "checksum: layer data is damaged or truncated";
    return BakeRead::Damaged;
  }
  out.tileSize = tileSize;
  out.tilesX = tilesX;
  out.tilesZ = tilesZ;
  const auto readRecords = [&r, &error](std::uint32_t count, const char* what, auto& into) {
    // A record takes at least its 4 size bytes, which bounds the reservation: with 40 bytes left,
    // a count of 1,000,000 reserves 10.
    into.reserve(std::min<size_t>(count, r.Left() / sizeof(std::uint32_t)));  // the counts are not checksummed
    for (std::uint32_t i = 0; i < count; ++i) {
      std::uint32_t size = 0;
      const unsigned char* p = nullptr;
      if (!r.Get(size) || size > kMaxLayerBytes || !r.Take(size, p)) {
        error = std::string(what) + " " + std::to_string(i) + ": size runs past the end of the file";
        return false;
      }
      into.emplace_back(p, p + size);
    }
    return true;
  };
  if (!readRecords(layerCount, "layer", out.layers) || !readRecords(tileCount, "navmesh tile", out.navTiles))
    return BakeRead::Damaged;
  // Catches a header count that is too low, which the checksum cannot see.
  if (r.Left() != 0) {
    error = "trailing bytes after the last record";
    return BakeRead::Damaged;
  }
  d = std::move(out);
  return BakeRead::Ok;
}

}  // namespace nav_detail

bool BakeNavMesh(const std::vector<Vec3>& vertices, const std::vector<int>& indices,
                 const NavMeshBuildSettings& settings, const std::string& outFile) {
  nav_detail::NavMeshData data;
  std::string error;
  // The tiles are made from the layers, so the second call runs only when the first succeeded.
  if (!nav_detail::BuildNavMeshData(vertices, indices, settings, data, error) ||
      !nav_detail::BuildNavTiles(data, settings, error)) {
    LogError("navmesh bake {}: {}", outFile, error);
    return false;
  }
  if (!nav_detail::WriteBakeFile(outFile, data, error)) {
    LogError("navmesh bake {}: {}", outFile, error);
    return false;
  }
  LogInfo("navmesh bake {}: {} layers, {} navmesh tiles in {}x{} tiles", outFile, data.layers.size(),
          data.navTiles.size(), data.tilesX, data.tilesZ);
  return true;
}

std::string NavMeshBakeFile(const std::string& resourcePath) {
  if (resourcePath.empty()) return {};
  // Appends ".bin" to the text and keeps any dot in the name: "Navmesh/Level.1" ends in
  // "Level.1.bin".
  return (std::filesystem::path(Resources::ContentRoot()) / (resourcePath + ".bin")).string();
}

}  // namespace dw
