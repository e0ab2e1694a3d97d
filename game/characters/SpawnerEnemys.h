#pragma once
// Puts enemies into the level one at a time while the player stands in a ring around it:
// never a second while the last one is alive, at least _IntervalSpawn apart, _MaxCountSpawn in
// all, each drawn at random from _EnemyPrefab.
#include <string>
#include <vector>

#include "engine/object/component.h"
#include "engine/object/handle.h"

namespace dw {
class SceneObject;
}

namespace duskwell {

class SpawnerEnemys : public dw::Component {
 public:
  static constexpr float kActivateDelay = 1;  // [s] after start-up

  bool _Activate = false;
  float _IntervalSpawn = 2;                // least time between spawns [s]
  int _MaxCountSpawn = 0;                  // enemies this spawner may ever create
  int _CountSpawn = 0;
  std::vector<std::string> _EnemyPrefab;   // templates to draw from
  float _RadiusMin = 3;                    // ring around the spawner [m]
  float _RadiusMax = 20;
  dw::Handle<dw::SceneObject> _Enemy;      // the last one, while it exists
  float _TimeLastSpawn = 0;                // game time [s]

  void Start() override;
  void Update() override;

  dw::Sequence _ActivateIE();
  void _Spawn();
};

}  // namespace duskwell
