/*
 * Moves the game state between StaticS and the save store. Saving gathers the plain values, the
 * registered parts and the four encoded lists in one batch that is committed at the end. Loading
 * reads the plain values, runs the parts' loaders, makes sure the lists exist, decodes the stored
 * text into them and lastly clamps the decoded numbers. Both directions use the same key strings,
 * so renaming a key on one side alone loses the stored value.
 */
#include "game/core/save/LoadSaveClass.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "game/core/Personal.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/core/save/list_codec.h"
#include "game/core/save/save_limits.h"

namespace duskwell {
namespace {

constexpr const char* kFirstSkin = LoadSaveClass::kFirstSkin;
constexpr float kNoticeSeconds = 4.0f;

using namespace save_limits;

// A loaded value outside what the game can use is brought into range, and said so.
int Clamped(const char* key, int value, int low, int high) {
  // A stored _Money of -5, for example, becomes 0 with a warning, while a value already in range
  // passes silently.
  const int clamped = std::clamp(value, low, high);
  if (clamped != value) dw::LogWarning("save: {}: {} is outside {}..{}; using {}", key, value, low, high, clamped);
  return clamped;
}

// Runs after decoding, because the decoders accept any 32-bit integer the text holds. The list
// pointers are dereferenced unchecked, so the lists must exist by then; null entries are skipped.
void ClampLists() {
  for (const auto& item : *StaticS::_BackPack)
    if (item) item->_Count = Clamped("_BackPack", item->_Count, 0, kMaxCount);
  for (const auto& task : *StaticS::_Tasks)
    if (task) task->_Stars = Clamped("_Tasks", task->_Stars, 0, kMaxStars);
  for (const auto& pet : *StaticS::_Pets) {
    if (!pet) continue;
    for (int* stat : {&pet->_Skill, &pet->_Age, &pet->_Wash, &pet->_Eat, &pet->_Happy})
      *stat = Clamped("_Pets", *stat, -kMaxCount, kMaxCount);  // moods may run below zero
  }
}

// A short on-screen line; nothing when no scene is up (tools, early start-up).
void Notify(int textId) { StaticS::_Message(TranslateTex::Text(textId), kNoticeSeconds, ""); }

void LogSkipped(const char* key, const std::vector<SkippedPiece>& skipped) {
  for (const SkippedPiece& s : skipped) dw::LogWarning("save: {}: piece \"{}\" left out: {}", key, s.piece, s.reason);
}

void LogRejected(const char* key, const std::vector<std::string>& rejected) {
  for (const std::string& name : rejected)
    dw::LogError("save: {}: entry \"{}\" not saved: the name holds ':' or ';'", key, name);
}

template <typename List>
void EnsureList(std::shared_ptr<List>& list) {
  if (!list) list = std::make_shared<List>();
}

// A list that was never created is not written: an empty string would wipe the stored one.
template <typename List, typename Encode>
void SaveList(const char* key, const std::shared_ptr<List>& list, Encode encode) {
  if (!list) {
    dw::LogWarning("save: {}: list not created yet; stored value kept", key);
    return;
  }
  SPlayerPrefs::SetString(key, encode(*list));
}

}  // namespace

void LoadSaveClass::_SaveData() {
  // Without the batch each Set call below would write the file by itself.
  SPlayerPrefs::BeginBatch();
  SPlayerPrefs::SetInt("_TaskCurrentID", StaticS::_TaskCurrentID);
  SPlayerPrefs::SetInt("_LevelPlayer", StaticS::_LevelPlayer);
  SPlayerPrefs::SetInt("_Money", StaticS::_Money);
  SPlayerPrefs::SetInt("_Water", StaticS::_Water);
  SPlayerPrefs::SetInt("_Food", StaticS::_Food);
  // Either function of a part may be unset, and calling an empty std::function throws.
  for (const auto& [name, part] : Parts())
    if (part.save) part.save();
  SPlayerPrefs::SetFloat("_Setup_Sensitivity", StaticS::_Setup_Sensitivity);
  SPlayerPrefs::SetInt("_Setup_FPS_view", StaticS::_Setup_FPS_view);
  // Shared by three lists, so it is cleared between them; otherwise a refused skin name would be
  // logged again under the next key.
  std::vector<std::string> rejected;
  SaveList("_SkinDictionary", StaticS::_SkinDictionary,
           [&](const SkinList& l) { return EncodeSkinList(l, &rejected); });
  LogRejected("_SkinDictionary", rejected);
  rejected.clear();
  SaveList("_BackPack", StaticS::_BackPack, [&](const BackPackList& l) { return EncodeBackPackList(l, &rejected); });
  LogRejected("_BackPack", rejected);
  rejected.clear();
  // A task is stored as numbers and a flag, so no entry can be refused for its text.
  SaveList("_Tasks", StaticS::_Tasks, [](const TaskList& l) { return EncodeTaskList(l); });
  SaveList("_Pets", StaticS::_Pets, [&](const PetList& l) { return EncodePetList(l, &rejected); });
  LogRejected("_Pets", rejected);
  // A failed write keeps the state in memory; the next save point writes it whole again.
  if (!SPlayerPrefs::CommitBatch()) {
    const std::string reason = SPlayerPrefs::Store().LastError();
    dw::LogError("save failed: {}", reason);
    dw::Trace::Line("save failed " + reason);
    Notify(kSaveFailedText);
    return;
  }
  dw::LogInfo("#=> Save data");
  dw::Trace::Line("save");
}

void LoadSaveClass::_LoadData() {
  StaticS::_TaskCurrentID = Clamped("_TaskCurrentID", SPlayerPrefs::GetInt("_TaskCurrentID", 0), 0, kMaxTaskId);
  StaticS::_LevelPlayer = Clamped("_LevelPlayer", SPlayerPrefs::GetInt("_LevelPlayer", 0), 0, kMaxLevel);
  StaticS::_Money = Clamped("_Money", SPlayerPrefs::GetInt("_Money", 0), 0, kMaxMoney);
  const float sensitivity = SPlayerPrefs::GetFloat("_Setup_Sensitivity", 1.0f);
  StaticS::_Setup_Sensitivity = ClampSensitivity(sensitivity);
  // NaN compares unequal even to itself, so a stored NaN, which becomes 1.0, is reported here too.
  if (StaticS::_Setup_Sensitivity != sensitivity)
    dw::LogWarning("save: _Setup_Sensitivity: {} is outside {}..{}; using {}", sensitivity, kMinSensitivity,
                   kMaxSensitivity, StaticS::_Setup_Sensitivity);
  StaticS::_Setup_FPS_view = Clamped("_Setup_FPS_view", SPlayerPrefs::GetInt("_Setup_FPS_view", 0), 0, 1);
  StaticS::_Water = Clamped("_Water", SPlayerPrefs::GetInt("_Water", kMaxNeed), 0, kMaxNeed);
  StaticS::_Food = Clamped("_Food", SPlayerPrefs::GetInt("_Food", kMaxNeed), 0, kMaxNeed);
  if (SPlayerPrefs::Store().ProgressUnreadable()) {
    // The files are kept aside by the next write; the player hears of it now.
    dw::LogError("save: saved progress could not be read; starting a new game");
    dw::Trace::Line("save unreadable");
    Notify(kProgressUnreadableText);
  }
  // The loaders run after the plain values are set but before the lists are decoded, so they can
  // rely only on the former.
  for (const auto& [name, part] : Parts())
    if (part.load) part.load();

  EnsureList(StaticS::_SkinDictionary);
  EnsureList(StaticS::_BackPack);
  EnsureList(StaticS::_Pets);
  // Stored progress is only copied onto tasks already in the list, so this list is set up before
  // decoding; the other three are filled by their decoders.
  if (!StaticS::_Tasks) PersonalTasks::Initializate();
  EnsureList(StaticS::_Tasks);

  SkinList& skins = *StaticS::_SkinDictionary;
  LogSkipped("_SkinDictionary", DecodeSkinList(SPlayerPrefs::GetString("_SkinDictionary", ""), skins));
  bool hasFirst = false;
  for (const auto& skin : skins) hasFirst = hasFirst || (skin && skin->_PrefabMaterialPath == kFirstSkin);
  // An empty save decodes to no skins, so a new game gets its first one, already unlocked, here.
  if (!hasFirst) skins.push_back(std::make_shared<SkinClasses>(SkinClasses{kFirstSkin, true}));

  // Decoding appends, so loading into a filled list would add the stored entries a second time.
  LogSkipped("_BackPack", DecodeBackPackList(SPlayerPrefs::GetString("_BackPack", ""), *StaticS::_BackPack));

  std::vector<TaskProgress> progress;
  LogSkipped("_Tasks", DecodeTaskList(SPlayerPrefs::GetString("_Tasks", ""), progress));
  // Matched by id, not position: the piece "3:2:True" marks the first task with id 3 as completed
  // with 2 stars. An id without a task is ignored, and of two pieces with the same id the later
  // one wins.
  for (const TaskProgress& p : progress) {
    for (const auto& task : *StaticS::_Tasks) {
      if (!task || task->_IDtask != p.id) continue;
      task->_Completed = p.completed;
      task->_Stars = p.stars;
      break;
    }
  }

  LogSkipped("_Pets", DecodePetList(SPlayerPrefs::GetString("_Pets", ""), *StaticS::_Pets));
  ClampLists();
  dw::LogInfo("#=> Load data");
}

}  // namespace duskwell
