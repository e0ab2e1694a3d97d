/*
 * Keeps typed save values in memory and mirrors them to an encrypted main file with a backup.
 * Construction loads the main file, or the backup if the main one does not decode, and takes over
 * that file's salt for later writes. A setter checks the value, stores it, marks the store dirty
 * and writes the whole file at once unless a batch is open. A write goes to a temporary file
 * first, turns the readable old main file into the backup and then renames the new one into place.
 * Files that do not decode are moved aside before their names are reused.
 */
#include "engine/platform/save_store.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/durable_file.h"
#include "engine/platform/save_file_format.h"
#include "engine/platform/user_dirs.h"

namespace dw {

// Relies on the enumerators standing in the same order as the alternatives of the SaveValue
// variant. Reordering one without the other would mislabel values.
SaveValueType TypeOf(const SaveValue& value) { return static_cast<SaveValueType>(value.index()); }

// These names are written into save files as the "t" field and read back by ParseSaveValueType.
// Changing one here makes entries in existing files unreadable.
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
    // An existing file that cannot be read counts as damaged, not missing, so WriteFile sets it
    // aside before using its name.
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
  // Touched only on success, so a failed check leaves the caller's object as it was. Callers that
  // need just the state pass null.
  if (decoded) *decoded = std::move(file);
  return check;
}

}  // namespace

SaveStore::SaveStore(SaveStoreConfig config) : config_(std::move(config)) {
  mainPath_ = config_.directory.empty() ? config_.fileName
                                        : (std::filesystem::path(config_.directory) / config_.fileName).string();
  Load();
}

void SaveStore::RemoveStaleTemporary() {
  // This is the in-between name used by LinkOver. It is at most a second name of a save file, so
  // dropping it loses nothing.
  if (KindOf(BackupPath() + ".new") == PathKind::RegularFile) (void)::unlink((BackupPath() + ".new").c_str());
  const std::string tmpPath = mainPath_ + ".tmp";
  switch (KindOf(tmpPath)) {
    case PathKind::Missing: return;
    case PathKind::RegularFile:
      // Left by a write that was cut off; the main file and the backup are whole without it.
      if (::unlink(tmpPath.c_str()) == 0) LogInfo("save store: removed {}.tmp left by an interrupted write", config_.fileName);
      return;
    // Something such as a folder under this name is moved away and not deleted, since the store
    // did not write it.
    case PathKind::Other: (void)SetAside(tmpPath, "not a regular file"); return;
  }
}

// A false result means the thing still sits at path. WriteFile must then stop, or it would replace
// what it was meant to keep.
bool SaveStore::SetAside(const std::string& path, const std::string& why) {
  const std::string file = std::filesystem::path(path).filename().string();
  std::string error;
  const std::string kept = KeepAside(path, error);
  if (kept.empty()) {
    lastError_ = file + ": " + why + "; cannot keep it aside: " + error;
    LogError("save store: {}", lastError_);
    return false;
  }
  keptAside_.push_back(kept);
  LogWarning("save store: {}: {}; kept as {}", file, why, std::filesystem::path(kept).filename().string());
  return true;
}

void SaveStore::Load() {
  const std::string& name = config_.fileName;
  RemoveStaleTemporary();
  // Without a password no save file is opened, so none can be judged damaged.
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
    // Tried only when the main file failed. The decoded object is still empty then, because
    // CheckFile fills it on success only.
    backup = CheckFile(BackupPath(), config_.password, &decoded);
    const std::string mainWhy = main.state == SaveFileState::Missing ? "missing" : main.reason;
    if (backup.state == SaveFileState::Ok) {
      loadedFrom_ = SaveSource::Backup;
      LogWarning("save store: {}: {}; loaded the backup {}.bak", name, mainWhy, name);
    } else if (main.state == SaveFileState::Missing && backup.state == SaveFileState::Missing) {
      // Nothing on disk is the ordinary first start, so it is logged as information and
      // unreadable_ stays unset. One damaged file next to a missing one takes the branch below.
      LogInfo("save store: no {} yet; starting from defaults", name);
      return;
    } else {
      const std::string backupWhy = backup.state == SaveFileState::Missing ? "missing" : backup.reason;
      LogError("save store: {}: {}; {}.bak: {}; starting from defaults", name, mainWhy, name, backupWhy);
      unreadable_ = true;
      return;
    }
  }
  const std::string used = loadedFrom_ == SaveSource::Main ? name : name + ".bak";
  for (const std::string& skipped : decoded.skipped) LogWarning("save store: {}: entry {} left out", used, skipped);
  values_ = std::move(decoded.values);
  // Keeping the file's salt lets later writes reuse the key already derived for reading it,
  // without another slow derivation.
  salt_ = std::move(decoded.salt);
}

