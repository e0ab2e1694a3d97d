// Pictures of the controls window in a window (run it under xvfb-run -a):
//   bindings_shots <out folder> [English] [Japanese-waiting] [Arabic-settings] ... [--headless]
// A name is a language, with "-waiting" for the moment a binding waits for a key, or
// "-settings" for the settings window with its Controls button.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/runtime/frame_loop.h"
#include "game/core/StaticS.h"
#include "game/core/save/SPlayerPrefs.h"
#include "game/ui/frontend/Policy.h"
#include "game/ui/windows/CanvasBindings.h"
#include "game/ui/windows/CanvasSetup.h"
#include "hotel_run.h"
#include "support/shot_tool.h"

namespace {

using namespace duskwell;

// Runs the game once for each requested name and aims one PNG at the resulting window. Shoot
// resets the process, sets the language and starts the Main scene; a callback before each frame
// then clicks its way to the wanted window and quits the loop shortly after that window is found.
// main sets headless before the first Shoot, which passes it to the platform, and adds up the
// failure codes.
bool headless = false;

int Shoot(const std::string& what, const std::filesystem::path& out) {
  const bool waiting = what.ends_with("-waiting"), settings = what.ends_with("-settings");
  // With no dash, find gives npos and substr keeps the whole name; "Japanese-waiting" gives
  // "Japanese".
  const std::string language = what.substr(0, what.find('-'));
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-bindingshots-" + what);
  std::filesystem::remove_all(save);
  test::ResetForRun(save.string());
  SPlayerPrefs::SetInt(Policy::kSaveKey, 0);
  StaticS::_Language = language;
  dw::PlatformOptions platform;
  platform.headless = headless;
  test::ShotRun shot = test::OpenShot(out / ("bindings_" + what + ".png"), "Main", 30, platform);
  if (!shot.hooks) return 1;
  float since = -1;
  shot.loop->SetBeforeFrame([&](dw::FrameLoop& l) {
    dw::Scene* scene = l.ActiveScene();
    if (!scene || dw::Time::time < 1.0f) return;
    dw::Component* window = scene->FindObjectOfType<CanvasBindings>();
    if (settings) window = scene->FindObjectOfType<CanvasSetup>();
    // One click per frame: the first pass opens the settings, the next finds CanvasSetup and goes
    // on to the controls. With "-settings" the search above already accepts CanvasSetup, so
    // _Controls is not reached.
    if (!window) {
      if (auto* setup = scene->FindObjectOfType<CanvasSetup>()) {
        setup->_Controls();
      } else {
        scene->CreateObject("SetupIco")->AddComponent<SetupIco>()->_CLick();
      }
      return;
    }
    // A negative since means the window has not been found yet. It is set once, at 1 s or later,
    // so FinishShot can use since >= 0 to tell whether the window appeared.
    if (since < 0) {
      since = dw::Time::time;
      if (waiting)
        for (BindingRow* row : scene->FindObjectsOfType<BindingRow>())
          if (row->_Action == "jump") row->_WaitKey();
    }
    if (dw::Time::time - since >= 0.3f) l.RequestQuit();
  });
  shot.loop->Run();
  return test::FinishShot("bindings_shots", what, *shot.loop, *shot.hooks, shot.screenshot, save, since >= 0);
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto args = test::ParseShotArgs(argc, argv, "bindings_shots", "Languages to show, \"-waiting\" added for a waiting binding",
                                        {"English", "Japanese", "Arabic", "Japanese-waiting", "Arabic-waiting", "Japanese-settings"}, exitCode);
  if (!args) return exitCode;
  headless = args->headless;
  int failures = 0;
  for (const std::string& s : args->names) failures += Shoot(s, args->out);
  return failures == 0 ? 0 : 1;
}
