#pragma once
// Resources by path: "UI/CanvasSetup" names a file under the content root without extension.
// Each resource type registers a loader with the extensions it reads; loads are cached per
// type and path. A missing resource is logged with its path and reads as nullptr.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace dw {

class Resources {
 public:
  // Content root folder (absolute or relative to the working directory).
  static void SetContentRoot(std::string root);
  [[nodiscard]] static const std::string& ContentRoot();
  // Links in the content root are followed only while they stay inside it. A folder named here
  // may be reached through links too (a test's scratch root made of links into the real content).
  static void AllowLinksInto(std::string folder);
  [[nodiscard]] static std::vector<std::string> LinkFolders();

  // Loader: gets the full file path and the resource path; returns nullptr (after logging
  // what is wrong, naming the file) when the file cannot be used.
  template <class T>
  using Loader = std::function<std::shared_ptr<const T>(const std::string& filePath, const std::string& resourcePath)>;

  // `extensions` in order of preference, with the dot: {".json"}, {".png", ".jpg"}.
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    RegisterErased(std::type_index(typeid(T)), T::kResourceKind, std::move(extensions),
                   [loader](const std::string& f, const std::string& r) -> std::shared_ptr<const void> {
                     return loader(f, r);
                   });
  }

  template <class T>
  [[nodiscard]] static std::shared_ptr<const T> Load(const std::string& path) {
    return std::static_pointer_cast<const T>(LoadErased(std::type_index(typeid(T)), path));
  }
  // The resource if an earlier load cached it; nullptr otherwise (never reads a file).
  template <class T>
  [[nodiscard]] static std::shared_ptr<const T> Cached(const std::string& path) {
    return std::static_pointer_cast<const T>(CachedErased(std::type_index(typeid(T)), path));
  }
  // The file a resource path resolves to for type T; "" when none exists.
  template <class T>
  [[nodiscard]] static std::string FindFile(const std::string& path) {
    return FindFileErased(std::type_index(typeid(T)), path);
  }

  // The file a load of `path` as resource kind `kind` ("mesh") would read; "" when it is cached
  // already, no file exists or no loader reads that kind. For reading files ahead of their loads.
  [[nodiscard]] static std::string FileToLoad(std::string_view kind, const std::string& path);
  [[nodiscard]] static bool HasKind(std::string_view kind);

  static std::shared_ptr<const void> LoadErased(std::type_index type, const std::string& path);
  static std::shared_ptr<const void> CachedErased(std::type_index type, const std::string& path);
  static std::string FindFileErased(std::type_index type, const std::string& path);
  static void RegisterErased(std::type_index type, const char* kind, std::vector<std::string> extensions,
                             std::function<std::shared_ptr<const void>(const std::string&, const std::string&)> loader);
  // Drops every cached resource (tests, and after content changed on disk).
  static void ClearCache();
};

}  // namespace dw
