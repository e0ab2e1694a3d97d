#pragma once
// An alarm volume: the player walking in summons enemies (every "BotEnemy" with _CallAllEnemy,
// and the listed _Bots). Enemies already dying are left alone.
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace duskwell {

class Bots;

class CallEnemyZone : public dw::Component {
 public:
  static constexpr int kCallSignal = 666;

  bool _CallAllEnemy = false;
  std::vector<dw::Handle<Bots>> _Bots;

  void OnTriggerEnter(dw::Collider& other) override;
  void _CallAllEnemyVoid();
  // The listed _Bots alone; an entry point for scene events.
  void _CallEnemysSetup2();
};

}  // namespace duskwell
