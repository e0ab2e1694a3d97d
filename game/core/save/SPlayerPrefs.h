#pragma once
// The game's typed access to the save store. Reads fall back to the caller's default on a missing
// key, a value of another type, or a file that could not be read. One store per process, opened
// on first use.
#include <memory>
#include <string>

#include "engine/platform/save_store.h"

namespace duskwell {

class SPlayerPrefs {
 public:
  // The build's save password (8 characters); DUSKWELL_SAVE_PASSWORD replaces it when set.
  static inline std::string passwordSetting = "Nq7vR2xK";
  static constexpr const char* kPasswordEnvironment = "DUSKWELL_SAVE_PASSWORD";
  static constexpr size_t kPasswordLength = 8;
  static inline bool initialization = false;

  // Opens the store once per process (later calls do nothing).
  static void _Setup();

  static int GetInt(const std::string& key, int defaultValue);
  static float GetFloat(const std::string& key, float defaultValue);
  static std::string GetString(const std::string& key, const std::string& defaultValue);

  // Each writes the file at once, unless inside a batch. False when the write failed (logged).
  static bool SetInt(const std::string& key, int value);
  static bool SetFloat(const std::string& key, float value);
  static bool SetString(const std::string& key, const std::string& value);

  // Sets between these two go out as one file write.
  static void BeginBatch();
  static bool CommitBatch();

  // The launcher's --save-dir. Reopens the store there if it was already open.
  static void SetSaveDir(std::string directory);
  // The folder in use: the --save-dir one, else the user's data folder.
  static std::string SaveDir();
  // The password in effect: the environment override when it has 8 characters, else the setting.
  static std::string Password();

  // The open store (opened on demand); for the save tool and tests.
  static dw::SaveStore& Store();

  // Closes the store and forgets --save-dir: the next access reads the files again, as a new process would.
  static void ResetForTests();

 private:
  static inline std::unique_ptr<dw::SaveStore> settings;
  static inline std::string saveDir_;
};

}  // namespace duskwell
