// Writes the game's placeholder sounds as 16-bit mono .wav files (22050 Hz). Deterministic:
// the same files on every run, so regenerating changes nothing unless a recipe changed.
//
//   build/tools/gensounds/gensounds content/Sounds
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/audio/wav.h"
#include "engine/core/command_line.h"
#include "sounds.h"

int main(int argc, char** argv) {
  std::string folder;
  CLI::App app{"Writes the game's placeholder sounds as .wav files.", "gensounds"};
  dw::ConfigureCommandLine(app);
  app.add_option("folder", folder, "Sounds folder to write, e.g. content/Sounds")->required();
  if (auto exit = dw::ParseCommandLineOrExit(app, argc, argv)) return *exit;
  const std::filesystem::path root = folder;
  int failures = 0;
  // Each recipe is independent: one that can't be written is counted and the loop goes on to the
  // next.
  for (const gensounds::SoundRecipe& recipe : gensounds::AllSounds()) {
    const gensounds::Buffer buffer = recipe.make(recipe.seed);
    dw::PcmData pcm;
    pcm.sampleRate = gensounds::kRate;
    pcm.channels = 1;
    pcm.samples.reserve(buffer.size());
    for (float s : buffer) {
      // Converting a float outside the int16_t range is undefined, so samples are held to -1..1
      // first. A sample of 1.5 becomes 1.0 and is stored as 32767; -1.0 becomes -32767.
      const float clamped = s < -1.0f ? -1.0f : (s > 1.0f ? 1.0f : s);
      pcm.samples.push_back(static_cast<int16_t>(clamped * 32767.0f));
    }
    // The recipe path may hold subfolders, which is why the parent folder is created for every
    // file.
    const std::filesystem::path file = root / (recipe.path + ".wav");
    std::error_code ec;
    // The error code keeps this from throwing. If the folder is missing, opening the file fails
    // and the stream check below reports it.
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::vector<uint8_t> bytes = dw::EncodeWav16(pcm);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "%s: cannot write\n", file.string().c_str());
      ++failures;
      continue;
    }
    std::printf("%-40s %.2f s\n", file.string().c_str(), pcm.Seconds());
  }
  return failures ? 1 : 0;
}
