// genmodels: writes the placeholder character and prop models (.glb) into a folder.
//   genmodels [output folder]   (default: the content folder's Models/)
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/command_line.h"
#include "tools/genmodels/characters.h"
#include "tools/genmodels/guests.h"
#include "tools/genmodels/train_monster.h"
#include "tools/genmodels/props.h"
#include "tools/genmodels/weapons.h"

namespace {

// Stops at the first primitive that is too large, before any file is written. Otherwise it hands
// the model to WriteGlb and prints the path and size. A false result always comes with a message
// on stderr, so the caller only has to remember it.
bool Write(genmodels::ModelDesc& desc, const std::string& dir) {
  // The builder numbers vertices with 32 bits, so the limit is tested here. Exactly 65535 vertices
  // still pass, with 65534 as the highest index.
  for (const genmodels::Primitive& p : desc.primitives)
    if (p.vertices.size() > 65535) {
      std::fprintf(stderr, "genmodels: %s/%s has %zu vertices, more than 16-bit indices hold\n", desc.name.c_str(),
                   p.material.c_str(), p.vertices.size());
      return false;
    }
  std::string error;
  const std::string file = dir + "/" + desc.name + ".glb";
  if (!genmodels::WriteGlb(desc, file, &error)) {
    std::fprintf(stderr, "genmodels: %s\n", error.c_str());
    return false;
  }
  std::printf("%s (%ju bytes)\n", file.c_str(), static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Set before the option is added, because capture_default_str records the value held at that
  // moment for the help text.
  std::string dir = std::string(DW_CONTENT_DIR) + "/Models";
  CLI::App app{"Writes the placeholder characters (skinned, with clips) and props as .glb files.", "genmodels"};
  dw::ConfigureCommandLine(app);
  app.add_option("folder", dir, "Models folder to write")->capture_default_str();
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  std::error_code ec;
  // Creates the parents too, so this one call also makes `dir` itself.
  std::filesystem::create_directories(dir + "/Weapons", ec);
  if (ec) {
    std::fprintf(stderr, "genmodels: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
    return 1;
  }
  bool ok = true;
  for (genmodels::CharacterModel& c : genmodels::MakeCharacters()) {
    // The description holds only a pointer to the skeleton beside it, so it is set here, once the
    // model has reached the place where it stays during the write.
    c.desc.skeleton = &c.skeleton;
    // Write stands left of && so that it still runs after an earlier failure; one bad model
    // changes the exit code but doesn't stop the others.
    ok = Write(c.desc, dir) && ok;
  }
  for (genmodels::CharacterModel& c : genmodels::MakeGuests()) {
    c.desc.skeleton = &c.skeleton;
    ok = Write(c.desc, dir) && ok;
  }
  {
    genmodels::CharacterModel monster = genmodels::MakeTrainMonster();
    monster.desc.skeleton = &monster.skeleton;
    std::filesystem::create_directories(dir + "/ChooChoo", ec);
    ok = Write(monster.desc, dir + "/ChooChoo") && ok;
  }
  for (genmodels::ModelDesc& p : genmodels::MakeProps()) ok = Write(p, dir) && ok;
  for (genmodels::ModelDesc& w : genmodels::MakeWeapons()) ok = Write(w, dir + "/Weapons") && ok;
  return ok ? 0 : 1;
}
