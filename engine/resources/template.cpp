/*
 * Parses template JSON into a checked TemplateNode tree without creating any scene object.
 * Resources calls the registered loader, which goes through ParseFile and Parse to a
 * TemplateParser; scene files enter the same parser through ParseSceneRoots. The parser first
 * collects the ids of the whole tree, then reads nodes and components, so a field may refer to an
 * object that comes later in the file. A node that places another template loads it through
 * Resources, which can start a second parser inside the first.
 */
#include "engine/resources/template.h"

#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/object/layers.h"
#include "engine/resources/read_file.h"
#include "engine/resources/resources.h"

namespace dw {
namespace {

// Limits template loads in progress inside one another on a thread: 16 may be open and the next
// one fails. This is what ends a cycle such as A placing B and B placing A.
constexpr int kMaxNesting = 16;
// Objects inside objects; the parser, the instantiation and the destruction all recurse.
constexpr int kMaxChildDepth = 64;

// Field context for checking: knows the ids of the tree, creates nothing.
class CheckContext final : public FieldContext {
 public:
  // Keeps a reference to the parser's id set, so a context must not outlive the parser, and the
  // set must be complete before fields are checked.
  explicit CheckContext(const std::set<std::string>& ids) : ids_(ids) {}
  bool CheckOnly() const override { return true; }
  bool HasObjectId(const std::string& id) const override { return ids_.count(id) > 0; }
  // Objects do not exist yet while checking, so resolving gives nullptr; whether an id is known is
  // answered by HasObjectId.
  SceneObject* ResolveObject(const std::string&) override { return nullptr; }
  std::shared_ptr<const void> LoadResource(std::type_index, const std::string&) override { return nullptr; }

 private:
  const std::set<std::string>& ids_;
};

// Lives outside the parser because each nested template file gets a new TemplateParser, whose own
// counter would start again at 0. Being per thread, loads on different threads do not add up.
thread_local int t_nesting = 0;

}  // namespace

// Holds the state for one file: the ids seen, the current path and the first error. Use a new
// parser for each file, since none of these is reset between parses.
class TemplateParser {
 public:
  TemplateParser(std::string file) : file_(std::move(file)) {}

  bool ParseRoot(const nlohmann::json& j, Template& out) {
    if (!j.is_object()) return Fail("", "expected an object at the top");
    if (auto it = j.find("trace"); it != j.end()) {
      if (!it->is_boolean()) return Fail("trace", "expected bool");
      out.traced_ = it->get<bool>();
    }
    // Must come before ParseNode, which relies on the ids being both collected and checked.
    // Without "trace" the template keeps its default, traced.
    CollectIds(j, 0);
    if (!error_.empty()) return false;
    return ParseNode(j, out.root_, true, 0);
  }

  // Scene files: "objects" is a list of roots sharing one id space.
  bool ParseRoots(const nlohmann::json& list, const char* where, TemplateNode& holder) {
    if (!list.is_array()) return Fail(where, "expected an array of objects");
    // Ids of all roots are gathered before the first root is parsed, so objects[0] may refer to an
    // id inside objects[5], and an id used in two roots is a duplicate.
    for (size_t i = 0; i < list.size(); ++i) {
      Segment s(path_, where, i);
      CollectIds(list[i], 0);
    }
    if (!error_.empty()) return false;
    holder.children.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
      Segment s(path_, where, i);
      // The node is added first and filled in place. The reference from back() stays valid because
      // parsing it adds nothing to this same vector.
      holder.children.emplace_back();
      if (!ParseNode(list[i], holder.children.back(), false, 0)) return false;
    }
    return true;
  }

  const std::string& Error() const { return error_; }

 private:
  // The dotted path of the value being read ("children[2].components[0] (Light)"), kept in one
  // buffer that grows and shrinks with the walk: paths are only spelled out when something fails.
  class Segment {
   public:
    // With path "children[2]", key "components" and index 0 the buffer becomes
    // "children[2].components[0]". The old length is remembered so the destructor can cut the
    // addition off again.
    Segment(std::string& path, std::string_view key, size_t index = kNoIndex, bool dot = true)
        : path_(path), size_(path.size()) {
      if (dot && !path.empty()) path.push_back('.');
      path.append(key);
      if (index != kNoIndex) {
        path.push_back('[');
        path.append(std::to_string(index));
        path.push_back(']');
      }
    }
    // Cuts back to the length at construction, which is right only if segments end in the reverse
    // order of their creation; scoped locals ensure that.
    ~Segment() { path_.resize(size_); }
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;

   private:
    static constexpr size_t kNoIndex = static_cast<size_t>(-1);
    std::string& path_;
    size_t size_;
  };

