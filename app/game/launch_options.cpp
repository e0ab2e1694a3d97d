/*
 * Turns the command line into a LaunchOptions and builds the help text from the same option list.
 * BuildLaunchApp registers four groups of options that write straight into one LaunchOptions;
 * ParseLaunchOptions runs the parser and then settles what depends on several options at once.
 * Values with a range or a word list go through Checked, so a bad one becomes an error and not a
 * silent default. The o.given flags record which display settings were typed, apart from the
 * settings themselves.
 */
#include "app/game/launch_options.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <tuple>

#include "engine/core/command_line.h"

namespace duskwell {
namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  // from_chars stops at the first character it cannot use, so the end check is what refuses 12x;
  // empty text, a leading space and a plus sign fail as well. For 12x, out has already been
  // changed when false comes back.
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
    // stod throws on text without a number and on a number out of range, and the catch turns both
    // into false. used shows whether anything is left over, as in 5s.
    out = std::stod(s, &used);
    return used == s.size() && std::isfinite(out);  // "nan" and "inf" would never end a run
  } catch (...) {
    return false;
  }
}

bool ParseInsets(const std::string& s, int (&out)[4]) {
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = s.find(',', start);
    // The first three parts need a comma after them and the fourth must have none, so 0,44,0 stops
    // at its third part and 1,2,3,4,5 at its fourth.
    if ((i < 3) != (comma != std::string::npos)) return false;
    const std::string part = s.substr(start, i < 3 ? comma - start : std::string::npos);
    if (!ParseNumber(part, out[i]) || out[i] < 0 || out[i] > 4096) return false;
    start = comma + 1;
  }
  return true;
}

// An option whose text `accept` checks and stores; a refusal is the error `message`, naming the
// option as the player typed it.
CLI::Option* Checked(CLI::App& app, const std::string& name, const std::string& description,
                     std::function<bool(const std::string&)> accept, std::string message) {
  // The callback owns accept and message, since it runs during parsing, after this call has
  // returned. The option is handed back so that callers can chain type_name and group.
  return app.add_option_function<std::string>(
      name,
      [accept = std::move(accept), message = std::move(message)](const std::string& v) {
        if (!accept(v)) throw CLI::ValidationError(message);
      },
      description);
}

// Compares whole words, case included: Mobile does not match mobile.
bool OneOf(const std::string& v, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (v == w) return true;
  return false;
}

void AddRunOptions(CLI::App& app, LaunchOptions& o) {
  const char* run = "Run";
  app.add_flag("--headless", o.headless, "No window, GL or audio device; fixed 1/60 s frames, as fast as the machine allows")
      ->group(run);
  app.add_option("--scene", o.scene, "Scene to start in")->type_name("NAME")->default_str(o.scene)->group(run);
  // The number is stored before its range is tested: -5 parses, lands in o.frames and is then
  // refused with an error.
  Checked(app, "--frames", "Stop after N frames (exit 0)",
          [&o](const std::string& v) { return ParseNumber(v, o.frames) && o.frames >= 0; },
          "--frames needs a whole number >= 0")
      ->type_name("N")->group(run);
  Checked(app, "--seconds", "Stop after S seconds of game time (exit 0)",
          [&o](const std::string& v) { return ParseDouble(v, o.seconds) && o.seconds >= 0; },
          "--seconds needs a number >= 0")
      ->type_name("S")->group(run);
  app.add_option_function<std::string>(
         "--save-dir",
         [&o](const std::string& v) {
           // An empty value would quietly fall back to the player's own folder; a file would fail every save.
           if (v.empty()) throw CLI::ValidationError("--save-dir needs a folder");
           std::error_code ec;
           // With an error code these calls do not throw. A path that does not exist yet passes,
           // as the folder is made on the first save; only an existing non-folder is refused.
           if (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec))
             throw CLI::ValidationError("--save-dir " + v + ": not a folder");
           o.saveDir = v;
         },
         "Folder the save lives in (default ~/.local/share/Duskwell; made on the first save)")
      ->type_name("DIR")->group(run);
  app.add_option("--content", o.contentDir, "Content folder (default: the repository's content/)")
      ->type_name("DIR")->group(run);
  app.add_option("--lang", o.lang, "The system language the game sees (German, ja, ...; default from the locale)")
      ->type_name("NAME")->group(run);
  Checked(app, "--device", "Touch controls (the mouse acts as a finger) or mouse and keyboard (default desktop)",
          [&o](const std::string& v) {
            // o.device stays unset unless the word fits, and RunGame reads an unset one as
            // desktop.
            if (!OneOf(v, {"mobile", "desktop"})) return false;
            o.device = v;
            return true;
          },
          "--device must be mobile or desktop")
      ->type_name("mobile|desktop")->group(run);
  Checked(app, "--seed", "Random seed (default 1)", [&o](const std::string& v) { return ParseNumber(v, o.seed); },
          "--seed needs a whole number")
      ->type_name("N")->group(run);
  Checked(app, "--ads", "How the local ad network serves (default fill)",
          [&o](const std::string& v) {
            o.ads = v;
            return OneOf(v, {"fill", "nofill", "failshow", "closeearly"});
          },
          "--ads must be fill, nofill, failshow or closeearly")
      ->type_name("fill|nofill|failshow|closeearly")->group(run);
  app.add_flag("--no-ads", o.noAds, "No advertising")->group(run);
}

