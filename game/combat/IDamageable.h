#pragma once
// What weapons and pets hurt. Found on an object with GetComponent<IDamageable>() (a cross-cast
// from the component that implements it).
namespace duskwell {

class IDamageable {
 public:
  virtual ~IDamageable() = default;
  virtual void Damage(float damage) = 0;
};

}  // namespace duskwell
