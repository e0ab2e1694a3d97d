// Cost of a whole game save and load with a well-played state: 200 inventory entries, 8 tasks,
// 3 pets, 30 skins. Each repetition is one call, so median and p99 are per save or load.
// The save includes the fsync of the file and its folder: run on the disk the game uses.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/save_file_format.h"
#include "game/core/Personal.h"
#include "game/core/StaticS.h"
#include "game/core/save/LoadSaveClass.h"
#include "game/core/save/SPlayerPrefs.h"

namespace {

using namespace duskwell;

double P99(const std::vector<double>& v) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  size_t at = static_cast<size_t>(std::ceil(0.99 * static_cast<double>(s.size()))) - 1;
  return s[std::min(at, s.size() - 1)];
}

void NewLists() {
  StaticS::_BackPack = std::make_shared<BackPackList>();
  StaticS::_SkinDictionary = std::make_shared<SkinList>();
  StaticS::_Pets = std::make_shared<PetList>();
  StaticS::_Tasks.reset();
  PersonalTasks::initialization = false;
  PersonalTasks::Initializate();
}

void FillPlayedState() {
  NewLists();
  StaticS::_Money = 98765;
  StaticS::_LevelPlayer = 7;
  for (int i = 0; i < 200; ++i)
    StaticS::_BackPack->push_back(std::make_shared<BackPacks>(BackPacks{"item_kind_" + std::to_string(i), i % 13}));
  for (int i = 0; i < 30; ++i)
    StaticS::_SkinDictionary->push_back(
        std::make_shared<SkinClasses>(SkinClasses{"Skins/Players/" + std::to_string(i), i % 3 == 0}));
  for (const char* kind : {"Dog1", "Cat1", "ArcticFox1"})
    StaticS::_Pets->push_back(std::make_shared<PetClass>(PetClass{kind, 12, 40, 95, 70, 88}));
  for (auto& t : *StaticS::_Tasks) {
    t->_Completed = t->_IDtask % 2 == 0;
    t->_Stars = t->_IDtask % 4;
  }
}

// One save folder for the whole run, so the key is derived once, as in the game.
struct SaveFolder {
  SaveFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dw-bench-save-XXXXXX").string();
    path = ::mkdtemp(pattern.data()) ? pattern : ".";
    dw::SetLogSink([](dw::LogLevel, std::string_view) {});
    SPlayerPrefs::ResetForTests();
    SPlayerPrefs::SetSaveDir(path);
    FillPlayedState();
    LoadSaveClass::_SaveData();
  }
  ~SaveFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

SaveFolder& Folder() {
  static SaveFolder folder;
  return folder;
}

void BM_SaveData(benchmark::State& state) {
  Folder();
  FillPlayedState();
  for (auto _ : state) LoadSaveClass::_SaveData();
  state.counters["file_bytes"] =
      static_cast<double>(std::filesystem::file_size(std::filesystem::path(Folder().path) / "save.dat"));
}
BENCHMARK(BM_SaveData)
    ->Iterations(1)
    ->Repetitions(200)
    ->ComputeStatistics("p99", P99)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// A process start: the store is opened from disk and every list decoded.
void BM_LoadData(benchmark::State& state) {
  const std::string dir = Folder().path;
  for (auto _ : state) {
    state.PauseTiming();
    SPlayerPrefs::ResetForTests();
    SPlayerPrefs::SetSaveDir(dir);
    NewLists();
    state.ResumeTiming();
    LoadSaveClass::_LoadData();
  }
  if (StaticS::_BackPack->size() != 200) state.SkipWithError("load lost entries");
}
BENCHMARK(BM_LoadData)
    ->Iterations(1)
    ->Repetitions(200)
    ->ComputeStatistics("p99", P99)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// What the first read or write of a process pays once: PBKDF2 at the file's iteration count.
void BM_KeyDerivation(benchmark::State& state) {
  const dw::savefile::Bytes salt(dw::savefile::kSaltSize, 3);
  std::array<unsigned char, dw::savefile::kKeySize> key{};
  for (auto _ : state) {
    dw::savefile::DeriveKey(SPlayerPrefs::passwordSetting, salt, dw::savefile::kKdfIterations, key);
    benchmark::DoNotOptimize(key);
  }
}
BENCHMARK(BM_KeyDerivation)
    ->Iterations(1)
    ->Repetitions(20)
    ->ComputeStatistics("p99", P99)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The save without the disk: payload and encryption of the same state.
void BM_EncodeSaveFile(benchmark::State& state) {
  Folder();
  FillPlayedState();
  dw::savefile::Values values;
  for (const dw::SaveEntry& e : SPlayerPrefs::Store().Entries()) values.emplace(e.key, e.value);
  const dw::savefile::Bytes salt(dw::savefile::kSaltSize, 3);
  for (auto _ : state) benchmark::DoNotOptimize(dw::savefile::EncodeFile(values, salt, SPlayerPrefs::passwordSetting));
}
BENCHMARK(BM_EncodeSaveFile)
    ->Repetitions(20)
    ->ComputeStatistics("p99", P99)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
