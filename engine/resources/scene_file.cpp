#include "engine/resources/scene_file.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/core/log.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/resources.h"

namespace dw {

bool ParseSceneRoots(const nlohmann::json& list, const std::string& file, TemplateNode& holder, std::string& error);

std::string SceneFilePath(const std::string& name) { return Resources::ContentRoot() + "/Scenes/" + name + ".json"; }

std::unique_ptr<Scene> LoadSceneFile(const std::string& name) {
  const std::string file = SceneFilePath(name);
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    LogError("scene '{}': not a scene name", name);
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    LogError("scene '{}': cannot open {}", name, file);
    return nullptr;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {  // also out_of_range: a number too large (1e400)
    LogError("{}: malformed JSON: {}", file, e.what());
    return nullptr;
  }
  if (!j.is_object()) {
    LogError("{}: expected an object at the top", file);
    return nullptr;
  }
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "settings" && it.key() != "objects") {
      LogError("{}: {}: unknown field", file, it.key());
      return nullptr;
    }
  TemplateNode holder;
  std::string error;
  if (!ParseSceneRoots(j.value("objects", nlohmann::json::array()), file, holder, error)) {
    LogError("{}", error);
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name);
  if (auto s = j.find("settings"); s != j.end()) {
    if (!s->is_object()) {
      LogError("{}: settings: expected an object", file);
      return nullptr;
    }
    scene->SetSettings(*s);
  }
  Scene* previous = Scene::Active();
  Scene::SetActive(scene.get());  // components may instantiate while they are created
  InstantiateRoots(holder, *scene, file);
  Scene::SetActive(previous);
  return scene;
}

}  // namespace dw