void AddAutoplayOptions(CLI::App& app, LaunchOptions& o) {
  const char* bot = "Autoplay";
  app.add_flag("--autoplay", o.autoplay, "The bot plays from wherever the run starts to the win")->group(bot);
  Checked(app, "--autoplay-mode", "Difficulty the bot picks: 0 ghost, 1 normal (default), 2 hard",
          [&o](const std::string& v) { return ParseNumber(v, o.autoplayMode) && o.autoplayMode >= 0 && o.autoplayMode <= 2; },
          "--autoplay-mode must be 0, 1 or 2")
      ->type_name("0|1|2")->group(bot);
  // This flag and the next set only their own field; ParseLaunchOptions turns autoplay on for them
  // once parsing is over.
  app.add_flag("--autoplay-die", o.autoplayDie, "The bot plays to lose every life (implies --autoplay)")->group(bot);
  app.add_flag("--autoplay-pet", o.autoplayPet, "The bot takes a pet to school first (implies --autoplay)")->group(bot);
}

void AddWindowOptions(CLI::App& app, LaunchOptions& o) {
  const char* window = "Window";
  // The display options win over the settings file for this run (and are not saved into it).
  for (auto [name, side, given] : {std::tuple{"--width", &o.width, &o.given.width}, std::tuple{"--height", &o.height, &o.given.height}}) {
    const std::string n = name;
    // The single = in the callback is an assignment: given becomes true only for a size from 64 to
    // 8192, and Checked tests that same result.
    Checked(app, n, n == "--width" ? "Window width in pixels (default 1280, or the settings file's)" : "Window height in pixels (default 720, or the settings file's)",
            [side, given](const std::string& v) { return (*given = ParseNumber(v, *side) && *side >= 64 && *side <= 8192); },
            n + " needs a size in pixels (64..8192)")
        ->type_name(n == "--width" ? "W" : "H")->group(window);
  }
  app.add_flag_callback("--fullscreen", [&o] { o.fullscreen = o.given.fullscreen = true; }, "Fill the screen (F11 or Alt+Enter switch while playing)")->group(window);
  // given.fullscreen is true although the value is false: it marks that a choice was made, which
  // tells --windowed from no option at all.
  app.add_flag_callback("--windowed", [&o] { o.fullscreen = false, o.given.fullscreen = true; }, "Play in a window, whatever the settings file says")->group(window);
  app.add_flag_callback("--no-vsync", [&o] { o.vsync = false, o.given.vsync = true; }, "Do not wait for the display's refresh")->group(window);
  app.add_flag_callback("--vsync", [&o] { o.vsync = o.given.vsync = true; }, "Wait for the display's refresh, whatever the settings file says")->group(window);
  Checked(app, "--frame-rate-cap", "Draw at most FPS frames a second (0 = no cap of our own; default 0, or the settings file's)",
          [&o](const std::string& v) {
            // The whole test is assigned to given.frameRateCap, as && binds tighter than =. A cap
            // of 0 passes and counts as given.
            return (o.given.frameRateCap = ParseNumber(v, o.frameRateCap) && o.frameRateCap >= 0 && o.frameRateCap <= 1000);
          },
          "--frame-rate-cap needs frames per second (0..1000)")
      ->type_name("FPS")->group(window);
  app.add_option("--settings", o.settingsFile,
                 "The settings file: display and controls (default $XDG_CONFIG_HOME/Duskwell/settings.json in a window; "
                 "none when headless)")
      ->type_name("FILE")->group(window);
  app.add_flag("--gles", o.gles, "Render through an OpenGL ES 3.0 context (window and offscreen), as on a phone")
      ->group(window);
  Checked(app, "--safe-area", "Screen insets in pixels that buttons, joysticks and counters keep clear of",
          [&o](const std::string& v) {
            // 0,0,0,0 counts as given too, and RunGame then stops taking the insets from the
            // platform; the zeros alone could not tell it that.
            o.safeAreaGiven = ParseInsets(v, o.safeArea);
            return o.safeAreaGiven;
          },
          "--safe-area needs four insets in pixels, left,top,right,bottom (0..4096; default: the platform's)")
      ->type_name("L,T,R,B")->group(window);
  // 0 is refused here, which leaves it free to mean unset: RunGame takes the platform's density
  // only while dpi is 0.
  Checked(app, "--dpi", "Screen density for the touch controls' sizes (default: the platform's on a fullscreen phone)",
          [&o](const std::string& v) { return ParseNumber(v, o.dpi) && o.dpi >= 50 && o.dpi <= 2000; },
          "--dpi needs the screen's dots per inch (50..2000)")
      ->type_name("N")->group(window);
  // RunGame uses this one number as the limit for both width and height.
  Checked(app, "--max-image-size", "Refuse pictures wider or taller than this before decoding (default 4096)",
          [&o](const std::string& v) { return ParseNumber(v, o.maxImageSide) && o.maxImageSide >= 1 && o.maxImageSide <= 16384; },
          "--max-image-size needs a size in pixels (1..16384)")
      ->type_name("PIXELS")->group(window);
  app.add_option("--screenshot", o.screenshot, "PNG of the last frame (offscreen when headless)")
      ->type_name("FILE")->group(window);
}

