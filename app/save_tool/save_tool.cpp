#include "app/save_tool/save_tool.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/log.h"
#include "engine/platform/save_store.h"
#include "game/core/save/SPlayerPrefs.h"

namespace duskwell {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct Command {
  std::vector<std::string> words;  // the command and its operands
  std::string saveDir;
  bool force = false;
};

std::optional<Command> ParseArgs(const std::vector<std::string>& args, std::ostream& err) {
  Command cmd;
  bool operandsOnly = false;  // after "--", so that a string value may start with "--"
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (operandsOnly) {
      cmd.words.push_back(a);
    } else if (a == "--") {
      operandsOnly = true;
    } else if (a == "--help") {
      cmd.words.push_back("help");
    } else if (a == "--save-dir") {
      if (i + 1 >= args.size()) {
        err << "duskwell-save: --save-dir needs a folder\n";
        return std::nullopt;
      }
      cmd.saveDir = args[++i];
    } else if (a == "--force") {
      cmd.force = true;
    } else if (a.size() > 2 && a.starts_with("--")) {
      err << "duskwell-save: unknown option " << a << "\n";
      return std::nullopt;
    } else {
      cmd.words.push_back(a);
    }
  }
  return cmd;
}

std::string Quoted(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ValueText(const dw::SaveValue& value) {
  switch (dw::TypeOf(value)) {
    case dw::SaveValueType::Int: return std::to_string(std::get<int>(value));
    case dw::SaveValueType::Float: return fmt::format("{}", std::get<float>(value));
    case dw::SaveValueType::String: return Quoted(std::get<std::string>(value));
  }
  return {};
}

std::optional<dw::SaveValue> ParseValue(dw::SaveValueType type, const std::string& text) {
  switch (type) {
    case dw::SaveValueType::Int: {
      int v = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
      return v;
    }
    case dw::SaveValueType::Float: {
      char* end = nullptr;
      float v = std::strtof(text.c_str(), &end);
      if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
      return v;
    }
    case dw::SaveValueType::String: return text;
  }
  return std::nullopt;
}

std::string FileLine(const std::string& name, const dw::SaveFileCheck& check) {
  std::string line = name + ": " + dw::SaveFileStateName(check.state);
  if (!check.reason.empty()) line += " (" + check.reason + ")";
  return line;
}

dw::SaveStoreConfig ConfigFor(const Command& cmd) {
  dw::SaveStoreConfig config;
  config.directory = cmd.saveDir.empty() ? SPlayerPrefs::SaveDir() : cmd.saveDir;
  config.password = SPlayerPrefs::Password();
  return config;
}

int Dump(const Command& cmd, std::ostream& out, std::ostream& err) {
  dw::SaveStore store(ConfigFor(cmd));
  if (store.LoadedFrom() == dw::SaveSource::Defaults) {
    dw::SaveVerifyReport report = store.Verify();
    if (report.main.state == dw::SaveFileState::Missing && report.backup.state == dw::SaveFileState::Missing) {
      err << "no save in " << store.MainPath() << "\n";
      return kOk;
    }
    err << "no readable save in " << store.MainPath() << "\n";
    return kFailed;
  }
  if (store.LoadedFrom() == dw::SaveSource::Backup) err << "main file unreadable; showing the backup\n";
  for (const dw::SaveEntry& e : store.Entries())
    out << e.key << '\t' << dw::SaveValueTypeName(dw::TypeOf(e.value)) << '\t' << ValueText(e.value) << '\n';
  return kOk;
}

int Set(const Command& cmd, std::ostream& out, std::ostream& err) {
  if (cmd.words.size() != 4) {
    err << SaveToolUsage();
    return kUsage;
  }
  const std::string& key = cmd.words[1];
  std::optional<dw::SaveValueType> type = dw::ParseSaveValueType(cmd.words[2]);
  if (!type) {
    err << "duskwell-save: TYPE must be int, float or string, not \"" << cmd.words[2] << "\"\n";
    return kUsage;
  }
  std::optional<dw::SaveValue> value = ParseValue(*type, cmd.words[3]);
  if (!value) {
    err << "duskwell-save: \"" << cmd.words[3] << "\" is not a valid " << cmd.words[2] << "\n";
    return kUsage;
  }
  dw::SaveStore store(ConfigFor(cmd));
  if (store.LoadedFrom() == dw::SaveSource::Defaults && !cmd.force) {
    dw::SaveVerifyReport report = store.Verify();
    if (report.main.state == dw::SaveFileState::Damaged || report.backup.state == dw::SaveFileState::Damaged) {
      err << "duskwell-save: no readable save in " << store.MainPath()
          << "; writing would start a new one (the damaged file is kept as .damaged-N). Use --force to do so.\n";
      return kFailed;
    }
  }
  if (!store.Set(key, std::move(*value))) {
    err << "duskwell-save: could not write " << store.MainPath() << "\n";
    return kFailed;
  }
  out << key << " set\n";
  return kOk;
}

int Verify(const Command& cmd, std::ostream& out) {
  dw::SaveStore store(ConfigFor(cmd));
  dw::SaveVerifyReport report = store.Verify();
  out << FileLine(store.MainPath(), report.main) << '\n' << FileLine(store.BackupPath(), report.backup) << '\n';
  return report.main.state == dw::SaveFileState::Damaged ? kFailed : kOk;
}

}  // namespace

const char* SaveToolUsage() {
  return "usage: duskwell-save dump [--save-dir DIR]\n"
         "       duskwell-save set KEY TYPE VALUE [--save-dir DIR] [--force] [--]   (TYPE: int, float, string)\n"
         "       duskwell-save verify [--save-dir DIR]\n"
         "The password is the game's setting, or DUSKWELL_SAVE_PASSWORD when set.\n";
}

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<Command> cmd = ParseArgs(args, err);
  if (!cmd) return kUsage;
  if (cmd->words.empty() || cmd->words[0] == "help" || cmd->words[0] == "-h") {
    (cmd->words.empty() ? err : out) << SaveToolUsage();
    return cmd->words.empty() ? kUsage : kOk;
  }
  // The store's own lines are for the game's log; the tool prints its own summary.
  dw::SetLogVerbose(false);
  const std::string& verb = cmd->words[0];
  if (verb == "set") return Set(*cmd, out, err);
  if (cmd->words.size() != 1) {
    err << SaveToolUsage();
    return kUsage;
  }
  if (verb == "dump") return Dump(*cmd, out, err);
  if (verb == "verify") return Verify(*cmd, out);
  err << "duskwell-save: unknown command \"" << verb << "\"\n" << SaveToolUsage();
  return kUsage;
}

}  // namespace duskwell
