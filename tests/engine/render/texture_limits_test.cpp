// Pictures that lie about their size or arrive damaged: refused or reported when they load, in a
// headless run too (it never decodes).
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// The CRC-32 that PNG uses, worked out bit by bit without a table: it starts from all ones, shifts
// toward the low bit and is inverted at the end. These checksums must be right, or a picture would
// be refused for damage and not for its size.
std::uint32_t Crc(const std::uint8_t* p, size_t n) {
  std::uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xffffffffu;
}

// Appends the highest byte first, as PNG stores its numbers: 300 becomes 0, 0, 1, 44.
void Put32(Bytes& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

// `type` must have four characters. The length counts the data alone, while the checksum covers
// type and data.
void Chunk(Bytes& out, const char* type, const Bytes& data) {
  Put32(out, static_cast<std::uint32_t>(data.size()));
  // Remembered as an index, since the inserts below may move the buffer. The type's four bytes
  // make it valid even for a chunk without data.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  Put32(out, Crc(&out[start], out.size() - start));
}

// A well-formed PNG whose header claims `w` x `h`; its data is a few bytes (a small file can
// claim a gigabyte of pixels).
Bytes ClaimedSizePng(std::uint32_t w, std::uint32_t h) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes header;
  Put32(header, w);
  Put32(header, h);
  // 8 bits per channel, colour type 6 (RGBA), then the compression, filter and interlace methods,
  // all zero.
  header.insert(header.end(), {8, 6, 0, 0, 0});
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", {0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  Chunk(png, "IEND", {});
  return png;
}

// stb may deliver one picture in several calls, so each piece is added to the end. `ctx` is the
// Bytes given to the writer.
void AppendBytes(void* ctx, void* data, int size) {
  auto* out = static_cast<Bytes*>(ctx);
  out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
}

class TextureLimitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("dw_texture_limits_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The sink holds `this`, so TearDown has to put the previous one back before the fixture is
    // gone.
    previous = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      if (level == dw::LogLevel::Error) errors.emplace_back(text);
    });
  }
  void TearDown() override {
    dw::SetLogSink(previous);
    // The limit is shared by the whole process; without this, the last case's value would carry
    // over into other tests.
    dw::Texture::SetMaxSize(dw::Texture::kDefaultMaxSide, dw::Texture::kDefaultMaxSide);
    fs::remove_all(dir);
  }
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string file = (dir / name).string();
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the path is returned.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  Bytes Noise(bool jpeg) {
    std::vector<std::uint8_t> px(32 * 32 * 4);
    // An uneven pattern that compresses badly but is the same on each run; flat colour could leave
    // too few bytes to damage.
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<std::uint8_t>(i * 37 + i / 7);
    Bytes out;
    if (jpeg)
      stbi_write_jpg_to_func(AppendBytes, &out, 32, 32, 4, px.data(), 90);
    else
      stbi_write_png_to_func(AppendBytes, &out, 32, 32, 4, px.data(), 32 * 4);
    return out;
  }

  fs::path dir;
  dw::LogSink previous;
  std::vector<std::string> errors;
};

TEST_F(TextureLimitsTest, SizeLimitIsCheckedFromTheHeaderBeforeDecoding) {
  struct Case {
    std::uint32_t w, h;
    int limit;
    bool loads;
  };
  for (const Case c : {Case{16384, 16384, 4096, false}, Case{4097, 1, 4096, false}, Case{1, 4097, 4096, false},
                       Case{4096, 4096, 4096, true}, Case{4097, 64, 8192, true}, Case{300, 200, 256, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " at most " + std::to_string(c.limit));
    dw::Texture::SetMaxSize(c.limit, c.limit);
    const Bytes png = ClaimedSizePng(c.w, c.h);
    const std::string file = Write("claimed.png", png);
    std::string error;
    // The 4096 x 4096 case loads although its few data bytes cannot fill it, which shows that
    // loading looks at the header and leaves the pixels alone.
    auto loaded = dw::Texture::LoadFile(file, &error);
    // The same bytes from memory, as for a picture inside a model, must meet the same limit.
    auto embedded = dw::Texture::Decode(png.data(), png.size(), "model image 0", &error);
    EXPECT_EQ(loaded != nullptr, c.loads) << error;
    EXPECT_EQ(embedded != nullptr, c.loads) << error;
    if (c.loads) continue;
    const std::string expected = "image is " + std::to_string(c.w) + " x " + std::to_string(c.h) + " pixels (at most " +
                                 std::to_string(c.limit) + " x " + std::to_string(c.limit) + ")";
    EXPECT_NE(error.find(expected), std::string::npos) << error;
  }
}

// Damage is reported when the file loads, naming it; the texture is the magenta placeholder and
// is never decoded later.
TEST_F(TextureLimitsTest, DamagedFilesAreReportedAtLoad) {
  const Bytes png = Noise(false), jpg = Noise(true);
  ASSERT_GT(png.size(), 100u);
  ASSERT_GT(jpg.size(), 100u);
  Bytes flipped = png;
  // The file ends with the 12 bytes of IEND, preceded by IDAT's 4-byte checksum, so 20 from the
  // end is still data. Cutting 30 bytes, as below, takes IEND, the checksum and 14 bytes of data,
  // and the length IDAT declares then reaches past the end.
  flipped[png.size() - 20] ^= 0x10;  // inside the pixel data
  struct Case {
    const char* name;
    Bytes bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"good.png", png, nullptr},
      {"good.jpg", jpg, nullptr},
      {"flipped.png", flipped, "chunk IDAT fails its checksum"},
      {"cut.png", Bytes(png.begin(), png.end() - 30), "runs past the end"},
      {"cut.jpg", Bytes(jpg.begin(), jpg.end() - 200), "cut short (no end marker)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    errors.clear();
    const std::string file = Write(c.name, c.bytes);
    std::string error;
    auto t = dw::Texture::LoadFile(file, &error);
    ASSERT_NE(t, nullptr) << error;
    if (!c.reason) {
      // `errors.front()` is evaluated only if the check fails, so the empty list is not read.
      EXPECT_TRUE(errors.empty()) << errors.front();
      EXPECT_EQ(t->Width(), 32);
      continue;
    }
    // Damage does not make LoadFile return null: it goes to the log, and the caller gets a usable
    // texture.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
    EXPECT_TRUE(t->Decoded());
    // A single RGBA pixel. Asking for it must not start a decode that logs a second error, which
    // the next check confirms.
    EXPECT_EQ(t->Pixels(), (Bytes{255, 0, 255, 255}));
    EXPECT_EQ(errors.size(), 1u) << "reported once";
  }
}

}  // namespace
