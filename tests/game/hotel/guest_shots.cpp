// Pictures of the hotel's guests in a window (run it under xvfb-run on a machine without a display):
//   guest_shots <out folder> [lobby] [talk_right_en] [talk_left_en] [talk_right_ja] [talk_left_ja] [mouth] [hidden] [--headless]
// lobby: the day lobby with its guests as the player comes in; talk_*: the doorman's greeting
// through the dialogue camera, on its right or left line, in English or Japanese; hidden: the
// night guest in its box, the player turned to look at it; mouth: the concierge speaking, seen
// across the reception desk. The autoplay bot walks each time.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/autoplay/autoplay.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/resources/instantiate.h"
#include "engine/ui/text/font.h"
#include "game/characters/BotHide.h"
#include "game/characters/dialogs/Dialogs.h"
#include "game/core/StaticS.h"
#include "game/core/PrefabS.h"
#include "hotel_run.h"
#include "support/shot_tool.h"

namespace {

using duskwell::StaticS;

constexpr float kLobbyAfter = 1.3f;   // in the hotel, before the bot walks off [s]
constexpr float kRightLine = 1.2f;    // the doorman's first line (right) [s after the start]
constexpr float kLeftLine = 4.2f;     // the guest's answer (left) [s after the start]
const dw::Vec3 kLookFrom{1.9f, 1.7f, 1.4f};   // a look at the night guest's corner
constexpr float kMouthAfter = 15.5f;      // the concierge speaks from 14 s [s in the hotel]
const dw::Vec3 kMouthFrom{14.1f, 1.55f, -1.2f};  // across the reception desk from the concierge

bool NightGuestHidden(dw::Scene& scene) {
  dw::SceneObject* guest = scene.Find("NightGuest");
  auto* hide = guest ? guest->GetComponent<duskwell::BotHide>() : nullptr;
  return hide && hide->_HideObject;
}

// A camera of its own (the dialogue camera's template, drawn over the player's view) at `from`,
// looking at `at`: the player's view stays the bot's.
void LookAt(dw::Scene& scene, const dw::Vec3& from, const dw::Vec3& at) {
  const dw::Vec3 d = at - from;
  const dw::Vec3 euler(-glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z))), glm::degrees(std::atan2(d.x, d.z)), 0);
  const dw::Quat turn = dw::QuatFromEulerDegrees(euler);
  dw::Instantiate(duskwell::PrefabS::Load(duskwell::Dialogs::kCameraTemplate), scene, {.position = &from, .rotation = &turn});
}

int Shoot(const std::string& what, const std::filesystem::path& out, bool headless) {
  const std::filesystem::path save = std::filesystem::temp_directory_path() / ("dw-guest-shots-" + what);
  std::filesystem::remove_all(save);
  duskwell::test::ResetForRun(save.string());
  const bool japanese = what.ends_with("_ja");
  if (japanese) {
    StaticS::_Language = "Japanese";
    dw::Font::SetLanguage("ja");
  }
  dw::PlatformOptions platform;
  platform.headless = headless;
  duskwell::test::ShotRun shot =
      duskwell::test::OpenShot(out / ("guests_" + what + ".png"), what == "mouth" ? "Game" : "Lobby", 200, platform);
  if (!shot.hooks) return 1;
  dw::FrameLoop& frameLoop = *shot.loop;
  float gameSince = -1, talkSince = -1;
  int posed = 0;
  bool ok = false;
  auto watch = [&](dw::FrameLoop& l) {
    dw::Scene* scene = l.ActiveScene();
    if (!scene || scene->Name() != "Game") return;
    const float now = dw::Time::time;
    if (gameSince < 0) gameSince = now;
    if (what == "lobby" && now - gameSince > kLobbyAfter) ok = true;
    if (what.starts_with("talk_")) {
      if (talkSince < 0 && duskwell::Dialogs::_isShowDialog) talkSince = now;
      const float wait = what.starts_with("talk_right") ? kRightLine : kLeftLine;
      if (talkSince >= 0 && now - talkSince > wait) ok = true;
    }
    if (what == "mouth" && (posed > 0 || now - gameSince > kMouthAfter)) {
      if (posed++ == 0) LookAt(*scene, kMouthFrom, {15.2f, 1.47f, -1.2f});
      else ok = posed > 3;  // a few frames for the view to settle
    }
    if (what == "hidden" && (posed > 0 || NightGuestHidden(*scene))) {
      if (posed++ == 0) LookAt(*scene, kLookFrom, {0.8f, 0.6f, 4.75f});
      else ok = posed > 3;
    }
    if (ok) l.RequestQuit();
  };
  // The speaker is watched without the bot: its walk would run the staff's dialogues meanwhile.
  std::shared_ptr<duskwell::AutoplayBot> bot;
  if (what == "mouth") frameLoop.SetBeforeFrame(watch);
  else bot = duskwell::InstallAutoplay(frameLoop, {.mode = 1}, watch);
  frameLoop.Run();
  return duskwell::test::FinishShot("guest_shots", what, frameLoop, *shot.hooks, shot.screenshot, save, ok);
}

}  // namespace

int main(int argc, char** argv) {
  int exitCode = 0;
  const auto args = duskwell::test::ParseShotArgs(
      argc, argv, "guest_shots",
      "Pictures to take: lobby, talk_right_en, talk_left_en, talk_right_ja, talk_left_ja, mouth, hidden (default all)",
      {"lobby", "talk_right_en", "talk_left_en", "talk_right_ja", "talk_left_ja", "mouth", "hidden"}, exitCode);
  if (!args) return exitCode;
  int failures = 0;
  for (const std::string& s : args->names) failures += Shoot(s, args->out, args->headless);
  return failures == 0 ? 0 : 1;
}
