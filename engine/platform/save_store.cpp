#include "engine/platform/save_store.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/durable_file.h"
#include "engine/platform/save_file_format.h"
#include "engine/platform/user_dirs.h"

namespace dw {

SaveValueType TypeOf(const SaveValue& value) { return static_cast<SaveValueType>(value.index()); }

const char* SaveValueTypeName(SaveValueType type) {
  switch (type) {
    case SaveValueType::Int: return "int";
    case SaveValueType::Float: return "float";
    case SaveValueType::String: return "string";
  }
  return "?";
}

std::optional<SaveValueType> ParseSaveValueType(std::string_view name) {
  if (name == "int") return SaveValueType::Int;
  if (name == "float") return SaveValueType::Float;
  if (name == "string") return SaveValueType::String;
  return std::nullopt;
}

const char* SaveFileStateName(SaveFileState state) {
  switch (state) {
    case SaveFileState::Ok: return "ok";
    case SaveFileState::Missing: return "missing";
    case SaveFileState::Damaged: return "damaged";
  }
  return "?";
}

namespace {

// Reads and decodes one file; `decoded` gets the contents when it is Ok.
SaveFileCheck CheckFile(const std::string& path, const std::string& password, savefile::DecodedFile* decoded) {
  SaveFileCheck check;
  FileRead read = ReadFileBytes(path, savefile::kMaxFileSize);
  switch (read.status) {
    case FileReadStatus::Missing: check.state = SaveFileState::Missing; return check;
    case FileReadStatus::TooLarge:
      check.state = SaveFileState::Damaged;
      check.reason = "too large to be a save file";
      return check;
    case FileReadStatus::Error:
      check.state = SaveFileState::Damaged;
      check.reason = "cannot read: " + read.error;
      return check;
    case FileReadStatus::Ok: break;
  }
  savefile::DecodedFile file = savefile::DecodeFile(read.bytes, password);
  if (!file.ok) {
    check.state = SaveFileState::Damaged;
    check.reason = std::move(file.reason);
    return check;
  }
  check.state = SaveFileState::Ok;
  if (decoded) *decoded = std::move(file);
  return check;
}

}  // namespace

SaveStore::SaveStore(SaveStoreConfig config) : config_(std::move(config)) {
  mainPath_ = config_.directory.empty() ? config_.fileName
                                        : (std::filesystem::path(config_.directory) / config_.fileName).string();
  Load();
}

void SaveStore::Load() {
  const std::string& name = config_.fileName;
  if (config_.password.empty()) {
    LogError("save store: {}: no password set; starting from defaults and refusing writes", name);
    return;
  }
  savefile::DecodedFile decoded;
  SaveFileCheck main = CheckFile(mainPath_, config_.password, &decoded);
  SaveFileCheck backup;
  if (main.state == SaveFileState::Ok) {
    loadedFrom_ = SaveSource::Main;
    LogInfo("save store: loaded {}", name);
  } else {
    backup = CheckFile(BackupPath(), config_.password, &decoded);
    const std::string mainWhy = main.state == SaveFileState::Missing ? "missing" : main.reason;
    if (backup.state == SaveFileState::Ok) {
      loadedFrom_ = SaveSource::Backup;
      LogWarning("save store: {}: {}; loaded the backup {}.bak", name, mainWhy, name);
    } else if (main.state == SaveFileState::Missing && backup.state == SaveFileState::Missing) {
      LogInfo("save store: no {} yet; starting from defaults", name);
      return;
    } else {
      const std::string backupWhy = backup.state == SaveFileState::Missing ? "missing" : backup.reason;
      LogError("save store: {}: {}; {}.bak: {}; starting from defaults", name, mainWhy, name, backupWhy);
      return;
    }
  }
  const std::string used = loadedFrom_ == SaveSource::Main ? name : name + ".bak";
  for (const std::string& skipped : decoded.skipped) LogWarning("save store: {}: entry {} left out", used, skipped);
  values_ = std::move(decoded.values);
  salt_ = std::move(decoded.salt);
}

std::optional<int> SaveStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<int>(it->second)) return std::nullopt;
  return std::get<int>(it->second);
}

std::optional<float> SaveStore::GetFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<float>(it->second)) return std::nullopt;
  return std::get<float>(it->second);
}

