// Writes the menu art into a folder (default: the content's Textures/UI).
#include <cstdio>
#include <filesystem>

#include "engine/core/command_line.h"
#include "engine/ui/software_blit.h"
#include "tools/genui/art.h"

// Creates the output folder if needed, draws the whole picture set in memory, then writes each
// picture as a PNG and prints its path and size. It returns 1 if the folder cannot be made or a
// write fails.
int main(int argc, char** argv) {
  std::string folderName = "content/Textures/UI";
  CLI::App app{"Writes the menu art into a folder.", "genui"};
  dw::ConfigureCommandLine(app);
  app.add_option("folder", folderName, "Folder to write")->capture_default_str();
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  const std::filesystem::path folder = folderName;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::fprintf(stderr, "genui: cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
    return 1;
  }
  for (const genui::Picture& p : genui::AllPictures()) {
    const std::string file = (folder / (p.name + ".png")).string();
    // Stops at the first failure; pictures already written stay in the folder.
    if (!dw::WritePng(p.image, file)) return 1;
    std::printf("%s %dx%d\n", file.c_str(), p.image.width, p.image.height);
  }
  return 0;
}
