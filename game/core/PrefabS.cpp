/*
 * Serves templates through one live pool per scene, reached by the static `instance` handle. Load
 * returns a template at once, while LoadAsync runs a sequence that places a copy, after a
 * background load if the template is not cached. Both paths share `missing_`, so a path that
 * failed in one is skipped by the other.
 */
#include "game/core/PrefabS.h"

#include "engine/resources/async_load.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"

namespace duskwell {

void PrefabS::_Initialization() {
  // The first pool wins; a second one leaves the handle alone.
  if (instance) return;
  instance = this;
  missing_.clear();
}

void PrefabS::OnDestroy() {
  // Only the registered pool clears the handle, so destroying a spare one does not cut off the
  // pool in use.
  if (instance.Get() == this) instance.Reset();
}

dw::TemplatePtr PrefabS::_Load(const std::string& path) {
  if (missing_.count(path)) return nullptr;
  dw::TemplatePtr t = dw::Resources::Load<dw::Template>(path);
  if (!t) missing_.insert(path);
  return t;
}

void PrefabS::_LoadAsync(const std::string& path, const dw::Vec3& position, const dw::Quat& rotation) {
  StartSequence(LoadAsyncSequence(path, position, rotation));
}

void PrefabS::Place(const dw::TemplatePtr& t, const dw::Vec3& position, const dw::Quat& rotation) {
  dw::Instantiate(t, GetScene(), dw::Placement{nullptr, false, &position, &rotation});
}

// The parameters are taken by value because the sequence outlives the call, and references to the
// caller's path or vectors could dangle after the first wait.
dw::Sequence PrefabS::LoadAsyncSequence(std::string path, dw::Vec3 position, dw::Quat rotation) {
  if (missing_.count(path)) co_return;
  if (dw::TemplatePtr t = dw::Resources::Cached<dw::Template>(path)) {
    Place(t, position, rotation);
    co_return;
  }
  std::shared_ptr<dw::AsyncLoad> request = dw::AsyncLoader::Load<dw::Template>(path);
  // A background load never completes inside the call, however fast the worker is: the copy
  // always lands in a later frame.
  do {
    co_await dw::NextFrame();
  } while (!request->Ready());
  dw::TemplatePtr t = request->Result<dw::Template>();
  request.reset();
  if (!t) {
    // Recorded only once the load has ended, so calls for the same path made in the meantime still
    // go to the loader.
    missing_.insert(path);
    co_return;
  }
  Place(t, position, rotation);
}

dw::TemplatePtr PrefabS::Load(const std::string& path) {
  PrefabS* pool = instance.Get();
  // Without a pool this still loads, straight from the resource cache, but a failure is not
  // remembered.
  return pool ? pool->_Load(path) : dw::Resources::Load<dw::Template>(path);
}

void PrefabS::LoadAsync(const std::string& path, const dw::Vec3& position, const dw::Quat& rotation) {
  // Without a pool there is nothing to run the sequence, so the request is dropped silently.
  if (PrefabS* pool = instance.Get()) pool->_LoadAsync(path, position, rotation);
}

}  // namespace duskwell
