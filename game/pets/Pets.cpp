/*
 * Drives a pet: it follows the player, warns of enemies and opens its window. Start fetches the
 * components and the record, then each Update runs Follow, the kind's own KindUpdate and
 * WarnOfEnemies. _State is shared with the abilities: 0 waits, 1 runs to the player, 2 means an
 * ability has the pet. The record stays in StaticS::_Pets, so its values outlast the pet object.
 */
#include "game/pets/Pets.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/time.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene.h"
#include "engine/object/scene_object.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"
#include "game/ads/CanvasReward.h"
#include "game/characters/Bots.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/items/BackPack.h"
#include "game/pets/CanvasPetControll.h"
#include "game/player/FPSController.h"
#include "game/ui/messages/OneShotTimers.h"

namespace duskwell {

namespace {

const dw::Quat kNoRotation(1, 0, 0, 0);

}  // namespace

dw::SceneObject* PlaceFromPool(dw::Scene& scene, const std::string& path, const dw::Vec3& at) {
  dw::TemplatePtr t = PrefabS::Load(path);
  if (!t) return nullptr;
  return dw::Instantiate(t, scene, {.position = &at, .rotation = &kNoRotation});
}

// Records are found by kind and not by pet, so two pets of one kind share experience, age and care
// values. A new record joins the list at once, so the next call returns the same object.
std::shared_ptr<PetClass> Pets::FindOrAddRecord(const std::string& kind) {
  if (!StaticS::_Pets) StaticS::_Pets = std::make_shared<PetList>();
  for (const auto& r : *StaticS::_Pets)
    if (r && r->_Class == kind) return r;
  auto r = std::make_shared<PetClass>();
  r->_Class = kind;
  StaticS::_Pets->push_back(r);
  return r;
}

void Pets::Start() {
  // Has to come before _VoicePet below, because PlayVoice loads from this path.
  _pathSoundPet = VoicePath();
  instance = this;
  _Animator = _Model ? _Model->GetComponent<dw::Animator>() : nullptr;
  navMeshPath.Clear();
  _NavMeshAgent = Object().GetComponent<dw::NavMeshAgent>();
  if (_NavMeshAgent) _NavMeshAgent->speed = _ValueSpeed;
  _VoicePet();
  // Counts as a warning just given, so the first real one comes no sooner than kWarningSpacing
  // seconds after Start.
  _TimeVoicePetEnemy = dw::Time::time;
  _PetClass = FindOrAddRecord(KindName());
}

void Pets::Update() {
  Follow();
  KindUpdate();
  WarnOfEnemies();
}

void Pets::Follow() {
  FPSController* player = StaticS::_FPSController.Get();
  const dw::Vec3 here = GetTransform().Position();
  if (_State == 0) {
    _SetAnimation("Idle_A");
    // Setting out and stopping use separate distances. Keep kFollowBeyond above kStopWithin, or
    // the pet would flip between the two states.
    if (player && glm::distance(here, player->GetTransform().Position()) > kFollowBeyond) _State = 1;
  } else if (_State == 1) {
    _SetAnimation("Run");
    if (player) {
      // With no player the last target stays, and the pet finishes its run there.
      _PointGo = player->GetTransform().Position();
      if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) agent->SetDestination(_PointGo);
    }
    if (glm::distance(here, _PointGo) < kStopWithin) {
      // Teleporting to where it already stands drops the path and makes this spot the destination,
      // so the agent does not run on to the player.
      _TeleporteT(here);
      _State = 0;
    }
  }
}

