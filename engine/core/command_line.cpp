/*
 * Gives programs one way to parse their arguments with CLI11. ParseCommandLine reports by return
 * value and message without printing; ParseCommandLineOrExit does the printing and returns an exit
 * code, or nullopt when the program should carry on.
 */
#include "engine/core/command_line.h"

#include <cstdio>

namespace dw {

void ConfigureCommandLine(CLI::App& app) {
  // CLI11 copies these defaults into options as they are added, so this must run before them. A
  // repeated option then takes its last value.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.get_formatter()->column_width(34);
}

CommandLineOutcome ParseCommandLine(CLI::App& app, const std::vector<std::string>& args, std::string& message) {
  // CLI11 takes the words last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // Both help exceptions derive from ParseError, so their handlers must come before it.
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    message = app.help();
    return CommandLineOutcome::Help;
  } catch (const CLI::CallForAllHelp&) {
    message = app.help("", CLI::AppFormatMode::All);
    return CommandLineOutcome::Help;
  } catch (const CLI::ParseError& e) {
    message = e.what();
    return CommandLineOutcome::Error;
  }
  return CommandLineOutcome::Run;
}

std::optional<int> ParseCommandLineOrExit(CLI::App& app, int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string message;
  switch (ParseCommandLine(app, args, message)) {
    case CommandLineOutcome::Run: return std::nullopt;
    case CommandLineOutcome::Help: std::fputs(message.c_str(), stdout); return 0;
    case CommandLineOutcome::Error: break;
  }
  std::fprintf(stderr, "%s: %s\nRun '%s --help' for the options.\n", app.get_name().c_str(), message.c_str(),
               app.get_name().c_str());
  return kCommandLineError;
}

}  // namespace dw
