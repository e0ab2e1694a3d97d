#pragma once
// Scene files: content/Scenes/<Name>.json = { "settings": {...}, "objects": [ template nodes ] }.
#include <memory>
#include <string>

#include "engine/object/scene.h"

namespace dw {

// Builds the scene named `name`; nullptr (after logging the file and field) when it cannot.
std::unique_ptr<Scene> LoadSceneFile(const std::string& name);
// The file a scene name resolves to (may not exist).
std::string SceneFilePath(const std::string& name);

}  // namespace dw