void Pets::WarnOfEnemies() {
  auto& bots = StaticS::_BotsOnScene;
  if (!bots || bots->empty()) return;
  // One bot is looked at per frame, so 30 bots take 30 frames for a full round. The list may have
  // shrunk since the last frame: index 7 with 5 bots left starts again at 0.
  if (_IndexSearchEnemys >= static_cast<int>(bots->size())) _IndexSearchEnemys = 0;
  Bots* bot = (*bots)[_IndexSearchEnemys].Get();
  if (bot && bot->Object().Tag() == "BotEnemy") {
    FPSController* player = StaticS::_FPSController.Get();
    const bool awake = bot->IsActiveAndEnabled();
    const bool near = player && glm::distance(bot->GetTransform().Position(), player->GetTransform().Position()) <
                                    _distanceToEnemy;
    // The spacing is shared by all enemies: a warning about one also holds back warnings about the
    // others.
    if (awake && near && dw::Time::time - _TimeVoicePetEnemy > kWarningSpacing) {
      _TimeVoicePetEnemy = dw::Time::time;
      StartSequence(_VoiceEnemy());
      if (!_FxSkull) {
        const dw::Vec3 at = GetTransform().Position() + dw::Vec3(0, kSkullLift, 0);
        if (dw::SceneObject* skull = PlaceFromPool(GetScene(), "Engine/FX/FxSkull", at)) {
          // Faces the player, who is the one it warns.
          if (player) {
            const dw::Vec3 to = player->GetTransform().Position() - at;
            // atan2(x, z) gives the heading about the vertical axis, 0 along +z and 90 degrees for
            // a player straight along +x. The height difference is ignored, so the skull stays
            // upright.
            skull->GetTransform().SetRotation(dw::QuatFromEulerDegrees({0, glm::degrees(std::atan2(to.x, to.z)), 0}));
          }
          skull->GetTransform().SetParent(&GetTransform(), true);
          if (auto* timer = skull->GetComponent<DestroyObject>()) timer->_TimeLeft = kSkullLifetime;
          _FxSkull = skull;
        }
      }
    }
    // Stands outside the distance and spacing checks, so the first enemy scanned brings up the
    // hint however far away it is. The flag is set before loading, so a missing template is not
    // tried again.
    if (!_HelpMessageEnemy) {
      _HelpMessageEnemy = true;
      if (auto hint = dw::Resources::Load<dw::Template>("Engine/UI/CanvasInfoHelpPetsEnemy"))
        dw::Instantiate(hint, GetScene());
    }
  }
  if (++_IndexSearchEnemys >= static_cast<int>(bots->size())) _IndexSearchEnemys = 0;
}

void Pets::PlayVoice() { _SoundPet = PlaceFromPool(GetScene(), _pathSoundPet, GetTransform().Position()); }

// Stays silent while the last sound object exists. _VoiceEnemy calls PlayVoice directly, so its
// three cries at 0.5, 1.0 and 1.5 s come even if they overlap.
void Pets::_VoicePet() {
  if (!_SoundPet) PlayVoice();
}

dw::Sequence Pets::_VoiceEnemy() {
  for (int i = 0; i < 3; ++i) {
    co_await dw::Wait(0.5f);
    PlayVoice();
  }
}

void Pets::_Action() {
  if (BackPack::instance || CanvasReward::instance || CanvasPetControll::instance) return;
  dw::TemplatePtr t = PrefabS::Load(CanvasPetControll::kTemplate);
  if (!t) return;
  dw::SceneObject* window = dw::Instantiate(t, GetScene());
  if (auto* c = window ? window->GetComponent<CanvasPetControll>() : nullptr) c->Open(*this);
  _VoicePet();
}

// A partial path counts as unreachable. Each call overwrites navMeshPath.
bool Pets::_CheckPath(const dw::Vec3& position) {
  dw::NavMeshAgent* agent = _NavMeshAgent.Get();
  if (!agent) return false;
  agent->CalculatePath(position, navMeshPath);
  return navMeshPath.status == dw::NavMeshPathStatus::Complete;
}

// The old path is dropped before the warp so that the agent does not resume it from the new place.
// The transform is also set directly, which moves a pet that has no agent.
void Pets::_TeleporteT(const dw::Vec3& position) {
  if (dw::NavMeshAgent* agent = _NavMeshAgent.Get()) {
    agent->SetStopped(true);
    agent->ResetPath();
    agent->Warp(position);
    agent->SetStopped(false);
    agent->SetDestination(position);
  }
  GetTransform().SetPosition(position);
}

// State names double as the animator's bool parameters, and AnimT2 remembers the one switched on,
// so the old is cleared before the new is set. Follow can call this each frame, since a repeated
// state returns at once.
void Pets::_SetAnimation(const std::string& state) {
  if (state == AnimT2) return;
  dw::Animator* animator = _Animator.Get();
  if (!animator) return;
  if (!AnimT2.empty()) animator->SetBool(AnimT2, false);
  AnimT2 = state;
  animator->SetBool(state, true);
}

void Pets::_Destroy() {
  _manualDestroy = true;
  Object().SetActive(false);
  GetScene().Destroy(&Object());
  // Cleared here without waiting for OnDestroy, so a dismissed pet stops being the registered one
  // at once.
  if (instance.Get() == this) instance.Reset();
}

void Pets::OnDestroy() {
  // A pet dismissed by _Destroy may go after its successor registered: leave that registration.
  if (!_manualDestroy && instance.Get() == this) instance.Reset();
}

}  // namespace duskwell
