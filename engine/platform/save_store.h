#pragma once
// A typed key-value store kept in one encrypted file (AES-256-GCM, key from the password by PBKDF2).
// Values live in memory; every Set outside a batch rewrites the whole file at once.
//
// File safety: a write goes to "<file>.tmp" (fsync'ed), the previous main file is kept as
// "<file>.bak" when it still decrypts, then the temporary file is renamed over the main one.
// Opening tries the main file, then the backup, then starts empty, and removes a temporary file
// left by a cut-off write. A main file or backup that does not decrypt, and anything at one of
// the three paths that is not a regular file (a FIFO, a folder), is moved to the first free
// "<path>.damaged-N" by the next write, never overwritten and never opened blocking. A failed
// write returns false, logs why (LastError()) and leaves the files on disk as they were.
// Nothing of the contents, key or password is ever logged.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dw {

struct SaveStoreConfig {
  std::string directory;               // created on the first write when missing
  std::string fileName = "save.dat";
  std::string password;                // the build's 8-character setting; never logged
};

enum class SaveValueType : std::uint8_t { Int, Float, String };
using SaveValue = std::variant<int, float, std::string>;  // index matches SaveValueType

[[nodiscard]] SaveValueType TypeOf(const SaveValue& value);
[[nodiscard]] const char* SaveValueTypeName(SaveValueType type);  // "int", "float", "string"
[[nodiscard]] std::optional<SaveValueType> ParseSaveValueType(std::string_view name);

struct SaveEntry {
  std::string key;
  SaveValue value;
};

enum class SaveFileState : std::uint8_t { Ok, Missing, Damaged };
[[nodiscard]] const char* SaveFileStateName(SaveFileState state);  // "ok", "missing", "damaged"

struct SaveFileCheck {
  SaveFileState state = SaveFileState::Missing;
  std::string reason;  // why it is damaged ("truncated", "authentication failed", ...); empty when ok
};

struct SaveVerifyReport {
  SaveFileCheck main;
  SaveFileCheck backup;
};

// Where the values of an open store came from.
enum class SaveSource : std::uint8_t { Main, Backup, Defaults };

class SaveStore {
 public:
  // Reads the main file (or the backup) at once; never throws, bad files fall back.
  explicit SaveStore(SaveStoreConfig config);

  [[nodiscard]] std::optional<int> GetInt(std::string_view key) const;
  [[nodiscard]] std::optional<float> GetFloat(std::string_view key) const;
  [[nodiscard]] std::optional<std::string> GetString(std::string_view key) const;
  [[nodiscard]] bool Has(std::string_view key) const;

  // A value of another type under the same key is replaced. Returns false when the file write
  // failed; the new value stays in memory and goes out with the next successful write.
  bool SetInt(std::string_view key, int value);
  bool SetFloat(std::string_view key, float value);  // NaN and infinities are refused
  bool SetString(std::string_view key, std::string value);
  bool Set(std::string_view key, SaveValue value);

  // Sets between Begin and Commit only change memory; Commit writes one file when anything
  // changed. Batches nest; only the outermost Commit writes.
  void BeginBatch();
  bool CommitBatch();
  [[nodiscard]] bool InBatch() const { return batchDepth_ > 0; }

  // Makes the salt of a store that has no file yet and derives its key on a worker thread, so
  // that the first write (often at the end of the first night) does not stop a frame for it.
  void PrepareWrites();

  // Every entry, sorted by key.
  [[nodiscard]] std::vector<SaveEntry> Entries() const;
  // Reads both files from disk again and says whether each decrypts.
  [[nodiscard]] SaveVerifyReport Verify() const;

  [[nodiscard]] SaveSource LoadedFrom() const { return loadedFrom_; }
  [[nodiscard]] const std::string& MainPath() const { return mainPath_; }
  [[nodiscard]] std::string BackupPath() const { return mainPath_ + ".bak"; }
  // Successful file writes since this store was opened.
  [[nodiscard]] int WriteCount() const { return writeCount_; }
  // Why the last write failed ("save.dat.tmp: write: No space left on device"); "" after a good one.
  [[nodiscard]] const std::string& LastError() const { return lastError_; }
  // A main file or backup existed but neither could be read: the values are the defaults.
  [[nodiscard]] bool ProgressUnreadable() const { return unreadable_; }
  // Files this store moved aside, in order ("<dir>/save.dat.damaged-1").
  [[nodiscard]] const std::vector<std::string>& KeptAside() const { return keptAside_; }

 private:
  bool SetValue(std::string_view key, SaveValue value);
  bool Flush();
  bool WriteFile();
  bool Failed(std::string why);
  bool SetAside(const std::string& path, const std::string& why);
  void RemoveStaleTemporary();
  void Load();

  SaveStoreConfig config_;
  std::string mainPath_;
  std::map<std::string, SaveValue, std::less<>> values_;
  std::vector<unsigned char> salt_;  // empty until a file is read or first written
  SaveSource loadedFrom_ = SaveSource::Defaults;
  int batchDepth_ = 0;
  bool dirty_ = false;
  int writeCount_ = 0;
  bool unreadable_ = false;
  std::string lastError_;
  std::vector<std::string> keptAside_;
};

}  // namespace dw
