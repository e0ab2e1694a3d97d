/*
 * Animates an effect's child pieces from creation to removal. OnCreate records each child's kick
 * and original scale, and Update integrates those records until age_ reaches _TimeLife.
 */
#include "game/combat/HitEffects.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/object/scene.h"
#include "game/core/PrefabS.h"

namespace duskwell {

void FxBurst::OnCreate() {
  if (!_Leave.empty()) PrefabS::LoadAsync(_Leave, GetTransform().Position());
  for (dw::Transform* child : GetTransform().Children()) {
    // The upward part is at least 0.2, so pieces start upwards and the vector is never zero when
    // normalised.
    dw::Vec3 kick(dw::Random::Range(-1.0f, 1.0f), dw::Random::Range(0.2f, 1.0f), dw::Random::Range(-1.0f, 1.0f));
    kick = glm::normalize(kick) * _Speed * dw::Random::Range(0.4f, 1.0f);
    pieces_.push_back({&child->Object(), kick, child->LocalScale()});
  }
}

void FxBurst::Update() {
  const float dt = dw::Time::deltaTime;
  age_ += dt;
  // Share of life remaining, applied to the original scale so shrinking does not compound: 0.07 s
  // into 0.35 s leaves 0.8. The floor on _TimeLife avoids dividing by zero.
  const float left = std::max(0.0f, 1 - age_ / std::max(_TimeLife, 1e-3f));
  for (Piece& p : pieces_) {
    dw::SceneObject* piece = p.object.Get();
    if (!piece) continue;
    p.velocity.y -= _Gravity * dt;
    dw::Transform& t = piece->GetTransform();
    t.SetLocalPosition(t.LocalPosition() + p.velocity * dt);
    t.SetLocalScale(p.scale * left);
  }
  if (age_ >= _TimeLife) {
    Object().SetActive(false);
    dw::Destroy(&Object());
  }
}

}  // namespace duskwell
