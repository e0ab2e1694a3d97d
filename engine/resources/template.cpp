#include "engine/resources/template.h"

#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/object/layers.h"
#include "engine/resources/resources.h"

namespace dw {
namespace {

constexpr int kMaxNesting = 16;

// Field context for checking: knows the ids of the tree, creates nothing.
class CheckContext final : public FieldContext {
 public:
  explicit CheckContext(const std::set<std::string>& ids) : ids_(ids) {}
  bool CheckOnly() const override { return true; }
  bool HasObjectId(const std::string& id) const override { return ids_.count(id) > 0; }
  SceneObject* ResolveObject(const std::string&) override { return nullptr; }
  std::shared_ptr<const void> LoadResource(std::type_index, const std::string&) override { return nullptr; }

 private:
  const std::set<std::string>& ids_;
};

thread_local int t_nesting = 0;

}  // namespace

class TemplateParser {
 public:
  TemplateParser(std::string file) : file_(std::move(file)) {}

  bool ParseRoot(const nlohmann::json& j, Template& out) {
    if (!j.is_object()) return Fail("", "expected an object at the top");
    if (j.contains("trace")) {
      if (!j["trace"].is_boolean()) return Fail("trace", "expected bool");
      out.traced_ = j["trace"].get<bool>();
    }
    CollectIds(j, "");
    if (!error_.empty()) return false;
    return ParseNode(j, "", out.root_, true);
  }

  // Scene files: "objects" is a list of roots sharing one id space.
  bool ParseRoots(const nlohmann::json& list, const std::string& where, TemplateNode& holder) {
    if (!list.is_array()) return Fail(where, "expected an array of objects");
    for (size_t i = 0; i < list.size(); ++i) CollectIds(list[i], where + "[" + std::to_string(i) + "]");
    if (!error_.empty()) return false;
    for (size_t i = 0; i < list.size(); ++i) {
      holder.children.emplace_back();
      if (!ParseNode(list[i], where + "[" + std::to_string(i) + "]", holder.children.back(), false)) return false;
    }
    return true;
  }

  const std::string& Error() const { return error_; }

 private:
  bool Fail(const std::string& where, const std::string& what) {
    if (error_.empty()) error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
    return false;
  }

  static std::string Join(const std::string& a, const std::string& b) { return a.empty() ? b : a + "." + b; }

  void CollectIds(const nlohmann::json& j, const std::string& where) {
    if (!j.is_object()) return;
    if (auto it = j.find("id"); it != j.end()) {
      if (!it->is_string() || it->get<std::string>().empty()) {
        Fail(Join(where, "id"), "expected a non-empty string");
        return;
      }
      if (!ids_.insert(it->get<std::string>()).second) Fail(Join(where, "id"), "duplicate id '" + it->get<std::string>() + "'");
    }
    if (auto it = j.find("children"); it != j.end() && it->is_array())
      for (size_t i = 0; i < it->size(); ++i) CollectIds((*it)[i], Join(where, "children[" + std::to_string(i) + "]"));
  }

  bool ReadVec3(const nlohmann::json& j, const std::string& where, Vec3& out) {
    CheckContext ctx(ids_);
    std::string err = FieldCodec<Vec3>::Read(j, out, ctx);
    return err.empty() || Fail(where, err);
  }

