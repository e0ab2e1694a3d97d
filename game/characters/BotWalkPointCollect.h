#pragma once
// Collectors fetch items (Objects) of given names, take them and carry them to the object
// named "FinalPoint", raising "FinalPointAction" on each delivery. With nothing to fetch the
// first kind wanders; the second stands until a rescan finds something.
//
// States: -1 waiting for the scan, 0 choose an item, 1 walking to it, 2 delivered or lost it,
// 3 carrying it, 4 nothing to fetch, 5 (wanderer only) walking to a side step.
#include <string>
#include <vector>

#include "game/characters/Bots.h"

namespace duskwell {

class Objects;

class ItemCollector : public Bots {
 public:
  static constexpr float kScanDelay = 1;  // [s]
  static constexpr float kReach = 2;      // item taken, delivery made, side step reached [m]

  std::vector<dw::Handle<Objects>> _searchObjects;
  dw::Handle<dw::SceneObject> _GoToObject;
  dw::Handle<dw::SceneObject> _FinalPoint;
  bool _ObjectInHand = false;

  void Start() override;
  void Update() override;
  dw::Sequence _GetAllObjects();

 protected:
  // How many times an item of this name goes into the list (0: not fetched).
  [[nodiscard]] virtual int Matches(const std::string& name) const = 0;
  [[nodiscard]] virtual bool WandersWhenIdle() const = 0;

 private:
  void ChooseItem();
  void NothingToFetch();
};

class BotWalkPointCollect : public ItemCollector {
 public:
  std::string _searchObjectName;

 protected:
  [[nodiscard]] int Matches(const std::string& name) const override { return name == _searchObjectName ? 1 : 0; }
  [[nodiscard]] bool WandersWhenIdle() const override { return true; }
};

class BotWalkPointCollectV2 : public ItemCollector {
 public:
  std::vector<std::string> _searchObjectsName;

 protected:
  // A name listed twice makes its items twice as likely to be picked.
  [[nodiscard]] int Matches(const std::string& name) const override;
  [[nodiscard]] bool WandersWhenIdle() const override { return false; }
};

}  // namespace duskwell
