/*
 * Gives tests a throwaway folder, a record of log output and access to whole files as bytes.
 * ScratchDir and LogCapture work by lifetime: the constructor claims the folder or the log sink
 * and the destructor gives it up. Neither can be copied, since two owners would clean up twice.
 */
#pragma once
// Scratch folders and log capture for the save tests.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace savetest {

inline constexpr const char* kPassword = "Tq4!zW8p";  // the password every save test writes with

// A fresh folder under the system temp dir, removed with everything in it.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dw-save-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so pattern then holds the real name. If it
    // fails, the path is empty.
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~ScratchDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  const std::string& path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Every log line while alive.
class LogCapture {
 public:
  LogCapture() {
    // The sink holds this, so captures must end in reverse order of creation.
    previous_ = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      lines.emplace_back(text);
      levels.push_back(level);
    });
  }
  ~LogCapture() { dw::SetLogSink(previous_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool Contains(std::string_view needle) const {
    for (const std::string& l : lines)
      if (l.find(needle) != std::string::npos) return true;
    return false;
  }
  std::string All() const {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
  }

  // lines and levels grow together; equal indexes belong to the same message.
  std::vector<std::string> lines;
  std::vector<dw::LogLevel> levels;

 private:
  dw::LogSink previous_;
};

// A file that cannot be opened gives an empty vector, just like an empty file.
inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace savetest
