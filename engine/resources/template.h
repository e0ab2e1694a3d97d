#pragma once
// A template: a checked tree of scene objects with their components and field values, parsed
// from JSON. Parsing is strict; every error names the file and the field.
//
//   { "name": "Message", "tag": "Untagged", "layer": "UI", "active": true, "id": "root",
//     "position": [0,0,0], "rotation": [0,0,0], "scale": [1,1,1], "trace": true,
//     "components": [ { "type": "Message", "enabled": true, "_TimeLeft": 2.0, "_Ico": "#icon" } ],
//     "children": [ { "name": "Icon", "id": "icon", ... } ] }
// A node may instead say "template": "UI/Other" to place another template there (its root's
// name, placement and activity may be overridden; "components" are added to its root).
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/reflect/registry.h"

namespace dw {

class Template;

struct TemplateComponent {
  const TypeInfo* type = nullptr;
  bool enabled = true;
  std::vector<std::pair<const FieldInfo*, nlohmann::json>> fields;
};

struct TemplateNode {
  std::string name = "Object";
  std::optional<std::string> tag;
  std::optional<int> layer;
  bool active = true;
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  std::string id;
  std::vector<TemplateComponent> components;
  std::vector<TemplateNode> children;
  std::shared_ptr<const Template> nested;  // set when the node places another template
  bool nameSet = false;
  bool activeSet = false;
};

class Template {
 public:
  static constexpr const char* kResourceKind = "template";

  // Parses and checks; on failure returns nullptr and sets `error` ("file: path.to.field: what").
  static std::shared_ptr<const Template> Parse(const nlohmann::json& json, const std::string& file,
                                               const std::string& resourcePath, std::string& error);
  static std::shared_ptr<const Template> ParseFile(const std::string& file, const std::string& resourcePath,
                                                   std::string& error);

  [[nodiscard]] const TemplateNode& Root() const { return root_; }
  [[nodiscard]] const std::string& Path() const { return path_; }
  // Traced templates write "open"/"destroy" lines to the run trace.
  [[nodiscard]] bool Traced() const { return traced_; }

 private:
  friend class TemplateParser;
  TemplateNode root_;
  std::string path_;
  bool traced_ = true;
};

using TemplatePtr = std::shared_ptr<const Template>;

// Registers the template loader (.json) with Resources; RegisterResourceLoaders() calls it.
void RegisterTemplateLoader();

}  // namespace dw
