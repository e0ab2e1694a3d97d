#include "game/characters/BotAnyWalk.h"

#include <limits>

#include <fmt/format.h>

#include "game/characters/GuestRandom.h"
#include "engine/core/time.h"
#include "engine/core/trace.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/object/scene_object.h"
#include "game/characters/SideStep.h"
#include "game/core/StaticS.h"

namespace duskwell {
namespace {

void SetDestination(Bots& bot, const dw::Vec3& p) {
  if (dw::NavMeshAgent* agent = bot._NavMeshAgent.Get()) agent->SetDestination(p);
}

}  // namespace

void BotAnyWalk::Update() {
  const dw::Vec3 here = GetTransform().Position();
  if (StaticS::_GamePause) {
    SetDestination(*this, here);
    SetAnimate("idle");
    _State = 0;
    return;
  }
  if (_State == 0) {
    _PointGo = RandomSideStep(GetTransform());
    if (SideStepReachable(*this, _PointGo)) {
      SetDestination(*this, _PointGo);
      _State = 1;
      _TimeWait = GuestRandom::Range(kWaitMin, kWaitMax);
      _animation = GuestRandom::Range(0, 2) == 0 ? "idle" : "waving";
      _timeZastryal = 0;
      _closest = std::numeric_limits<float>::max();
    } else {
      SetAnimate("idle");
    }
    return;
  }
  if (_State != 1) return;
  if (glm::distance(here, _PointGo) <= kArrived) {
    SetDestination(*this, here);
    if (AnimT2 == "walk" && dw::Trace::Enabled()) dw::Trace::Line("guest", Object().Name() + " reached its point");
    SetAnimate(_animation);
    _TimeWait -= dw::Time::deltaTime;
    if (_TimeWait <= 0) _State = 0;
    return;
  }
  SetAnimate("walk");
  // A walker pressed against a wall jitters in the crowd rather than standing exactly still,
  // so a frame counts as stuck when it brings the walker no nearer (along its path) than it
  // has already been.
  // Not reset between stuck spells: the whole walk gets 0.5 s.
  // Waiting for its path is not being stuck; and the way along the path, once it comes, is not
  // compared with the straight distance measured before it (that reads as no progress).
  const dw::NavMeshAgent* agent = _NavMeshAgent.Get();
  if (agent && agent->pathPending()) {
    _oldPosition = here;
    return;
  }
  const bool onPath = agent && agent->hasPath();
  if (onPath != _measuredOnPath) _closest = std::numeric_limits<float>::max();
  _measuredOnPath = onPath;
  const float left = onPath ? agent->remainingDistance() : glm::distance(here, _PointGo);
  if (left < _closest - kProgress) {
    _closest = left;
  } else {
    _timeZastryal += dw::Time::deltaTime;
    if (_timeZastryal > kStuckLimit) {
      _State = 0;
      if (dw::Trace::Enabled())
        dw::Trace::Line("guest", fmt::format("{} gave up its point ({:.1f}, {:.1f}) at ({:.1f}, {:.1f})", Object().Name(),
                                             _PointGo.x, _PointGo.z, here.x, here.z));
    }
  }
  _oldPosition = here;
}

void BotGoTo::Start() {
  Bots::Start();
  HeadForPoint();
}

void BotGoTo::Update() {
  if (_State == 0 && !_ControllBot) HeadForPoint();
}

void BotGoTo::HeadForPoint() {
  if (dw::SceneObject* point = PointGo.Get()) SetDestination(*this, point->GetTransform().Position());
  SetAnimate(_Animation);
  _State = 1;
}

}  // namespace duskwell
