/*
 * Reads whole files and replaces them through POSIX calls so that a failure at one step leaves an
 * error text and no half-written result. A caller writes under a temporary name with
 * WriteFileSynced, keeps the old file with LinkOver or KeepAside, puts the new one in place with
 * RenameFile and then calls SyncDirectory. The functions share no state beyond errno, which the
 * Errno helper turns into text. Descriptors are held by a small owner class, so the early returns
 * close them too.
 */
#include "engine/platform/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dw {
namespace {

// Has to run right after the failing call, since another library call may change errno. A failed
// open of an absent file gives "open: No such file or directory".
std::string Errno(const char* step) { return std::string(step) + ": " + std::strerror(errno); }

// Sole owner of a descriptor. Copying is deleted because two owners would close the same number
// twice, and the second close could hit a descriptor opened in between.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // close(2) can report a deferred write error; callers that wrote must check it.
  bool Close() {
    // Ownership is dropped before the close, so the destructor does not close the number again
    // even when close reports an error.
    int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

}  // namespace

FileRead ReadFileBytes(const std::string& path, std::size_t maxSize) {
  FileRead out;
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer forever.
  Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    // A folder that cannot exist (a file on the way) holds no save either.
    out.status = errno == ENOENT || errno == ENOTDIR ? FileReadStatus::Missing : FileReadStatus::Error;
    if (out.status == FileReadStatus::Error) out.error = Errno("open");
    return out;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    out.status = FileReadStatus::Error;
    out.error = Errno("stat");
    return out;
  }
  // A folder opens without error under O_RDONLY, so the type has to be checked on the open
  // descriptor.
  if (!S_ISREG(st.st_mode)) {
    out.status = FileReadStatus::Error;
    out.error = "not a regular file";
    return out;
  }
  // Checked before the resize, so the size on disk cannot make the buffer larger than maxSize.
  if (static_cast<std::size_t>(st.st_size) > maxSize) {
    out.status = FileReadStatus::TooLarge;
    return out;
  }
  out.bytes.resize(static_cast<std::size_t>(st.st_size));
  std::size_t done = 0;
  while (done < out.bytes.size()) {
    // read may deliver less than asked. With 10 bytes wanted and 4 delivered, the next turn asks
    // for 6 at offset 4.
    ssize_t n = ::read(fd.get(), out.bytes.data() + done, out.bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      out.status = FileReadStatus::Error;
      out.error = Errno("read");
      out.bytes.clear();
      return out;
    }
    if (n == 0) break;  // shrank while reading: keep what is there, the decoder judges it
    done += static_cast<std::size_t>(n);
  }
  out.bytes.resize(done);
  out.status = FileReadStatus::Ok;
  return out;
}

bool WriteFileSynced(const std::string& path, std::span<const unsigned char> bytes, std::string& error) {
  // O_NONBLOCK and O_NOFOLLOW: a FIFO or a link planted at the path fails instead of blocking
  // or writing elsewhere.
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0600));
  if (fd.get() < 0) {
    error = Errno("open");
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = "open: not a regular file";
    return false;
  }
  std::size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write that returns 0 sets no errno, so one is supplied to keep Errno from printing a
      // stale message.
      if (n == 0) errno = ENOSPC;
      error = Errno("write");
      ok = false;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (ok && ::fsync(fd.get()) != 0) {
    error = Errno("fsync");
    ok = false;
  }
  // The descriptor is closed whether or not the write worked, but a close error is reported only
  // when no earlier step failed, so the first cause is kept.
  if (!fd.Close() && ok) {
    error = Errno("close");
    ok = false;
  }
  if (!ok) ::unlink(path.c_str());
  return ok;
}

bool RenameFile(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), to.c_str()) == 0) return true;
  error = Errno("rename");
  return false;
}

bool LinkOver(const std::string& from, const std::string& to, bool& moved, std::string& error) {
  moved = false;
  // link(2) refuses a name that exists, so the link is made under a spare name and renamed over
  // the target. The unlink first clears a leftover of an earlier run.
  const std::string fresh = to + ".new";
  ::unlink(fresh.c_str());
  if (::link(from.c_str(), fresh.c_str()) == 0) {
    if (::rename(fresh.c_str(), to.c_str()) == 0) return true;
    error = Errno("rename");
    ::unlink(fresh.c_str());
    return false;
  }
  // These codes mean that a hard link cannot be made here, and the rename below stands in. Other
  // errors end the call with both names as they were.
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EXDEV && errno != EMLINK) {
    error = Errno("link");
    return false;
  }
  moved = true;
  return RenameFile(from, to, error);
}

void SyncDirectory(const std::string& directory) {
  Fd fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) (void)::fsync(fd.get());
}

PathKind KindOf(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return PathKind::Missing;
  // This stat overwrites the lstat result, so the line below judges the link's target and not the
  // link.
  if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) return PathKind::Other;  // dangling
  return S_ISREG(st.st_mode) ? PathKind::RegularFile : PathKind::Other;
}

std::string KeepAside(const std::string& path, std::string& error) {
  // With ".damaged-1" and ".damaged-2" taken, the first two turns get EEXIST and the third returns
  // the name ending in 3.
  for (int n = 1; n < 100000; ++n) {
    std::string target = path + ".damaged-" + std::to_string(n);
    // Never replaces an earlier one: RENAME_NOREPLACE where the file system has it.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return target;
    if (errno == EEXIST) continue;
    // EINVAL and ENOSYS mean the flag is not supported. The name is then looked up first, because
    // a plain rename would replace what is there.
    if (errno != EINVAL && errno != ENOSYS) {
      error = Errno("rename");
      return "";
    }
    if (KindOf(target) != PathKind::Missing) continue;
    if (::rename(path.c_str(), target.c_str()) == 0) return target;
    error = Errno("rename");
    return "";
  }
  error = "no free name to keep it under";
  return "";
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace dw
