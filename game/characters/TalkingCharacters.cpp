/*
 * Drives ambient speech by timers and by the player's distance. BotAnyDialog loops between waiting
 * and showing a bubble. An OskoSay waits its delay, raises the end event to silence the current
 * speaker, then queues its lines and swaps mouth materials from Update. The event reaches the
 * sender as well, and _StartSay tells a speaker that has begun from one still waiting. Selka and
 * Tavo share PlayVoiceNearPlayer, each keeping its own played flag.
 */
#include "game/characters/TalkingCharacters.h"

#include "game/characters/GuestRandom.h"
#include "engine/core/trace.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/instantiate.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/Translate.h"
#include "game/player/FPSController.h"
#include "game/ui/messages/Message3D.h"

namespace duskwell {
namespace {

constexpr float kVoiceDistance = 3;  // [m]
constexpr int kMouthSlots = 3;

float DrawInterval() {
  // Range leaves out its top, so the 1 is added to make 69 s possible.
  return static_cast<float>(GuestRandom::Range(BotAnyDialog::kIntervalMin, BotAnyDialog::kIntervalMax + 1));
}

}  // namespace

void BotAnyDialog::Start() {
  _timer = DrawInterval();
  StartSequence(_ShowDialog());
}

dw::Sequence BotAnyDialog::_ShowDialog() {
  // The loop has no exit of its own; a bubble that cannot be created just means another wait.
  for (;;) {
    co_await dw::Wait(_timer);
    if (dw::SceneObject* bubble = dw::Instantiate(PrefabS::Load(kBubbleTemplate), &GetTransform())) {
      if (auto* v2 = bubble->GetComponent<Message3DV2>()) v2->_text = Translate::Text(_IDtranslate);
      bubble->GetTransform().SetLocalPosition({0, 2, 0});
      if (dw::Trace::Enabled()) dw::Trace::Line("say", Object().Name() + " " + std::to_string(_IDtranslate));
    }
    _timer = DrawInterval();
  }
}

void OskoSay::Start() {
  Bots::Start();
  StartSequence(_Start(_timerStart));
  // Must be paired with the StopListening in OnDestroy, because the callback holds a raw pointer
  // to this object.
  EventManager::StartListening(kEndEvent, this, "EndOskoSay", [this](const EventData& d) { EndOskoSay(d); });
}

void OskoSay::OnDestroy() {
  EventManager::StopListening(kEndEvent, this, "EndOskoSay");
  Bots::OnDestroy();
}

dw::Sequence OskoSay::_Start(float delay) {
  co_await dw::Wait(delay);
  // Raised while _StartSay is still false, so this speaker's own handler returns early and does
  // not destroy it.
  EventManager::TriggerEvent(kEndEvent);
  co_await dw::Wait(kHandOver);
  _StartSay = true;
  // All lines are started together with delays of 0, 4, 8 s and so on; each is shown for 4 s, so
  // one follows another without a gap.
  for (size_t i = 0; i < _idTranslate.size(); ++i)
    StartSequence(_ShowMessage(_idTranslate[i], kLineSpacing * static_cast<float>(i)));
  SetAnimate(_animation);
  SayRandom();
}

dw::Sequence OskoSay::_ShowMessage(int id, float delay) {
  co_await dw::Wait(delay);
  dw::SceneObject* face = nullptr;
  if (dw::Camera* main = dw::Camera::Main()) face = &main->Object();
  // Only the latest line is kept, which is the one EndOskoSay has to take down.
  _Message = StaticS::_Message3D(face, &GetTransform(), {0, 3.5f, 0}, Translate::Text(id), kLineShown);
  if (dw::Trace::Enabled()) dw::Trace::Line("say", Object().Name() + " " + std::to_string(id));
}

void OskoSay::Update() {
  if (dw::Time::time < _timerStart || dw::Time::time < _ScriptStart + kHandOver) return;
  _TimeSay -= dw::Time::deltaTime;
  if (_TimeSay >= 0) return;
  // A new material every 0.2 to 0.4 s makes the mouth move.
  _TimeSay = GuestRandom::Range(kMouthMin, kMouthMax);
  SayRandom();
}

void OskoSay::SayRandom() {
  // With no materials Range(0, 0) would return 0, an index outside the empty list.
  if (_Material.empty()) return;
  _SayVoid(_Material[static_cast<size_t>(GuestRandom::Range(0, static_cast<int>(_Material.size())))]);
}

void OskoSay::EndOskoSay(const EventData&) {
  if (dw::SceneObject* message = _Message.Get()) {
    message->SetActive(false);
    GetScene().Destroy(message);
  }
  // Silenced by the next speaker: its lines and its mouth end, the character stays.
  if (!_StartSay) return;
  // Lines still waiting for their delay are dropped here, so none appears after the next speaker
  // begins.
  StopAllSequences();
  GetScene().Destroy(this);
}

void OskoSay::_SayVoid(const std::shared_ptr<const dw::Material>& material) {
  // The same material goes into all three slots at once.
  if (dw::SkinnedMeshRenderer* r = _SkinnedMeshRenderer.Get()) r->SetMaterials(std::vector(kMouthSlots, material));
}

bool PlayVoiceNearPlayer(dw::Component& speaker, int& state, const char* sound) {
  FPSController* player = StaticS::_FPSController.Get();
  if (!player || state == 1) return false;
  const dw::Vec3 at = speaker.GetTransform().Position();
  if (glm::distance(player->GetTransform().Position(), at) >= kVoiceDistance) return false;
  // Set once and not cleared here, so walking away and coming back does not repeat the line.
  state = 1;
  // At the speaker, so the line is heard where it is said.
  PrefabS::LoadAsync(sound, at);
  return true;
}

void Selka::Update() { PlayVoiceNearPlayer(*this, _StateSound, "Sounds/z_SelkaTavo/Selka"); }

void Tavo::Update() {
  // Without a player there is neither waving nor voice.
  if (!StaticS::_FPSController) return;
  SetAnimate("waving");
  PlayVoiceNearPlayer(*this, _StateSound, "Sounds/z_SelkaTavo/Tavo");
}

}  // namespace duskwell
