/*
 * Lists, edits and checks a save folder from the command line. Parsing only fills a Command;
 * RunSaveTool then picks the verb's function, which opens its own store from that Command. Results
 * go to one stream and problems to the other, and each function returns the exit code. The folder
 * and password default to the game's own, through SPlayerPrefs.
 */
#include "app/save_tool/save_tool.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/command_line.h"
#include "engine/core/log.h"
#include "engine/platform/save_store.h"
#include "game/core/save/SPlayerPrefs.h"

namespace duskwell {
namespace {

// Bad arguments, including a value that does not fit its type, give kUsage; a save that cannot be
// read or written gives kFailed.
constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct Command {
  std::string verb;  // dump, set or verify
  std::string key, type, value;  // set's operands
  std::string saveDir;
  bool force = false;
};

// The app keeps references into cmd, so cmd must outlive the parse. The callbacks only note which
// verb was chosen; the work starts after parsing has succeeded as a whole.
void BuildApp(CLI::App& app, Command& cmd) {
  dw::ConfigureCommandLine(app);
  app.footer("The password is the game's setting, or DUSKWELL_SAVE_PASSWORD when set.");
  app.require_subcommand(1);
  app.add_option("--save-dir", cmd.saveDir, "Save folder (default: the game's own)")->type_name("DIR");
  CLI::App* dump = app.add_subcommand("dump", "Print every key with its type and value (the backup when the main file is damaged)");
  CLI::App* set = app.add_subcommand("set", "Write one key; a string VALUE that starts with -- goes after --");
  set->add_option("KEY", cmd.key, "Key to write")->required();
  set->add_option("TYPE", cmd.type, "int, float or string")->required();
  set->add_option("VALUE", cmd.value, "The value, read as TYPE")->required();
  set->add_flag("--force", cmd.force, "Start a new save over a damaged one (the damaged file is kept as .damaged-N)");
  CLI::App* verify = app.add_subcommand("verify", "Check the main file and its backup; exit 1 when the main file is damaged");
  for (CLI::App* sub : {dump, set, verify}) {
    sub->fallthrough();  // --save-dir may come after the command
    sub->callback([&cmd, sub] { cmd.verb = sub->get_name(); });
  }
}

// JSON quoting turns a tab or line break inside a string into an escape, so it cannot split the
// output line. Invalid UTF-8 is replaced, where the default handler would throw.
std::string Quoted(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ValueText(const dw::SaveValue& value) {
  switch (dw::TypeOf(value)) {
    case dw::SaveValueType::Int: return std::to_string(std::get<int>(value));
    // Gives the shortest text that reads back as the same float: 0.1 prints as 0.1, not 0.100000.
    case dw::SaveValueType::Float: return fmt::format("{}", std::get<float>(value));
    case dw::SaveValueType::String: return Quoted(std::get<std::string>(value));
  }
  return {};
}

// The whole text must be used up, so 12x is refused as an int and 1.5x as a float. A string is
// taken as it is, empty included.
std::optional<dw::SaveValue> ParseValue(dw::SaveValueType type, const std::string& text) {
  switch (type) {
    case dw::SaveValueType::Int: {
      int v = 0;
      // Takes no leading space or plus sign, and reports a number too large for int as an error.
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
      return v;
    }
    case dw::SaveValueType::Float: {
      char* end = nullptr;
      float v = std::strtof(text.c_str(), &end);
      // The finite test refuses nan and inf as well as numbers beyond float range, such as 1e50,
      // which strtof turns into infinity.
      if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
      return v;
    }
    case dw::SaveValueType::String: return text;
  }
  return std::nullopt;
}

// Gives "name: state", with the reason in brackets when there is one.
std::string FileLine(const std::string& name, const dw::SaveFileCheck& check) {
  std::string line = name + ": " + dw::SaveFileStateName(check.state);
  if (!check.reason.empty()) line += " (" + check.reason + ")";
  return line;
}

// Leaves the file name at the config's default; only the folder and password are filled in.
dw::SaveStoreConfig ConfigFor(const Command& cmd) {
  dw::SaveStoreConfig config;
  config.directory = cmd.saveDir.empty() ? SPlayerPrefs::SaveDir() : cmd.saveDir;
  config.password = SPlayerPrefs::Password();
  return config;
}

int Dump(const Command& cmd, std::ostream& out, std::ostream& err) {
  dw::SaveStore store(ConfigFor(cmd));
  // Defaults means neither file supplied the entries. Verify then tells the two causes apart: both
  // files missing is an empty folder and succeeds, anything else is a failure.
  if (store.LoadedFrom() == dw::SaveSource::Defaults) {
    dw::SaveVerifyReport report = store.Verify();
    if (report.main.state == dw::SaveFileState::Missing && report.backup.state == dw::SaveFileState::Missing) {
      err << "no save in " << store.MainPath() << "\n";
      return kOk;
    }
    err << "no readable save in " << store.MainPath() << "\n";
    return kFailed;
  }
  // Goes to err, so the listing on out keeps its tab-separated form when piped.
  if (store.LoadedFrom() == dw::SaveSource::Backup) err << "main file unreadable; showing the backup\n";
  for (const dw::SaveEntry& e : store.Entries())
    out << e.key << '\t' << dw::SaveValueTypeName(dw::TypeOf(e.value)) << '\t' << ValueText(e.value) << '\n';
  return kOk;
}

int Set(const Command& cmd, std::ostream& out, std::ostream& err) {
  const std::string& key = cmd.key;
  // Type and value are checked before the store is opened, so a typing mistake never reaches the
  // save.
  std::optional<dw::SaveValueType> type = dw::ParseSaveValueType(cmd.type);
  if (!type) {
    err << "duskwell-save: TYPE must be int, float or string, not \"" << cmd.type << "\"\n";
    return kUsage;
  }
  std::optional<dw::SaveValue> value = ParseValue(*type, cmd.value);
  if (!value) {
    err << "duskwell-save: \"" << cmd.value << "\" is not a valid " << cmd.type << "\n";
    return kUsage;
  }
  dw::SaveStore store(ConfigFor(cmd));
  // Guards data that might still be recovered. A store that loaded from the main file or backup
  // passes, and so does a folder with no save at all; a damaged file with nothing readable stops
  // here unless --force is given.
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

// The exit code depends on the main file alone: a damaged backup is printed but still gives 0, and
// so does a missing main file.
int Verify(const Command& cmd, std::ostream& out) {
  dw::SaveStore store(ConfigFor(cmd));
  dw::SaveVerifyReport report = store.Verify();
  out << FileLine(store.MainPath(), report.main) << '\n' << FileLine(store.BackupPath(), report.backup) << '\n';
  return report.main.state == dw::SaveFileState::Damaged ? kFailed : kOk;
}

}  // namespace

int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Command cmd;
  CLI::App app{"Inspect, edit and check a Duskwell save folder.", "duskwell-save"};
  BuildApp(app, cmd);
  std::string message;
  // A copy, since args is const and the first word may be rewritten.
  std::vector<std::string> words = args;
  if (!words.empty() && words[0] == "help") words[0] = "--help";  // "duskwell-save help" as before
  switch (dw::ParseCommandLine(app, words, message)) {
    case dw::CommandLineOutcome::Help: out << message; return kOk;
    case dw::CommandLineOutcome::Error:
      err << "duskwell-save: " << message << "\nRun 'duskwell-save --help' for the commands.\n";
      return kUsage;
    case dw::CommandLineOutcome::Run: break;
  }
  // The store's own lines are for the game's log; the tool prints its own summary.
  dw::SetLogVerbose(false);
  // The parser demands exactly one subcommand, so whatever is neither set nor dump is verify.
  if (cmd.verb == "set") return Set(cmd, out, err);
  if (cmd.verb == "dump") return Dump(cmd, out, err);
  return Verify(cmd, out);
}

}  // namespace duskwell