  // Fails at `key` under the current path ("" for the current value itself).
  bool Fail(std::string_view key, const std::string& what) {
    // The first error wins; later ones, often its consequences, are ignored. The result is false
    // either way, so callers can write "return Fail(...)".
    if (!error_.empty()) return false;
    std::string where = path_;
    if (!key.empty()) {
      if (!where.empty()) where.push_back('.');
      where.append(key);
    }
    // Gives, for example, "a.json: children[2].tag: expected string"; the middle part is left out
    // when the error concerns the top value itself.
    error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + what;
    return false;
  }

  // Said without the full path, which would run to hundreds of segments.
  bool TooDeep() {
    if (error_.empty())
      error_ = file_ + ": children: objects nest deeper than " + std::to_string(kMaxChildDepth) + " levels";
    return false;
  }

  // First pass: checks ids and depth. Non-object nodes and a "children" that is not an array are
  // passed over quietly because ParseNode reports them. Ids inside placed templates are not
  // gathered, so they may repeat ids used here.
  void CollectIds(const nlohmann::json& j, int depth) {
    if (!j.is_object()) return;
    // The root has depth 0, so depth 64 still passes and 65 fails. Stopping here also bounds this
    // function's own recursion.
    if (depth > kMaxChildDepth) {
      TooDeep();
      return;
    }
    if (auto it = j.find("id"); it != j.end()) {
      if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
        Fail("id", "expected a non-empty string");
        return;
      }
      if (!ids_.insert(it->get<std::string>()).second) Fail("id", "duplicate id '" + it->get<std::string>() + "'");
    }
    if (auto it = j.find("children"); it != j.end() && it->is_array())
      for (size_t i = 0; i < it->size(); ++i) {
        Segment s(path_, "children", i);
        CollectIds((*it)[i], depth + 1);
        if (!error_.empty()) return;
      }
  }

  bool ReadVec3(const nlohmann::json& j, const char* key, Vec3& out) {
    CheckContext ctx(ids_);
    std::string err = FieldCodec<Vec3>::Read(j, out, ctx);
    // An empty message from the codec means success; otherwise Fail records it under the key and
    // makes the result false.
    return err.empty() || Fail(key, err);
  }

  // The keys a node may have, found in one pass over the object (a scene has thousands of nodes).
  enum Key { kName, kTag, kLayer, kActive, kPosition, kRotation, kScale, kId, kComponents, kChildren, kTemplate, kTrace,
             kKeyCount };
  // The position in kNames is returned as the Key value, so both lists must keep the same order:
  // "layer" is at 2, which is kLayer. Change them together.
  static int KeyIndex(std::string_view key) {
    static constexpr std::string_view kNames[kKeyCount] = {"name",  "tag", "layer",      "active",   "position", "rotation",
                                                           "scale", "id",  "components", "children", "template", "trace"};
    for (int i = 0; i < kKeyCount; ++i)
      if (kNames[i] == key) return i;
    return -1;
  }

  // Second pass: sorts the keys into a table, then reads them in a fixed order whatever their
  // order in the file. On failure the node may be partly filled, and the caller must drop it.
  bool ParseNode(const nlohmann::json& j, TemplateNode& node, bool isRoot, int depth) {
    if (!j.is_object()) return Fail("", "expected an object");
    if (depth > kMaxChildDepth) return TooDeep();
    // Points into j, with nullptr for a key that is absent. An unknown key fails before any field
    // of the node is read.
    const nlohmann::json* at[kKeyCount] = {};
    for (auto it = j.begin(); it != j.end(); ++it) {
      const int k = KeyIndex(it.key());
      if (k < 0) return Fail(it.key(), "unknown field");
      // Roots of a scene file are parsed with isRoot false, so they may not set trace either.
      if (k == kTrace && !isRoot) return Fail("trace", "only the root may set trace");
      at[k] = &*it;
    }
    if (const nlohmann::json* v = at[kName]) {
      if (!v->is_string()) return Fail("name", "expected string");
      node.name = v->get_ref<const std::string&>();
      // Tells a name given in the file from the default "Object", which a placed template needs to
      // know whether its root's name is overridden. activeSet does the same for active.
      node.nameSet = true;
    }
    if (const nlohmann::json* v = at[kTag]) {
      if (!v->is_string()) return Fail("tag", "expected string");
      node.tag = v->get_ref<const std::string&>();
    }
    if (const nlohmann::json* v = at[kLayer]) {
      if (!v->is_string()) return Fail("layer", "expected a layer name");
      const std::string& name = v->get_ref<const std::string&>();
      const int layer = Layers::NameToLayer(name);
      if (layer < 0) return Fail("layer", "unknown layer '" + name + "'");
      node.layer = layer;
    }
    if (const nlohmann::json* v = at[kActive]) {
      if (!v->is_boolean()) return Fail("active", "expected bool");
      node.active = v->get<bool>();
      node.activeSet = true;
    }
    // get_ref throws on a value that is not a string, so this line depends on CollectIds having
    // rejected such ids.
    if (const nlohmann::json* v = at[kId]) node.id = v->get_ref<const std::string&>();  // checked by CollectIds
    Vec3 vec;
    if (const nlohmann::json* v = at[kPosition]) {
      if (!ReadVec3(*v, "position", vec)) return false;
      node.position = vec;
    }
    if (const nlohmann::json* v = at[kRotation]) {
      if (!ReadVec3(*v, "rotation", vec)) return false;
      // The file gives Euler angles in degrees; the node stores a quaternion.
      node.rotation = QuatFromEulerDegrees(vec);
    }
    if (const nlohmann::json* v = at[kScale]) {
      if (!ReadVec3(*v, "scale", vec)) return false;
      node.scale = vec;
    }
    if (const nlohmann::json* v = at[kTemplate]) {
      if (!v->is_string()) return Fail("template", "expected a template path");
      if (at[kChildren]) return Fail("children", "a placed template cannot add children");
      if (t_nesting >= kMaxNesting) return Fail("template", "templates nest too deep (a cycle?)");
      const std::string& path = v->get_ref<const std::string&>();
      // Counted only around the load, since that call may come back into ParseNode for the other
      // file on this thread.
      ++t_nesting;
      node.nested = Resources::Load<Template>(path);
      --t_nesting;
      if (!node.nested) return Fail("template", "cannot load template '" + path + "'");
    }
    if (const nlohmann::json* v = at[kComponents]) {
      if (!v->is_array()) return Fail("components", "expected an array");
      node.components.reserve(v->size());
      for (size_t i = 0; i < v->size(); ++i) {
        Segment s(path_, "components", i);
        node.components.emplace_back();
        if (!ParseComponent((*v)[i], node.components.back())) return false;
      }
    }
    if (const nlohmann::json* v = at[kChildren]) {
      if (!v->is_array()) return Fail("children", "expected an array");
      node.children.reserve(v->size());
      for (size_t i = 0; i < v->size(); ++i) {
        Segment s(path_, "children", i);
        node.children.emplace_back();
        if (!ParseNode((*v)[i], node.children.back(), false, depth + 1)) return false;
      }
    }
    return true;
  }

  // Finds the component type first, because the other keys can only be checked against its fields.
  bool ParseComponent(const nlohmann::json& j, TemplateComponent& out) {
    if (!j.is_object()) return Fail("", "expected an object");
    auto type = j.find("type");
    if (type == j.end() || !type->is_string()) return Fail("type", "expected the component's type name");
    const std::string& typeName = type->get_ref<const std::string&>();
    out.type = ComponentRegistry::Get().Find(typeName);
    if (!out.type) return Fail("type", "unknown component '" + typeName + "'");
    // Adds the type to the path without a dot, so later errors read "components[0] (Light).color:
    // ...". The type's own errors above are reported without it.
    const Segment label(path_, " (" + out.type->name + ")", static_cast<size_t>(-1), /*dot=*/false);
    CheckContext ctx(ids_);
    out.fields.reserve(j.size());
    // nlohmann::json keeps object keys sorted, so the fields are stored in alphabetical order, not
    // in the order written in the file.
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "type") continue;
      if (it.key() == "enabled") {
        if (!it->is_boolean()) return Fail("enabled", "expected bool");
        out.enabled = it->get<bool>();
        continue;
      }
      const FieldInfo* field = out.type->FindField(it.key());
      if (!field) return Fail(it.key(), "unknown field of " + out.type->name);
      std::string err = field->check(*it, ctx);
      if (!err.empty()) return Fail(it.key(), err);
      // Stores the checked JSON value, not a decoded one. The FieldInfo pointer belongs to the
      // type and is not owned here.
      out.fields.emplace_back(field, *it);
    }
    return true;
  }

  std::string file_;
  std::string error_;
  std::string path_;
  std::set<std::string> ids_;
};

std::shared_ptr<const Template> Template::Parse(const nlohmann::json& json, const std::string& file,
                                                const std::string& resourcePath, std::string& error) {
  auto t = std::make_shared<Template>();
  t->path_ = resourcePath;
  TemplateParser parser(file);
  // On failure the half-filled template is dropped with t, so callers get a whole template or
  // nullptr.
  if (!parser.ParseRoot(json, *t)) {
    error = parser.Error();
    return nullptr;
  }
  return t;
}

std::shared_ptr<const Template> Template::ParseFile(const std::string& file, const std::string& resourcePath,
                                                    std::string& error) {
  std::string text;
  if (!ReadWholeFile(file, text)) {
    error = file + ": cannot open";
    return nullptr;
  }
  // Checked on the raw text, so a file nested too deep is turned away before a JSON tree is built
  // from it.
  if (JsonNestsDeeperThan(text)) {
    error = file + ": nests deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return nullptr;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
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
  // "objects" becomes the start of error paths, as in "objects[3].name". After a failure the
  // holder may contain some parsed roots and must not be used.
  if (!parser.ParseRoots(list, "objects", holder)) {
    error = parser.Error();
    return false;
  }
  return true;
}

}  // namespace dw