void AddDiagnosticOptions(CLI::App& app, LaunchOptions& o) {
  const char* diagnostics = "Diagnostics";
  app.add_flag("--trace", o.trace, "One line per scene load, event, save, window opened or closed, on stdout")
      ->group(diagnostics);
  app.add_flag("--verbose", o.verbose, "More log lines")->group(diagnostics);
  // The option may stand without a language, so an empty dumpStringsLang does not show whether it
  // was asked for; ParseLaunchOptions counts its uses instead.
  app.add_option("--dump-strings", o.dumpStringsLang, "Print both string tables for a language (default: the game's) and exit")
      ->expected(0, 1)->type_name("[LANG]")->group(diagnostics);
  app.add_option("--record", o.record, "Write the seed, the options that shape the run and every input event to FILE")
      ->type_name("FILE")->group(diagnostics);
  app.add_option("--replay", o.replay, "Play a recorded run back headless through the same input path; reports where it diverges")
      ->type_name("FILE")->group(diagnostics);
}

// LaunchHelp and ParseLaunchOptions both build the app here, so the help lists the options that
// are really parsed. The app keeps references into o, so o must stay in place and outlive the
// parsing.
void BuildLaunchApp(CLI::App& app, LaunchOptions& o) {
  dw::ConfigureCommandLine(app);
  AddRunOptions(app, o);
  AddAutoplayOptions(app, o);
  AddWindowOptions(app, o);
  AddDiagnosticOptions(app, o);
}

}  // namespace

// Nothing is parsed: a fresh LaunchOptions gives the options somewhere to point and supplies the
// default scene shown in the text.
std::string LaunchHelp() {
  LaunchOptions o;
  CLI::App app{"Duskwell, a first-person horror adventure.", "duskwell"};
  BuildLaunchApp(app, o);
  return app.help();
}

// Returns nothing when the command line is refused. A help request returns options with help set,
// so the caller has to look at that before it starts a run.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  CLI::App app{"Duskwell, a first-person horror adventure.", "duskwell"};
  BuildLaunchApp(app, o);
  switch (dw::ParseCommandLine(app, args, error)) {
    // Leaves before the checks below, so help is still given when --record and --replay stand
    // together.
    case dw::CommandLineOutcome::Help: o.help = true; return o;
    case dw::CommandLineOutcome::Error: return std::nullopt;
    case dw::CommandLineOutcome::Run: break;
  }
  o.dumpStrings = app.count("--dump-strings") > 0;
  if (!o.record.empty() && !o.replay.empty()) {
    error = "--record and --replay cannot be used together";
    return std::nullopt;
  }
  // Done after parsing, so --autoplay-die alone ends with both autoplay and autoplayDie true,
  // wherever it stood on the line.
  if (o.autoplayPet || o.autoplayDie) o.autoplay = true;
  return o;
}

}  // namespace duskwell
