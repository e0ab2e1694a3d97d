/*
 * Keeps the on-screen counters equal to the global values in StaticS. OnCreate of each counter
 * goes through Follow, which subscribes its refresh method to an event and runs it once, so the
 * text is right before any event arrives. The event only says that something changed; the refresh
 * reads the value itself. Money also remembers the last balance it saw and starts a coin flight
 * when the new one is higher.
 */
#include "game/ui/hud/HudCounters.h"

#include <cmath>
#include <string>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/object/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/EventManager.h"
#include "game/core/StaticS.h"

namespace duskwell {
namespace {

void Show(const dw::Handle<dw::Text>& text, int value) {
  if (dw::Text* t = text.Get()) t->SetText(std::to_string(value));
}

// Subscribes `refresh` to `event` and refreshes once.
template <class C>
void Follow(C* counter, const char* event, const char* key, void (C::*refresh)()) {
  // The handler holds a bare pointer to the counter, which is also passed as the listener.
  EventManager::StartListening(event, counter, key, [counter, refresh](const EventData&) { (counter->*refresh)(); });
  (counter->*refresh)();
}

// A coin picture sits in the counter's own frame, so the counter is at its origin.
dw::Vec2 LocalPosition(dw::SceneObject& coin) {
  if (auto* rect = coin.GetComponent<dw::RectTransform>()) return rect->anchoredPosition;
  const dw::Vec3 p = coin.GetTransform().LocalPosition();
  return {p.x, p.y};
}

void SetLocalPosition(dw::SceneObject& coin, dw::Vec2 p) {
  // With a rect transform both positions are written, because LocalPosition reads the anchored one
  // back.
  if (auto* rect = coin.GetComponent<dw::RectTransform>()) rect->anchoredPosition = p;
  coin.GetTransform().SetLocalPosition({p.x, p.y, 0});
}

}  // namespace

void Money::OnCreate() {
  Follow(this, "changeMoney", "changeMoney", &Money::changeMoney);
  // A positive balance started a flight above; hiding the coins now lets it end unseen.
  for (auto& coin : _coins)
    if (dw::SceneObject* c = coin.Get()) c->SetActive(false);
}

void Money::changeMoney() {
  Show(_text, StaticS::_Money);
  // From an old count of 100, a balance of 150 starts a flight, while 80 only lowers the old
  // count, so a later 90 flies again. A gain during a flight changes the text without starting a
  // second one.
  if (!isMovingCoins && _oldCountMoney < StaticS::_Money) StartSequence(MoveCoinsToCurrentPosition());
  _oldCountMoney = StaticS::_Money;
}

dw::Sequence Money::MoveCoinsToCurrentPosition() {
  moveSpeed = kStartSpeed;
  for (auto& coin : _coins) {
    dw::SceneObject* c = coin.Get();
    if (!c) continue;
    c->SetActive(true);
    const float x = static_cast<float>(dw::Random::Range(-500, -49));
    const float y = static_cast<float>(dw::Random::Range(-500, -49));
    SetLocalPosition(*c, {x, y});
  }
  // Set before the first wait, so another changeMoney in the same frame already sees the flight.
  isMovingCoins = true;
  const dw::Vec2 target{0, 0};
  for (;;) {
    bool anyActive = false;
    for (auto& coin : _coins)
      if (dw::SceneObject* c = coin.Get(); c && c->ActiveSelf()) anyActive = true;
    // Hidden coins count as arrived, so hiding them all from outside, or having none, ends the
    // flight and clears the flag.
    if (!anyActive) break;
    // At 60 frames a second this adds about 83 units per second each frame: 300 becomes 383.
    moveSpeed += dw::Time::deltaTime * kAcceleration;
    for (auto& coin : _coins) {
      dw::SceneObject* c = coin.Get();
      if (!c || !c->ActiveSelf()) continue;
      const dw::Vec2 p = LocalPosition(*c);
      const dw::Vec2 toTarget = target - p;
      const float distance = std::sqrt(toTarget.x * toTarget.x + toTarget.y * toTarget.y);
      if (distance <= kArriveDistance) {
        c->SetActive(false);
        continue;
      }
      const float step = moveSpeed * dw::Time::deltaTime;
      // A step as long as the remaining distance lands on the target instead of overshooting; the
      // next pass then hides the coin.
      SetLocalPosition(*c, step >= distance ? target : p + toTarget * (step / distance));
    }
    co_await dw::NextFrame();
  }
  isMovingCoins = false;
}

void Lifes::OnCreate() { Follow(this, "changeLifes", "changeLifes", &Lifes::changeLifes); }
void Lifes::changeLifes() { Show(_text, StaticS::_Lifes); }

void Food::OnCreate() { Follow(this, "changeFood", "changeFood", &Food::changeFood); }
void Food::changeFood() {
  // Writes the clamped value back to the global, so other readers see 0 too, not just the text.
  if (StaticS::_Food <= 0) StaticS::_Food = 0;
  Show(_text, StaticS::_Food);
}

void Water::OnCreate() { Follow(this, "changeWater", "changeWater", &Water::changeWater); }
void Water::changeWater() {
  if (StaticS::_Water <= 0) StaticS::_Water = 0;
  Show(_text, StaticS::_Water);
}

}  // namespace duskwell
