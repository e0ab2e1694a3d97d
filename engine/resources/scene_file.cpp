/*
 * Turns a scene name into a live Scene. LoadSceneFile turns away names and links that leave the
 * content root, parses the JSON, has ParseSceneRoots check the object list into a holder node, and
 * instantiates that tree. Between the check and the build, GltfRefs gathers the glTF files the
 * tree names so that PrepareGltfFiles can parse them ahead. A failure before the build is logged
 * and gives nullptr.
 */
#include "engine/resources/scene_file.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "engine/resources/content_path.h"
#include "engine/resources/gltf_file.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/read_file.h"
#include "engine/resources/resources.h"

namespace dw {

// Defined in template.cpp and declared here by hand: the two signatures must stay the same or the
// link fails.
bool ParseSceneRoots(const nlohmann::json& list, const std::string& file, TemplateNode& holder, std::string& error);

namespace {

// glTF files named by resource fields of the tree and of the templates it places.
class GltfRefs {
 public:
  void Walk(const TemplateNode& node) {
    for (const TemplateComponent& c : node.components)
      for (const auto& [field, value] : c.fields)
        if (value.is_string() && IsKind(field->typeLabel)) Add(field->typeLabel, value.get_ref<const std::string&>());
    // A template placed many times is walked once; its own nested templates are reached through
    // the same call.
    if (node.nested && seen_.insert(node.nested.get()).second) Walk(node.nested->Root());
    for (const TemplateNode& child : node.children) Walk(child);
  }
  [[nodiscard]] const std::vector<std::string>& Files() const { return files_; }

 private:
  bool IsKind(const std::string& label) {
    auto it = kinds_.find(label);
    if (it == kinds_.end()) it = kinds_.emplace(label, Resources::HasKind(label)).first;
    return it->second;
  }
  // The newline keeps kind and path apart in the key, so a pair is resolved once however often it
  // appears. FileToLoad gives "" for a resource already cached, which fails both suffix tests and
  // is skipped.
  void Add(const std::string& kind, const std::string& path) {
    if (path.empty() || !paths_.insert(kind + '\n' + path).second) return;
    std::string file = Resources::FileToLoad(kind, path);
    if (file.ends_with(".glb") || file.ends_with(".gltf")) files_.push_back(std::move(file));
  }

  std::unordered_map<std::string, bool> kinds_;  // field type label -> names a resource kind
  std::unordered_set<std::string> paths_;
  std::unordered_set<const Template*> seen_;
  std::vector<std::string> files_;
};

}  // namespace

std::string SceneFilePath(const std::string& name) { return Resources::ContentRoot() + "/Scenes/" + name + ".json"; }

std::unique_ptr<Scene> LoadSceneFile(const std::string& name) {
  const std::string file = SceneFilePath(name);
  // Scene names are bare: "UI/Main" or "..\Main" stops here, before any file is touched.
  if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    LogError("scene '{}': not a scene name", name);
    return nullptr;
  }
  if (!InsideContentRoot(file)) {
    LogError("scene '{}': {} leads outside the content folder (a link?); not read", name, file);
    return nullptr;
  }
  std::string text;
  if (!ReadWholeFile(file, text)) {
    LogError("scene '{}': cannot open {}", name, file);
    return nullptr;
  }
  if (JsonNestsDeeperThan(text)) {
    LogError("{}: nests deeper than {} levels", file, kMaxJsonDepth);
    return nullptr;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {  // also out_of_range: a number too large (1e400)
    LogError("{}: malformed JSON: {}", file, e.what());
    return nullptr;
  }
  if (!j.is_object()) {
    LogError("{}: expected an object at the top", file);
    return nullptr;
  }
  // Strict on purpose of the format: a misspelt "objcts" fails the load instead of giving an empty
  // scene.
  for (auto it = j.begin(); it != j.end(); ++it)
    if (it.key() != "settings" && it.key() != "objects") {
      LogError("{}: {}: unknown field", file, it.key());
      return nullptr;
    }
  TemplateNode holder;
  std::string error;
  // A named array, not a temporary, lets both arms of the ?: below stay references, so the object
  // list is not copied.
  static const nlohmann::json kNoObjects = nlohmann::json::array();
  const auto objects = j.find("objects");  // not j.value(): that copies the whole list
  if (!ParseSceneRoots(objects == j.end() ? kNoObjects : *objects, file, holder, error)) {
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
  // Meshes are most of a first load: parse their files side by side before the serial build.
  GltfRefs refs;
  refs.Walk(holder);
  PrepareGltfFiles(refs.Files());
  // The active scene is put back after the build, so the caller decides when the returned scene
  // becomes active.
  Scene* previous = Scene::Active();
  Scene::SetActive(scene.get());  // components may instantiate while they are created
  InstantiateRoots(holder, *scene, file);
  Scene::SetActive(previous);
  ForgetPreparedGltfFiles();
  return scene;
}

}  // namespace dw
