#include "engine/resources/gltf_file.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <limits>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/resources/content_path.h"
#include "engine/resources/read_file.h"

namespace dw {
namespace {

bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;
}

// External buffers and images are read through these, so that a URI ("../../etc/passwd", or
// a link) cannot reach past the folder the model belongs to.
struct ExternalFiles {
  std::vector<std::string> boundary;
};

bool ExternalFileExists(const std::string& path, void* user) {
  const auto& files = *static_cast<const ExternalFiles*>(user);
  // Paths outside are "found" so that the read below refuses them by name, whether they exist or not.
  if (!PathInsideAny(path, files.boundary)) return true;
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string ExternalFilePath(const std::string& path, void*) { return path; }  // no shell expansion

bool ReadExternalFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user) {
  const auto& files = *static_cast<const ExternalFiles*>(user);
  if (!PathInsideAny(path, files.boundary)) {
    if (err) *err += "external file '" + path + "' lies outside the content folder; not read\n";
    return false;
  }
  std::string bytes;
  if (!ReadWholeFile(path, bytes)) {
    if (err) *err += "cannot read external file '" + path + "'\n";
    return false;
  }
  out->assign(bytes.begin(), bytes.end());
  return true;
}

bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err += "writing is not supported\n";
  return false;
}

bool Parse(const std::string& file, const std::string& bytes, tinygltf::Model& model, std::string& error,
           std::string& warnings) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<unsigned int>::max()) {
    error = bytes.empty() ? "empty file" : "file too large";
    return false;
  }
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(SkipImage, nullptr);
  ExternalFiles external{ModelFileBoundary(file)};
  loader.SetFsCallbacks({ExternalFileExists, ExternalFilePath, ReadExternalFile, RefuseWrite, &external});
  const size_t slash = file.find_last_of('/');
  const std::string baseDir = slash == std::string::npos ? "" : file.substr(0, slash);  // for external buffers
  std::string err;
  const bool binary = file.size() >= 4 && file.compare(file.size() - 4, 4, ".glb") == 0;
  const auto size = static_cast<unsigned int>(bytes.size());
  const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warnings,
                                                       reinterpret_cast<const unsigned char*>(bytes.data()), size, baseDir)
                         : loader.LoadASCIIFromString(&model, &err, &warnings, bytes.data(), size, baseDir);
  if (!ok) error = err.empty() ? "unknown error" : err;
  return ok;
}

struct Kept {
  std::string file;
  std::string bytes;
  std::string warnings;
  std::shared_ptr<const tinygltf::Model> model;
};

// Two: a mesh and its clips come in pairs; more would only hold memory.
struct Recent {
  std::mutex mutex;
  std::array<Kept, 2> kept;
  size_t next = 0;
  std::unordered_map<std::string, Kept> prepared;  // by file, taken once
};

constexpr size_t kMaxWorkers = 4;
constexpr size_t kFilesPerWorker = 8;  // fewer files are not worth a thread

Recent& R() {
  static Recent r;
  return r;
}

}  // namespace

std::shared_ptr<const tinygltf::Model> ReadGltfFileShared(const std::string& file, std::string& error,
                                                         std::string* warnings) {
  // One read of our own: tinygltf's file reader goes through a stream and copies the bytes again.
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) {
    error = "cannot read the file";
    return nullptr;
  }
  Recent& r = R();
  {
    std::lock_guard lock(r.mutex);
    for (const Kept& k : r.kept)
      if (k.model && k.file == file && k.bytes == bytes) {
        if (warnings) *warnings = k.warnings;
        return k.model;
      }
    if (auto it = r.prepared.find(file); it != r.prepared.end()) {
      Kept k = std::move(it->second);
      r.prepared.erase(it);
      if (k.bytes == bytes) {
        if (warnings) *warnings = k.warnings;
        std::shared_ptr<const tinygltf::Model> model = k.model;
        r.kept[r.next] = std::move(k);
        r.next = (r.next + 1) % r.kept.size();
        return model;
      }
    }
  }
  auto model = std::make_shared<tinygltf::Model>();
  std::string warn;
  const bool ok = Parse(file, bytes, *model, error, warn);
  if (warnings) *warnings = warn;
  if (!ok) return nullptr;
  std::lock_guard lock(r.mutex);
  r.kept[r.next] = Kept{file, std::move(bytes), std::move(warn), model};
  r.next = (r.next + 1) % r.kept.size();
  return model;
}

size_t PrepareGltfFiles(const std::vector<std::string>& files) {
  Recent& r = R();
  std::vector<std::string> todo;
  {
    std::lock_guard lock(r.mutex);
    for (const std::string& f : files)
      if (!r.prepared.count(f) &&
          std::none_of(r.kept.begin(), r.kept.end(), [&](const Kept& k) { return k.model && k.file == f; }))
        todo.push_back(f);
  }
  std::sort(todo.begin(), todo.end());
  todo.erase(std::unique(todo.begin(), todo.end()), todo.end());
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t workers = std::min({kMaxWorkers, cores, todo.size() / kFilesPerWorker});
  if (workers < 2) return 0;  // parsing them in their own loads costs the same

  std::atomic<size_t> next{0};
  std::atomic<size_t> kept{0};
  const auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < todo.size();) {
      try {  // nothing may leave a worker; the file's own load meets the same fault and reports it
        Kept k;
        k.file = todo[i];
        std::string error;
        auto model = std::make_shared<tinygltf::Model>();
        if (!ReadWholeFile(k.file, k.bytes) || !Parse(k.file, k.bytes, *model, error, k.warnings)) continue;
        k.model = std::move(model);
        std::lock_guard lock(r.mutex);
        r.prepared.emplace(k.file, std::move(k));
        ++kept;
      } catch (...) {
      }
    }
  };
  std::vector<std::thread> threads;
  try {
    for (size_t t = 1; t < workers; ++t) threads.emplace_back(work);
  } catch (const std::system_error&) {
    // No threads to be had: the caller's own share below still gets through the list.
  }
  work();
  for (std::thread& t : threads) t.join();
  return kept.load();
}

void ForgetPreparedGltfFiles() {
  Recent& r = R();
  std::lock_guard lock(r.mutex);
  r.prepared.clear();
}

void ForgetParsedGltfFiles() {
  Recent& r = R();
  std::lock_guard lock(r.mutex);
  for (Kept& k : r.kept) k = Kept{};
  r.prepared.clear();
}

}  // namespace dw
