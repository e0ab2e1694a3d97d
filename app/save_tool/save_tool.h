#pragma once
// The save tool's commands; main() only forwards argv. Returns the process exit code:
// 0 done, 1 the save is damaged or a write failed, 2 bad command line.
#include <ostream>
#include <string>
#include <vector>

namespace duskwell {

// args excludes the program name: "dump" | "set KEY TYPE VALUE [--force]" | "verify",
// each with an optional "--save-dir DIR".
int RunSaveTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace duskwell