std::optional<std::string> SaveStore::GetString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::nullopt;
  return std::get<std::string>(it->second);
}

bool SaveStore::Has(std::string_view key) const { return values_.find(key) != values_.end(); }

bool SaveStore::SetInt(std::string_view key, int value) { return SetValue(key, value); }
bool SaveStore::SetFloat(std::string_view key, float value) { return SetValue(key, value); }
bool SaveStore::SetString(std::string_view key, std::string value) { return SetValue(key, std::move(value)); }
bool SaveStore::Set(std::string_view key, SaveValue value) { return SetValue(key, std::move(value)); }

bool SaveStore::SetValue(std::string_view key, SaveValue value) {
  if (const float* f = std::get_if<float>(&value); f && !std::isfinite(*f)) {
    LogError("save store: {}: {}: refused a float that is not finite", config_.fileName, key);
    return false;
  }
  if (const std::string* s = std::get_if<std::string>(&value); s && !savefile::IsStorableString(*s)) {
    LogError("save store: {}: {}: refused a string that is not valid UTF-8", config_.fileName, key);
    return false;
  }
  if (!savefile::IsStorableString(key)) {
    LogError("save store: {}: refused a key that is not valid UTF-8", config_.fileName);
    return false;
  }
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
  return Flush();
}

void SaveStore::BeginBatch() { ++batchDepth_; }

bool SaveStore::CommitBatch() {
  if (batchDepth_ == 0) {
    LogWarning("save store: {}: CommitBatch without BeginBatch", config_.fileName);
    return true;
  }
  --batchDepth_;
  return Flush();
}

bool SaveStore::Flush() {
  if (batchDepth_ > 0 || !dirty_) return true;
  return WriteFile();
}

bool SaveStore::WriteFile() {
  const std::string& name = config_.fileName;
  if (config_.password.empty()) {
    LogError("save store: {}: not written: no password set", name);
    return false;
  }
  std::string error;
  if (!EnsureDirectory(config_.directory, error)) {
    LogError("save store: {}: not written: save folder: {}", name, error);
    return false;
  }
  if (salt_.empty()) {
    std::optional<savefile::Bytes> salt = savefile::NewSalt();
    if (!salt) {
      LogError("save store: {}: not written: no random source", name);
      return false;
    }
    salt_ = std::move(*salt);
  }
  std::optional<savefile::Bytes> bytes = savefile::EncodeFile(values_, salt_, config_.password);
  if (!bytes) {
    LogError("save store: {}: not written: encryption failed", name);
    return false;
  }
  const std::string tmpPath = mainPath_ + ".tmp";
  if (!WriteFileSynced(tmpPath, *bytes, error)) {
    LogError("save store: {}.tmp: {}; {} left as it was", name, error, name);
    return false;
  }
  // The main file becomes the backup only while it still decrypts: a damaged main file must
  // never push out a good backup.
  SaveFileCheck previous = CheckFile(mainPath_, config_.password, nullptr);
  bool movedToBackup = false;
  if (previous.state == SaveFileState::Ok) {
    if (!RenameFile(mainPath_, BackupPath(), error)) {
      LogError("save store: {}.bak: {}; {} left as it was", name, error, name);
      ::unlink(tmpPath.c_str());
      return false;
    }
    movedToBackup = true;
  } else if (previous.state == SaveFileState::Damaged) {
    // Kept aside rather than destroyed; nothing reads it again.
    if (RenameFile(mainPath_, mainPath_ + ".damaged", error))
      LogWarning("save store: {}: {}; kept as {}.damaged", name, previous.reason, name);
  }
  if (!RenameFile(tmpPath, mainPath_, error)) {
    LogError("save store: {}: {}; previous file kept", name, error);
    std::string ignored;
    if (movedToBackup) (void)RenameFile(BackupPath(), mainPath_, ignored);
    ::unlink(tmpPath.c_str());
    return false;
  }
  SyncDirectory(config_.directory);
  dirty_ = false;
  ++writeCount_;
  return true;
}

std::vector<SaveEntry> SaveStore::Entries() const {
  std::vector<SaveEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

SaveVerifyReport SaveStore::Verify() const {
  SaveVerifyReport report;
  report.main = CheckFile(mainPath_, config_.password, nullptr);
  report.backup = CheckFile(BackupPath(), config_.password, nullptr);
  return report;
}

}  // namespace dw
