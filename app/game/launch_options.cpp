#include "app/game/launch_options.h"

#include <charconv>
#include <cmath>
#include <filesystem>

namespace duskwell {
namespace {

template <class T>
bool ParseNumber(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool ParseDouble(const std::string& s, double& out) {
  try {
    size_t used = 0;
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
    if ((i < 3) != (comma != std::string::npos)) return false;
    const std::string part = s.substr(start, i < 3 ? comma - start : std::string::npos);
    if (!ParseNumber(part, out[i]) || out[i] < 0 || out[i] > 4096) return false;
    start = comma + 1;
  }
  return true;
}

}  // namespace

std::string LaunchUsage() {
  return "usage: duskwell [--headless] [--scene NAME] [--frames N] [--seconds S] [--save-dir DIR]\n"
         "                [--content DIR] [--lang NAME] [--device mobile|desktop] [--seed N] [--trace]\n"
         "                [--autoplay] [--autoplay-mode 0|1|2] [--autoplay-die] [--autoplay-pet] [--screenshot FILE]\n"
         "                [--dump-strings [LANG]] [--width W] [--height H] [--fullscreen] [--no-vsync]\n"
         "                [--gles] [--safe-area L,T,R,B] [--dpi N]\n"
         "                [--verbose] [--ads fill|nofill|failshow|closeearly] [--no-ads]\n"
         "                [--max-image-size PIXELS]\n";
}

std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args, std::string& error) {
  LaunchOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return std::nullopt;
    } else if (a == "--frames") {
      if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) {
        error = "--frames needs a whole number >= 0";
        return std::nullopt;
      }
    } else if (a == "--seconds") {
      if (!value(v) || !ParseDouble(v, o.seconds) || o.seconds < 0) {
        error = "--seconds needs a number >= 0";
        return std::nullopt;
      }
    } else if (a == "--save-dir") {
      if (!value(o.saveDir)) return std::nullopt;
      // An empty value would quietly fall back to the player's own folder; a file would fail every save.
      if (o.saveDir.empty()) {
        error = "--save-dir needs a folder";
        return std::nullopt;
      }
      std::error_code ec;
      if (std::filesystem::exists(o.saveDir, ec) && !std::filesystem::is_directory(o.saveDir, ec)) {
        error = "--save-dir " + o.saveDir + ": not a folder";
        return std::nullopt;
      }
    } else if (a == "--content") {
      if (!value(o.contentDir)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
    } else if (a == "--device") {
      if (!value(v)) return std::nullopt;
      if (v != "mobile" && v != "desktop") {
        error = "--device must be mobile or desktop";
        return std::nullopt;
      }
      o.device = v;
    } else if (a == "--seed") {
      if (!value(v) || !ParseNumber(v, o.seed)) {
        error = "--seed needs a whole number";
        return std::nullopt;
      }
    } else if (a == "--trace") {
      o.trace = true;
    } else if (a == "--autoplay") {
      o.autoplay = true;
    } else if (a == "--autoplay-mode") {
      if (!value(v) || !ParseNumber(v, o.autoplayMode) || o.autoplayMode < 0 || o.autoplayMode > 2) {
        error = "--autoplay-mode must be 0, 1 or 2";
        return std::nullopt;
      }
    } else if (a == "--autoplay-pet") {
      o.autoplay = true;
      o.autoplayPet = true;
    } else if (a == "--autoplay-die") {
      o.autoplay = true;
      o.autoplayDie = true;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return std::nullopt;
    } else if (a == "--dump-strings") {
      o.dumpStrings = true;
      if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.dumpStringsLang = args[++i];
    } else if (a == "--width" || a == "--height") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 64 || n > 8192) {
        error = a + " needs a size in pixels (64..8192)";
        return std::nullopt;
      }
      (a == "--width" ? o.width : o.height) = n;
    } else if (a == "--max-image-size") {
      if (!value(v) || !ParseNumber(v, o.maxImageSide) || o.maxImageSide < 1 || o.maxImageSide > 16384) {
        error = "--max-image-size needs a size in pixels (1..16384)";
        return std::nullopt;
      }
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--gles") {
      o.gles = true;
    } else if (a == "--safe-area") {
      if (!value(v) || !ParseInsets(v, o.safeArea)) {
        error = "--safe-area needs four insets in pixels, left,top,right,bottom (0..4096)";
        return std::nullopt;
      }
      o.safeAreaGiven = true;
    } else if (a == "--dpi") {
      if (!value(v) || !ParseNumber(v, o.dpi) || o.dpi < 50 || o.dpi > 2000) {
        error = "--dpi needs the screen's dots per inch (50..2000)";
        return std::nullopt;
      }
    } else if (a == "--no-vsync") {
      o.vsync = false;
    } else if (a == "--ads") {
      if (!value(o.ads) || (o.ads != "fill" && o.ads != "nofill" && o.ads != "failshow" && o.ads != "closeearly")) {
        error = "--ads must be fill, nofill, failshow or closeearly";
        return std::nullopt;
      }
    } else if (a == "--no-ads") {
      o.noAds = true;
    } else if (a == "--verbose") {
      o.verbose = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace duskwell
