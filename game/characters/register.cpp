/*
 * Fills the component registry with the character types, tying a name to each type and, where
 * given, to its base, data fields and callable operations. RegisterCharacterComponents is the
 * entry point: it registers the shared base Bots first, then calls the guest and enemy helpers.
 * Bases are referred to by name, so an Inherit string has to match the name used in the base's own
 * Register call. The guest helper also installs the callback through which the camera code learns
 * that a dialogue is running.
 */
#include "game/characters/register.h"

#include "engine/audio/audio_source.h"
#include "engine/object/scene_object.h"
#include "engine/reflect/registry.h"
#include "game/characters/BlueMonster.h"
#include "game/characters/BotAnyWalk.h"
#include "game/characters/BotAwayFromEnemy.h"
#include "game/characters/BotHide.h"
#include "game/characters/BotWalkPointCollect.h"
#include "game/characters/TalkingCharacters.h"
#include "game/characters/dialogs/Dialogs.h"
#include "game/player/MainCameraCollider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/characters/BotSounds.h"
#include "game/characters/Bots.h"
#include "game/characters/ClassPoints.h"
#include "game/characters/RandomAnimation.h"
#include "game/characters/SetAnimationProperties.h"

namespace duskwell {

namespace {

// Besides registering types, this sets MainCameraCollider::_DialogShowing. The callback captures
// nothing and reads the static flag at each call, so it depends on no particular dialogue object.
void RegisterGuestComponents() {
  auto& r = dw::ComponentRegistry::Get();
  r.Register<BotAnyWalk>("BotAnyWalk").Inherit("Bots");
  // The strings are separate from the C++ names: renaming a member leaves its registered name as
  // it was, and the two have to be kept in step by hand.
  r.Register<BotGoTo>("BotGoTo").Inherit("Bots").Field("PointGo", &BotGoTo::PointGo).Field("_Animation", &BotGoTo::_Animation);
  r.Register<BotWalkPointCollect>("BotWalkPointCollect")
      .Inherit("Bots")
      .Field("_searchObjectName", &BotWalkPointCollect::_searchObjectName);
  r.Register<BotWalkPointCollectV2>("BotWalkPointCollectV2")
      .Inherit("Bots")
      .Field("_searchObjectsName", &BotWalkPointCollectV2::_searchObjectsName);
  r.Register<BotAwayFromEnemy>("BotAwayFromEnemy")
      .Inherit("Bots")
      .Field("runPointsList", &BotAwayFromEnemy::runPointsList)
      .Field("savePointsList", &BotAwayFromEnemy::savePointsList)
      .Field("minRunDistance", &BotAwayFromEnemy::minRunDistance);
  // No base is named here, unlike the bots above. _hideBox is listed as an operation, so it can be
  // reached by name as well as from C++.
  r.Register<BotHide>("BotHide")
      .Field("_Enemys", &BotHide::_Enemys)
      .Field("_ObjectToHide", &BotHide::_ObjectToHide)
      .Operation("_hideBox", &BotHide::_hideBox);
  // _CameraDialog, _StateDialog and pending_ are left out because the dialogue fills them while it
  // runs; the two positions are what has to be set beforehand.
  r.Register<Dialogs>("Dialogs")
      .Field("_CameraPosition", &Dialogs::_CameraPosition)
      .Field("_PlayerPosition", &Dialogs::_PlayerPosition);
  r.Register<AnyDialog>("AnyDialog")
      .Inherit("Dialogs")
      .Field("_TimeReplica", &AnyDialog::_TimeReplica)
      .Field("translateDialogs", &AnyDialog::translateDialogs);
  // These two add no fields, since their lines and times are fixed in code; AnyDialog above takes
  // both from data.
  r.Register<Noobasik>("Noobasik").Inherit("Dialogs");
  r.Register<TraderJames>("TraderJames").Inherit("Dialogs");
  // Despite its name this entry has no link to Dialogs, so _CameraPosition and _PlayerPosition are
  // not registered for it.
  r.Register<BotAnyDialog>("BotAnyDialog").Field("_IDtranslate", &BotAnyDialog::_IDtranslate);
  r.Register<OskoSay>("OskoSay")
      .Inherit("Bots")
      .Field("_SkinnedMeshRenderer", &OskoSay::_SkinnedMeshRenderer)
      .Field("_idTranslate", &OskoSay::_idTranslate)
      .Field("_Material", &OskoSay::_Material)
      .Field("_animation", &OskoSay::_animation)
      .Field("_timerStart", &OskoSay::_timerStart);
  r.Register<Selka>("Selka");
  r.Register<Tavo>("Tavo").Inherit("Bots");
  // The camera mode stays put while a staged dialogue runs.
  MainCameraCollider::_DialogShowing = [] { return Dialogs::_isShowDialog; };
}

}  // namespace

// Bots goes in ahead of the types that name it as their base, here and in the two helpers. A new
// type derived from Bots belongs after this entry.
void RegisterCharacterComponents() {
  auto& r = dw::ComponentRegistry::Get();
  r.Register<Bots>("Bots")
      .Field("_Model", &Bots::_Model)
      .Field("_valueLifes", &Bots::_valueLifes)
      .Field("_ValueSpeed", &Bots::_ValueSpeed);
  r.Register<BlueMonster>("BlueMonster")
      .Inherit("Bots")
      .Field("_pointsGo", &BlueMonster::_pointsGo)
      .Field("_distanceSee", &BlueMonster::_distanceSee)
      .Field("_DeadCameraPos", &BlueMonster::_DeadCameraPos)
      .Field("_TimePointWait", &BlueMonster::_TimePointWait)
      .Field("_EnemySeePlayerSetup", &BlueMonster::_EnemySeePlayerSetup);
  r.Register<RandomAnimation>("RandomAnimation").Field("_nameAnimation", &RandomAnimation::_nameAnimation);
  r.Register<SetAnimationProperties>("SetAnimationProperties")
      .Field("animationName", &SetAnimationProperties::animationName)
      .Field("animationSpeed", &SetAnimationProperties::animationSpeed);
  // The two sources are data, while _Step and _Kick are operations, callable by their registered
  // names.
  r.Register<BotSounds>("BotSounds")
      .Field("_StepSource", &BotSounds::_StepSource)
      .Field("_KickSource", &BotSounds::_KickSource)
      .Operation("_Step", &BotSounds::_Step)
      .Operation("_Kick", &BotSounds::_Kick);
  RegisterGuestComponents();
  // The marker types carry no fields. Registering them gives them a name; ChooChooCharlie, for
  // one, finds ClassPoints0 objects by type and uses their positions.
  r.Register<ClassPoints0>("ClassPoints0");
  r.Register<ClassPoints1>("ClassPoints1");
  r.Register<ClassPoints2>("ClassPoints2");
  r.Register<PointCoins>("PointCoins");
  RegisterEnemyComponents();
}

}  // namespace duskwell
