/*
 * Passes the arguments and standard streams to RunSaveTool, returning its exit code.
 */
#include <iostream>

#include "app/save_tool/save_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return duskwell::RunSaveTool(args, std::cout, std::cerr);
}
