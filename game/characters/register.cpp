#include "game/characters/register.h"

#include "engine/audio/audio_source.h"
#include "engine/object/scene_object.h"
#include "engine/reflect/registry.h"
#include "game/characters/BlueMonster.h"
#include "game/characters/BotSounds.h"
#include "game/characters/Bots.h"
#include "game/characters/ClassPoints.h"
#include "game/characters/RandomAnimation.h"
#include "game/characters/SetAnimationProperties.h"

namespace duskwell {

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
  r.Register<BotSounds>("BotSounds")
      .Field("_StepSource", &BotSounds::_StepSource)
      .Field("_KickSource", &BotSounds::_KickSource)
      .Operation("_Step", &BotSounds::_Step)
      .Operation("_Kick", &BotSounds::_Kick);
  r.Register<ClassPoints0>("ClassPoints0");
  r.Register<ClassPoints1>("ClassPoints1");
  r.Register<ClassPoints2>("ClassPoints2");
  r.Register<PointCoins>("PointCoins");
  RegisterEnemyComponents();
}

}  // namespace duskwell
