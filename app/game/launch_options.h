#pragma once
// Command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace duskwell {

struct LaunchOptions {
  bool headless = false;
  std::string scene = "Policy";
  long long frames = -1;
  double seconds = -1;
  std::string saveDir;
  std::string contentDir;
  std::string lang;                  // the system language the game sees ("" = from the OS locale)
  std::optional<std::string> device;  // "mobile" or "desktop"; desktop launcher default applies when unset
  std::uint64_t seed = 1;
  bool trace = false;
  bool autoplay = false;
  int autoplayMode = 1;
  bool autoplayDie = false;
  bool autoplayPet = false;  // the bot takes a pet to school in the lobby first
  std::string screenshot;
  bool dumpStrings = false;
  std::string dumpStringsLang;
  int width = 1280;
  int height = 720;
  int maxImageSide = 4096;  // pictures wider or taller are refused unread
  bool fullscreen = false;
  bool vsync = true;
  int frameRateCap = 0;
  // Display options given on the command line: they win over the settings file for this run.
  struct Given {
    bool width = false, height = false, fullscreen = false, vsync = false, frameRateCap = false;
  } given;
  // The settings file ("" = the default one in a window, none when headless).
  std::string settingsFile;
  bool gles = false;                 // OpenGL ES 3.0 only, as on a phone
  int safeArea[4] = {0, 0, 0, 0};    // insets in pixels: left, top, right, bottom
  bool safeAreaGiven = false;        // else the platform's, where it says
  int dpi = 0;                       // screen density for touch sizes; 0: the platform's on a fullscreen phone
  bool verbose = false;
  std::string ads = "fill";  // how the local ad network serves: fill, nofill, failshow, closeearly
  bool noAds = false;        // advertising off
  std::string record;  // write the run's seed, shaping options and input events here
  std::string replay;  // play a recorded run back instead of reading the platform's input
  bool help = false;
};

// Parses the arguments after the program name; on a bad option returns nullopt and sets `error`.
// --help gives options with `help` set and `error` holding the help text.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error);
// The --help text: every option with what it does.
std::string LaunchHelp();

}  // namespace duskwell
