#pragma once
// Shared command-line handling for the game and the tools, on CLI11: one place decides how help,
// errors and exit codes look, so every executable answers a bad command line the same way.
//
//   CLI::App app{"Bakes a navmesh.", "navbake"};
//   dw::ConfigureCommandLine(app);
//   app.add_option("triangles", in, "triangle file")->required();
//   if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <vector>

namespace dw {

// A bad command line exits with this code (help exits with 0).
constexpr int kCommandLineError = 2;

// Call before adding options: a repeated single-value option keeps its last value, as scripts
// that append an override expect.
void ConfigureCommandLine(CLI::App& app);

enum class CommandLineOutcome { Run, Help, Error };

// Parses `args` (without the program name). On Help, `message` is the help text; on Error, a
// one-line reason.
CommandLineOutcome ParseCommandLine(CLI::App& app, const std::vector<std::string>& args, std::string& message);

// For main(): prints help to stdout or "<name>: <reason>" with a hint to stderr and returns the
// exit code to leave with; nullopt when the program should run.
std::optional<int> ParseCommandLineOrExit(CLI::App& app, int argc, char** argv);

}  // namespace dw