std::optional<int> SaveStore::GetInt(std::string_view key) const {
  auto it = values_.find(key);
  // The stored type must match exactly: a key saved as a float gives nullopt here, just like an
  // absent key. Nothing is converted.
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

// The checks all come before the map is touched, so a refused value leaves the old one in place
// and causes no write.
bool SaveStore::SetValue(std::string_view key, SaveValue value) {
  // JSON has no infinity or NaN. The library would write null, and the entry would be left out at
  // the next load.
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
  // The new value stays in memory even if the write below fails. dirty_ then remains set, and the
  // next Flush tries again.
  values_.insert_or_assign(std::string(key), std::move(value));
  dirty_ = true;
  return Flush();
}

// Batches nest. After two BeginBatch calls the first CommitBatch lowers the depth from 2 to 1 and
// writes nothing; the second reaches 0 and writes.
void SaveStore::BeginBatch() { ++batchDepth_; }

bool SaveStore::CommitBatch() {
  // Keeps the depth from dropping below zero. Nothing is flushed on this path.
  if (batchDepth_ == 0) {
    LogWarning("save store: {}: CommitBatch without BeginBatch", config_.fileName);
    return true;
  }
  --batchDepth_;
  return Flush();
}

bool SaveStore::Flush() {
  // Inside a batch, true means only that the write is postponed, not that the data is on disk.
  if (batchDepth_ > 0 || !dirty_) return true;
  return WriteFile();
}

void SaveStore::PrepareWrites() {
  if (config_.password.empty()) return;
  // The salt is fixed now and kept in salt_, because the early key helps only if WriteFile later
  // asks for the same password and salt.
  if (salt_.empty()) {
    std::optional<savefile::Bytes> salt = savefile::NewSalt();
    if (!salt) return;  // the write says so
    salt_ = std::move(*salt);
  }
  savefile::DeriveKeyAhead(config_.password, salt_);
}

bool SaveStore::WriteFile() {
  const std::string& name = config_.fileName;
  if (config_.password.empty()) {
    return Failed(name + ": not written: no password set");
  }
  std::string error;
  if (!EnsureDirectory(config_.directory, error)) {
    return Failed(name + ": not written: save folder: " + error);
  }
  if (salt_.empty()) {
    std::optional<savefile::Bytes> salt = savefile::NewSalt();
    if (!salt) {
      return Failed(name + ": not written: no random source");
    }
    salt_ = std::move(*salt);
  }
  // Encoding happens before any save file is touched, so a failure here leaves the disk copies
  // alone.
  std::optional<savefile::Bytes> bytes = savefile::EncodeFile(values_, salt_, config_.password);
  if (!bytes) {
    return Failed(name + ": not written: encryption failed");
  }
  const std::string tmpPath = mainPath_ + ".tmp";
  // A regular leftover is simply truncated by WriteFileSynced, which refuses other kinds of file,
  // so those are moved out of the way first.
  if (KindOf(tmpPath) == PathKind::Other && !SetAside(tmpPath, "not a regular file")) return false;
  if (!WriteFileSynced(tmpPath, *bytes, error)) {
    return Failed(name + ".tmp: " + error + "; " + name + " left as it was");
  }
  const auto dropTemporary = [&] { ::unlink(tmpPath.c_str()); };
  // The main file becomes the backup only while it still decrypts: a damaged main file must
  // never push out a good backup. Whatever does not read is kept under a name of its own,
  // never overwritten: it may be a player's progress under another password.
  SaveFileCheck previous = CheckFile(mainPath_, config_.password, nullptr);
  bool movedToBackup = false;
  // A missing main file skips both branches, so an existing backup stays as it is and the new file
  // just takes the free name.
  if (previous.state == SaveFileState::Ok) {
    const std::string backup = BackupPath();
    // The old backup is checked too. One that decodes may be replaced by the newer main file; one
    // that does not is set aside first.
    if (KindOf(backup) != PathKind::Missing) {
      SaveFileCheck old = CheckFile(backup, config_.password, nullptr);
      if (old.state != SaveFileState::Ok && !SetAside(backup, old.reason)) {
        dropTemporary();
        return false;
      }
    }
    // Linked rather than moved: a main file stays in place at every moment of the write.
    if (!LinkOver(mainPath_, backup, movedToBackup, error)) {
      dropTemporary();
      return Failed(name + ".bak: " + error + "; " + name + " left as it was");
    }
  } else if (previous.state == SaveFileState::Damaged && !SetAside(mainPath_, previous.reason)) {
    dropTemporary();
    return false;
  }
  // The rename swaps the main file in one step, so a reader sees either the old content or the
  // new, not a mixture.
  if (!RenameFile(tmpPath, mainPath_, error)) {
    std::string ignored;
    // If LinkOver had to move the main file because hard links were not possible, its name is
    // empty now, and the backup is renamed back to it.
    if (movedToBackup) (void)RenameFile(BackupPath(), mainPath_, ignored);
    dropTemporary();
    return Failed(name + ": " + error + "; previous file kept");
  }
  SyncDirectory(config_.directory);
  // Cleared only after the rename has succeeded. Each failure path above leaves dirty_ set, so the
  // values are still due for writing.
  dirty_ = false;
  lastError_.clear();
  ++writeCount_;
  return true;
}

// Returns false so that a caller can record, log and leave in a single return statement.
bool SaveStore::Failed(std::string why) {
  lastError_ = std::move(why);
  LogError("save store: {}", lastError_);
  return false;
}

std::vector<SaveEntry> SaveStore::Entries() const {
  std::vector<SaveEntry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back({key, value});
  return out;
}

SaveVerifyReport SaveStore::Verify() const {
  SaveVerifyReport report;
  // Reads both files afresh from disk and moves nothing, so values still held back by an open
  // batch do not show in the report.
  report.main = CheckFile(mainPath_, config_.password, nullptr);
  report.backup = CheckFile(BackupPath(), config_.password, nullptr);
  return report;
}

}  // namespace dw
