/*
 * Opens the save store on demand and passes typed reads and writes to it. The accessors go through
 * Store(), which runs _Setup first, so no caller has to open anything. The folder and password are
 * read at that moment; choosing another folder later therefore drops the store, and the next
 * access builds a new one.
 */
#include "game/core/save/SPlayerPrefs.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/platform/save_store.h"
#include "engine/platform/user_dirs.h"

namespace duskwell {

void SPlayerPrefs::_Setup() {
  if (initialization && settings) return;
  dw::SaveStoreConfig config;
  config.directory = SaveDir();
  config.password = Password();
  settings = std::make_unique<dw::SaveStore>(std::move(config));
  initialization = true;
}

dw::SaveStore& SPlayerPrefs::Store() {
  _Setup();
  return *settings;
}

int SPlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  // Only a missing result gives way to the default; a stored 0 is returned as 0.
  return Store().GetInt(key).value_or(defaultValue);
}

float SPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
  return Store().GetFloat(key).value_or(defaultValue);
}

std::string SPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Store().GetString(key).value_or(defaultValue);
}

bool SPlayerPrefs::SetInt(const std::string& key, int value) { return Store().SetInt(key, value); }
bool SPlayerPrefs::SetFloat(const std::string& key, float value) { return Store().SetFloat(key, value); }
bool SPlayerPrefs::SetString(const std::string& key, const std::string& value) {
  return Store().SetString(key, value);
}

void SPlayerPrefs::BeginBatch() { Store().BeginBatch(); }
bool SPlayerPrefs::CommitBatch() { return Store().CommitBatch(); }

void SPlayerPrefs::SetSaveDir(std::string directory) {
  saveDir_ = std::move(directory);
  if (settings) {
    // Destroys the store, so a reference obtained earlier from Store() must not be used
    // afterwards.
    settings.reset();
    initialization = false;
  }
}

std::string SPlayerPrefs::SaveDir() { return saveDir_.empty() ? dw::DefaultSaveDirectory() : saveDir_; }

std::string SPlayerPrefs::Password() {
  const char* env = std::getenv(kPasswordEnvironment);
  // A variable set to nothing counts as not set, so it falls back without an error.
  if (!env || !*env) return passwordSetting;
  std::string value(env);
  if (value.size() == kPasswordLength) return value;
  // Only the length is reported, never the value.
  dw::LogError("{}: expected {} characters, got {}; using the built-in password", kPasswordEnvironment,
               kPasswordLength, value.size());
  return passwordSetting;
}

// The password setting is left as it stands; only the store and the folder choice go.
void SPlayerPrefs::ResetForTests() {
  settings.reset();
  initialization = false;
  saveDir_.clear();
}

}  // namespace duskwell
