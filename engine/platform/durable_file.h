#pragma once
// Whole-file reads and crash-safe writes (POSIX). Errors come back as text for the log line.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace dw {

enum class FileReadStatus : unsigned char { Ok, Missing, TooLarge, Error };

struct FileRead {
  FileReadStatus status = FileReadStatus::Missing;
  std::vector<unsigned char> bytes;
  std::string error;  // strerror text when status is Error
};

// Files larger than maxSize are not read (TooLarge).
[[nodiscard]] FileRead ReadFileBytes(const std::string& path, std::size_t maxSize);

// Writes `bytes` to `path` (created or truncated, mode 0600), then fsyncs it. On failure the
// partly written file is removed and `error` says which step failed.
bool WriteFileSynced(const std::string& path, std::span<const unsigned char> bytes, std::string& error);

// rename(2); replaces `to` atomically.
bool RenameFile(const std::string& from, const std::string& to, std::string& error);

// Makes `to` a second name of `from` (a hard link through "<to>.new", renamed over `to`), so that
// `from` never goes missing; where the file system has no hard links, renames instead and sets
// `moved`.
bool LinkOver(const std::string& from, const std::string& to, bool& moved, std::string& error);

// fsync of the folder, so that renames inside it survive a power cut. Best effort.
void SyncDirectory(const std::string& directory);

[[nodiscard]] bool FileExists(const std::string& path);

// What sits at a path, links followed (a dangling link is Other).
enum class PathKind : unsigned char { Missing, RegularFile, Other };
[[nodiscard]] PathKind KindOf(const std::string& path);

// Renames `path` to the first free "<path>.damaged-N" (N from 1) and returns that name; never
// replaces an existing file. "" with `error` set when it cannot be moved.
[[nodiscard]] std::string KeepAside(const std::string& path, std::string& error);

}  // namespace dw
