/*
 * Turns the three saved skin paths into materials on the model's renderer, and reads a skin's shop
 * data out of its template. ApplySkins first replaces unknown paths, then dresses the model and
 * tells others through changeMySkinOther. The camera's head events lead to the same Dress call and
 * differ only in the head material. PlayerUpgrades uses the path check and SkinData::Find for its
 * statistics.
 */
#include "game/player/MySkin.h"

#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "game/core/EventManager.h"
#include "game/core/PrefabS.h"

namespace duskwell {
namespace {

std::shared_ptr<const dw::Material> SkinMaterial(const std::string& path) {
  std::shared_ptr<const dw::Material> m = dw::Resources::Load<dw::Material>(path);
  if (!m) dw::LogError("skin '{}': no material at that path", path);
  return m;
}

}  // namespace

// The cache owns the result, so callers must not delete it, and should copy what they need: an
// entry whose template is gone is erased when another skin is built.
const SkinData* SkinData::Find(const std::string& path) {
  dw::TemplatePtr tmpl = PrefabS::Load(path);
  if (!tmpl) {
    dw::LogError("skin '{}': no template at that path", path);
    return nullptr;
  }
  // The template holds a blueprint, not live components: build the data from its fields once
  // per template and keep it with the template's lifetime.
  static std::vector<std::pair<std::weak_ptr<const dw::Template>, std::unique_ptr<SkinData>>> cache;
  // Entries match by template, not by path, so a template that was dropped and loaded again gets
  // fresh data.
  for (auto& [t, data] : cache)
    if (!t.expired() && t.lock() == tmpl) return data.get();
  const dw::TemplateComponent* found = nullptr;
  // There is no break, so the last SkinData component on the root wins if there are several.
  for (const dw::TemplateComponent& c : tmpl->Root().components)
    if (c.type && c.type->name == "SkinData") found = &c;
  if (!found) {
    dw::LogError("skin '{}': template has no SkinData component", path);
    return nullptr;
  }
  auto data = std::make_unique<SkinData>();
  // SkinData has no fields that point at scene objects, so this context resolves none and only
  // passes resource loads on.
  struct NoObjects : dw::FieldContext {
    bool CheckOnly() const override { return false; }
    bool HasObjectId(const std::string&) const override { return false; }
    dw::SceneObject* ResolveObject(const std::string&) override { return nullptr; }
    std::shared_ptr<const void> LoadResource(std::type_index type, const std::string& p) override {
      return dw::Resources::LoadErased(type, p);
    }
  } ctx;
  for (const auto& [field, value] : found->fields) {
    // A field that fails is logged and the others are still read; one the template leaves out
    // keeps its default, such as speed 4.
    const std::string error = field->set(*data, value, ctx);
    if (!error.empty()) dw::LogError("skin '{}': SkinData.{}: {}", path, field->name, error);
  }
  std::erase_if(cache, [](auto& e) { return e.first.expired(); });
  cache.emplace_back(tmpl, std::move(data));
  // The data sits behind a unique_ptr, so pointers handed out earlier survive when the vector
  // grows or shifts.
  return cache.back().second.get();
}

void MySkin::FallBackFromUnknownSkins() {
  constexpr const char* kFirst = "Skins/Players/0";
  const auto fallBack = [&](std::string& path, bool full) {
    if (path == kFirst) return;
    // The full skin needs a template with SkinData because lives and speed come from it; body and
    // legs need only a material.
    const bool known = full ? SkinData::Find(path) != nullptr : dw::Resources::Load<dw::Material>(path) != nullptr;
    if (known) return;
    dw::LogWarning("skin '{}' from the save is unknown; wearing '{}' instead", path, kFirst);
    path = kFirst;
  };
  fallBack(_PrefabPlayer, true);
  fallBack(_PrefabPlayerBody, false);
  fallBack(_PrefabPlayerLegs, false);
}

void MySkin::Start() {
  ApplySkins();
  EventManager::StartListening("changeMySkin", this, "ApplySkins", [this](const EventData&) { ApplySkins(); });
  EventManager::StartListening("skinHideHead", this, "HideHead", [this](const EventData&) { HideHead(); });
  EventManager::StartListening("skinShowHead", this, "ShowHead", [this](const EventData&) { ShowHead(); });
}

void MySkin::OnDestroy() {
  // The listeners capture this, so they must go before the object does; event, owner and name have
  // to match those given in Start.
  EventManager::StopListening("changeMySkin", this, "ApplySkins");
  EventManager::StopListening("skinHideHead", this, "HideHead");
  EventManager::StopListening("skinShowHead", this, "ShowHead");
}

void MySkin::Dress(std::shared_ptr<const dw::Material> head) {
  dw::SkinnedMeshRenderer* r = _SkinnedMeshRenderer.Get();
  if (!r) return;
  r->SetMaterial(kLegsSlot, SkinMaterial(_PrefabPlayerLegs));
  r->SetMaterial(kBodySlot, SkinMaterial(_PrefabPlayerBody));
  r->SetMaterial(kHeadSlot, std::move(head));
}

void MySkin::ShowHead() {
  dw::LogInfo("skinShowHead");
  Dress(SkinMaterial(_PrefabPlayer));
}

void MySkin::ApplySkins() {
  // Runs before dressing, so that the materials are looked up with the corrected paths.
  FallBackFromUnknownSkins();
  Dress(SkinMaterial(_PrefabPlayer));
  EventManager::TriggerEvent("changeMySkinOther");
}

void MySkin::HideHead() { Dress(_hideHead); }

}  // namespace duskwell
