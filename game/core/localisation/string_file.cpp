/*
 * Loads a language's strings from JSON and keeps each parsed file in a cache shared by the
 * process. LoadStringFile finds the path, looks in the cache and otherwise reads the file and
 * passes its text to ParseStringFile, which has ReadTable fill one map per table. A broken
 * document gives null, while a bad entry is only logged and skipped.
 */
#include "game/core/localisation/string_file.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace duskwell {
namespace {

// `mutex` guards `files`, whose key is the full path, so the same language under another content
// root is a separate entry.
struct Cache {
  std::mutex mutex;
  std::unordered_map<std::string, std::shared_ptr<const StringFile>> files;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// "0".."100" exactly: "07", "+7", " 7" and "7a" would let two keys name one id.
bool ParseId(const std::string& key, int& id) {
  // A lone "0" passes; a longer key starting with 0, such as "07", does not.
  if (key.empty() || (key.size() > 1 && key.front() == '0')) return false;
  const char* end = key.data() + key.size();
  auto [ptr, ec] = std::from_chars(key.data(), end, id);
  // from_chars takes no leading space or plus sign, stops at the "a" of "7a" so that ptr != end,
  // and reports overflow in ec.
  return ec == std::errc() && ptr == end && id >= 0 && id < kStringTableSize;
}

void ReadTable(const nlohmann::json& root, const char* field, const std::string& fileName,
               std::map<int, std::string>& out) {
  auto it = root.find(field);
  if (it == root.end()) {
    dw::LogError("{}: field \"{}\" is missing", fileName, field);
    // The map stays empty, but the file still counts as loaded and the other table is read as
    // usual.
    return;
  }
  if (!it->is_object()) {
    dw::LogError("{}: field \"{}\" must be an object of id -> text", fileName, field);
    return;
  }
  for (const auto& [key, value] : it->items()) {
    int id = 0;
    if (!ParseId(key, id)) {
      dw::LogError("{}: field \"{}.{}\": id must be a whole number from 0 to {}", fileName, field, key,
                   kStringTableSize - 1);
      continue;
    }
    if (!value.is_string()) {
      dw::LogError("{}: field \"{}.{}\" must be a string, not {}", fileName, field, key, value.type_name());
      continue;
    }
    out[id] = value.get<std::string>();
  }
}

}  // namespace

std::string StringFilePath(const std::string& language) {
  // The language key is used as the file name unchanged: "German" gives Strings/German.json under
  // the content root.
  return (std::filesystem::path(dw::Resources::ContentRoot()) / "Strings" / (language + ".json")).string();
}

std::shared_ptr<const StringFile> ParseStringFile(std::string_view text, const std::string& fileName) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    dw::LogError("{}: not valid JSON: {}", fileName, e.what());
    return nullptr;
  }
  if (!root.is_object()) {
    dw::LogError("{}: top level must be an object with \"Translate\" and \"TranslateTex\"", fileName);
    return nullptr;
  }
  // Unknown fields only draw a warning, so they do not stop the two tables from loading.
  for (const auto& [key, value] : root.items())
    if (key != "Translate" && key != "TranslateTex") dw::LogWarning("{}: unknown field \"{}\" ignored", fileName, key);

  auto file = std::make_shared<StringFile>();
  ReadTable(root, "Translate", fileName, file->translate);
  ReadTable(root, "TranslateTex", fileName, file->translateTex);
  return file;
}

std::shared_ptr<const StringFile> LoadStringFile(const std::string& language) {
  const std::string path = StringFilePath(language);
  Cache& cache = TheCache();
  // Held through reading and parsing, so two threads asking for one language do not both parse it.
  // The mutex is not recursive: nothing called from here may call LoadStringFile or
  // ClearStringFileCache.
  std::lock_guard lock(cache.mutex);
  if (auto it = cache.files.find(path); it != cache.files.end()) return it->second;

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    dw::LogError("{}: cannot open the strings of language \"{}\"", path, language);
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto file = ParseStringFile(text.str(), path);
  // Failures are not cached, so the next call tries the file again and logs again if it still
  // fails.
  if (file) cache.files.emplace(path, file);
  return file;
}

void ClearStringFileCache() {
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  // Callers that hold a StringFile keep it alive through their shared_ptr; only later loads read
  // from disk again.
  cache.files.clear();
}

}  // namespace duskwell
