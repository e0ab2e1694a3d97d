#include "game/core/PrefabS.h"

#include "engine/resources/async_load.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"

namespace duskwell {

void PrefabS::_Initialization() {
  if (instance) return;
  instance = this;
  _poolObjects.clear();
}

void PrefabS::OnDestroy() {
  if (instance.Get() == this) instance.Reset();
}

const PrefabS::poolObjects* PrefabS::Find(const std::string& path) const {
  for (const poolObjects& e : _poolObjects)
    if (e.name == path) return &e;
  return nullptr;
}

dw::TemplatePtr PrefabS::_Load(const std::string& path) {
  if (const poolObjects* e = Find(path)) return e->_template;
  dw::TemplatePtr t = dw::Resources::Load<dw::Template>(path);
  _poolObjects.push_back({path, t});
  return t;
}

void PrefabS::_LoadAsync(const std::string& path, const dw::Vec3& position, const dw::Quat& rotation) {
  StartSequence(LoadAsyncSequence(path, position, rotation));
}

dw::Sequence PrefabS::LoadAsyncSequence(std::string path, dw::Vec3 position, dw::Quat rotation) {
  if (const poolObjects* e = Find(path)) {
    dw::TemplatePtr t = e->_template;
    dw::Instantiate(t, GetScene(), dw::Placement{nullptr, false, &position, &rotation});
    co_return;
  }
  std::shared_ptr<dw::AsyncLoad> request = dw::AsyncLoader::Load<dw::Template>(path);
  // A background load never completes inside the call, however fast the worker is: the copy
  // always lands in a later frame.
  do {
    co_await dw::NextFrame();
  } while (!request->Ready());
  dw::TemplatePtr t = request->Result<dw::Template>();
  _poolObjects.push_back({path, t});
  request.reset();
  dw::Instantiate(t, GetScene(), dw::Placement{nullptr, false, &position, &rotation});
}

dw::TemplatePtr PrefabS::Load(const std::string& path) {
  PrefabS* pool = instance.Get();
  return pool ? pool->_Load(path) : dw::Resources::Load<dw::Template>(path);
}

void PrefabS::LoadAsync(const std::string& path, const dw::Vec3& position, const dw::Quat& rotation) {
  if (PrefabS* pool = instance.Get()) pool->_LoadAsync(path, position, rotation);
}

}  // namespace duskwell
