#pragma once
// Base of every character that walks the navmesh: its agent, animator flags, a reusable path
// for reachability tests, teleport, hit points and its entry in StaticS::_BotsOnScene.
#include <string>

#include "engine/core/math.h"
#include "engine/navigation/navmesh.h"
#include "engine/object/component.h"
#include "engine/object/handle.h"
#include "game/characters/IDamageable.h"

namespace dw {
class Animator;
class NavMeshAgent;
class SceneObject;
}  // namespace dw

namespace duskwell {

class Bots : public dw::Component, public IDamageable {
 public:
  // The eight bool parameters every character animator carries; exactly one is raised at a time.
  static constexpr const char* kAnimationFlags[] = {"walk",       "idle",       "attack", "waving",
                                                    "walkWeapon", "idleWeapon", "death",  "jump"};

  dw::Handle<dw::NavMeshAgent> _NavMeshAgent;  // on this object, found at set-up
  dw::Handle<dw::SceneObject> _Model;          // child with the animator (set in the template)
  int _State = 0;                              // meaning belongs to the subclass
  std::string AnimT2;                          // last flag raised by SetAnimate
  dw::Vec3 _PointGo{0, 0, 0};
  dw::NavMeshPath navMeshPath;                 // reused by every _CheckPath
  bool _ControllBot = false;                   // another component drives this character
  dw::Handle<dw::Animator> _Animator;          // on _Model, found at set-up
  int _valueLifes = 0;                         // hit points; below 1 means dead to subclasses
  float _ValueSpeed = 3.5f;                    // agent speed [m/s]

  // Set-up; subclasses that extend it call Bots::Start() first.
  void Start() override;
  void OnDestroy() override;

  // Raises the named flag and lowers the other seven; the same name again does nothing.
  virtual void SetAnimate(const std::string& AnimT);
  // True only for a complete navmesh path from here to the point (the agent does not move).
  virtual bool _CheckPath(const dw::Vec3& point);
  // Puts the character at the point, standing, with no path left.
  virtual void _TeleporteT(const dw::Vec3& point);

  // Lowers hit points by the amount truncated toward zero (2.9 takes 2, 0.5 takes nothing).
  void Damage(float damage) override;
};

}  // namespace duskwell