  bool ParseNode(const nlohmann::json& j, const std::string& where, TemplateNode& node, bool isRoot) {
    if (!j.is_object()) return Fail(where, "expected an object");
    static const std::set<std::string> kKeys = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                                "id", "components", "children", "template", "trace"};
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (!kKeys.count(it.key())) return Fail(Join(where, it.key()), "unknown field");
      if (it.key() == "trace" && !isRoot) return Fail(Join(where, "trace"), "only the root may set trace");
    }
    if (auto it = j.find("name"); it != j.end()) {
      if (!it->is_string()) return Fail(Join(where, "name"), "expected string");
      node.name = it->get<std::string>();
      node.nameSet = true;
    }
    if (auto it = j.find("tag"); it != j.end()) {
      if (!it->is_string()) return Fail(Join(where, "tag"), "expected string");
      node.tag = it->get<std::string>();
    }
    if (auto it = j.find("layer"); it != j.end()) {
      if (!it->is_string()) return Fail(Join(where, "layer"), "expected a layer name");
      const int layer = Layers::NameToLayer(it->get<std::string>());
      if (layer < 0) return Fail(Join(where, "layer"), "unknown layer '" + it->get<std::string>() + "'");
      node.layer = layer;
    }
    if (auto it = j.find("active"); it != j.end()) {
      if (!it->is_boolean()) return Fail(Join(where, "active"), "expected bool");
      node.active = it->get<bool>();
      node.activeSet = true;
    }
    if (auto it = j.find("id"); it != j.end()) node.id = it->get<std::string>();
    Vec3 v;
    if (auto it = j.find("position"); it != j.end()) {
      if (!ReadVec3(*it, Join(where, "position"), v)) return false;
      node.position = v;
    }
    if (auto it = j.find("rotation"); it != j.end()) {
      if (!ReadVec3(*it, Join(where, "rotation"), v)) return false;
      node.rotation = QuatFromEulerDegrees(v);
    }
    if (auto it = j.find("scale"); it != j.end()) {
      if (!ReadVec3(*it, Join(where, "scale"), v)) return false;
      node.scale = v;
    }
    if (auto it = j.find("template"); it != j.end()) {
      if (!it->is_string()) return Fail(Join(where, "template"), "expected a template path");
      if (j.contains("children")) return Fail(Join(where, "children"), "a placed template cannot add children");
      if (t_nesting >= kMaxNesting) return Fail(Join(where, "template"), "templates nest too deep (a cycle?)");
      ++t_nesting;
      node.nested = Resources::Load<Template>(it->get<std::string>());
      --t_nesting;
      if (!node.nested) return Fail(Join(where, "template"), "cannot load template '" + it->get<std::string>() + "'");
    }
    if (auto it = j.find("components"); it != j.end()) {
      if (!it->is_array()) return Fail(Join(where, "components"), "expected an array");
      for (size_t i = 0; i < it->size(); ++i) {
        node.components.emplace_back();
        if (!ParseComponent((*it)[i], Join(where, "components[" + std::to_string(i) + "]"), node.components.back()))
          return false;
      }
    }
    if (auto it = j.find("children"); it != j.end()) {
      if (!it->is_array()) return Fail(Join(where, "children"), "expected an array");
      for (size_t i = 0; i < it->size(); ++i) {
        node.children.emplace_back();
        if (!ParseNode((*it)[i], Join(where, "children[" + std::to_string(i) + "]"), node.children.back(), false))
          return false;
      }
    }
    return true;
  }

  bool ParseComponent(const nlohmann::json& j, const std::string& where, TemplateComponent& out) {
    if (!j.is_object()) return Fail(where, "expected an object");
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) return Fail(Join(where, "type"), "expected the component's type name");
    out.type = ComponentRegistry::Get().Find(type->get<std::string>());
    if (!out.type) return Fail(Join(where, "type"), "unknown component '" + type->get<std::string>() + "'");
    const std::string label = where + " (" + out.type->name + ")";
    CheckContext ctx(ids_);
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        if (!it->is_boolean()) return Fail(Join(label, "enabled"), "expected bool");
        out.enabled = it->get<bool>();
        continue;
      }
      const FieldInfo* field = out.type->FindField(it.key());
      if (!field) return Fail(Join(label, it.key()), "unknown field of " + out.type->name);
      std::string err = field->check(*it, ctx);
      if (!err.empty()) return Fail(Join(label, it.key()), err);
      out.fields.emplace_back(field, *it);
    }
    return true;
  }

  std::string file_;
  std::string error_;
  std::set<std::string> ids_;
};

std::shared_ptr<const Template> Template::Parse(const nlohmann::json& json, const std::string& file,
                                                const std::string& resourcePath, std::string& error) {
  auto t = std::make_shared<Template>();
  t->path_ = resourcePath;
  TemplateParser parser(file);
  if (!parser.ParseRoot(json, *t)) {
    error = parser.Error();
    return nullptr;
  }
  return t;
}

std::shared_ptr<const Template> Template::ParseFile(const std::string& file, const std::string& resourcePath,
                                                    std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot open";
    return nullptr;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const nlohmann::json::exception& e) {  // also out_of_range: a number too large (1e400)
    error = file + ": malformed JSON: " + e.what();
    return nullptr;
  }
  return Parse(j, file, resourcePath, error);
}

void RegisterTemplateLoader() {
  Resources::RegisterLoader<Template>({".json"}, [](const std::string& file, const std::string& path) {
    std::string error;
    auto t = Template::ParseFile(file, path, error);
    if (!t) LogError("{}", error);
    return t;
  });
}

// Scene files reuse the parser for their list of roots.
bool ParseSceneRoots(const nlohmann::json& list, const std::string& file, TemplateNode& holder, std::string& error) {
  TemplateParser parser(file);
  if (!parser.ParseRoots(list, "objects", holder)) {
    error = parser.Error();
    return false;
  }
  return true;
}

}  // namespace dw
