#pragma once
// Placing templates in a scene.
#include <string>

#include "engine/core/math.h"
#include "engine/object/scene.h"
#include "engine/resources/template.h"

namespace dw {

struct Placement {
  Transform* parent = nullptr;
  bool worldPositionStays = false;  // with a parent: keep the template's values as world values
  const Vec3* position = nullptr;   // world position of the root, when given
  const Quat* rotation = nullptr;   // world rotation of the root, when given
};

// Builds the whole tree, sets every field, then runs OnCreate of every component in tree order.
// Returns nullptr for a null template. Writes "open <path>" to the trace for traced templates.
SceneObject* Instantiate(const TemplatePtr& tmpl, Scene& scene, const Placement& placement = {});

// Shorthands on the active scene.
SceneObject* Instantiate(const TemplatePtr& tmpl);
SceneObject* Instantiate(const TemplatePtr& tmpl, const Vec3& position, const Quat& rotation);
SceneObject* Instantiate(const TemplatePtr& tmpl, Transform* parent, bool worldPositionStays = false);
SceneObject* Instantiate(const TemplatePtr& tmpl, const Vec3& position, const Quat& rotation, Transform* parent);

// Builds the roots of a scene file's object list into `scene` (one id space across roots).
bool InstantiateRoots(const TemplateNode& holder, Scene& scene, const std::string& file);

}  // namespace dw

namespace dw {
// Adds a registered component by its class name and sets fields from JSON, as a template would.
// Errors (unknown type or field, bad value) are logged naming the type and field; returns the
// component, or nullptr when the type is unknown. OnCreate runs after the fields are set.
Component* AddComponentByName(SceneObject& object, std::string_view typeName, const nlohmann::json& fields = {});
}  // namespace dw
