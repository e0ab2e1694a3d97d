/*
 * Registers the core components with the engine's registry by name, then has localisation add its
 * own and defines the game's actions, all in one call.
 */
#include "game/core/register.h"

#include "engine/reflect/registry.h"
#include "game/core/EventManager.h"
#include "game/core/GameActions.h"
#include "game/core/PrefabS.h"
#include "game/core/StaticS.h"
#include "game/core/localisation/register.h"

namespace duskwell {

void RegisterCoreComponents() {
  auto& registry = dw::ComponentRegistry::Get();
  registry.Register<StaticS>("StaticS");
  registry.Register<EventManager>("EventManager");
  registry.Register<PrefabS>("PrefabS");
  RegisterLocalisationComponents();
  actions::DefineGameActions();
}

}  // namespace duskwell
