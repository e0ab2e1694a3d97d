/*
 * Tests call RegisterEngine first, then name content by resource path without extension, and both
 * readers resolve it under kContent.
 */
#pragma once
// Shared set-up of the generated-content tests: the engine's loaders, the content root, and
// reading JSON and templates from it.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"

namespace hoteltest {

inline const std::string kContent = DW_CONTENT_DIR;

// The static initialiser makes the registrations run once per process however many tests call
// this; the content root is set again on each call.
inline void RegisterEngine() {
  static const bool once = [] {
    dw::RegisterRenderComponents();
    dw::RegisterPhysicsComponents();
    dw::RegisterResourceLoaders();
    return true;
  }();
  (void)once;
  dw::Resources::SetContentRoot(kContent);
}

// With exceptions switched off, a missing or malformed file gives a discarded value instead of
// throwing, so callers test is_object().
inline nlohmann::json ReadJson(const std::string& resourcePath) {
  std::ifstream in(kContent + "/" + resourcePath + ".json");
  return nlohmann::json::parse(in, nullptr, false);
}

inline dw::TemplatePtr ParseTemplate(const std::string& resourcePath, std::string& error) {
  return dw::Template::ParseFile(kContent + "/" + resourcePath + ".json", resourcePath, error);
}

inline dw::Vec3 V(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

}  // namespace hoteltest
