/*
 * Turns arbitrary bytes into templates and scenes, then runs the built objects' starts and pending
 * destruction. Setup registers two probe components and the resource loaders and points the
 * content root at a scratch folder, all once per process and before anything is parsed.
 * TemplateCase works on JSON in memory, whereas SceneCase goes through a file, because scenes are
 * loaded by name. Both make their scene the active one while it runs and clear that pointer before
 * the scene is destroyed.
 */
#include "fuzz/content_case.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "engine/reflect/registry.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_file.h"
#include "engine/resources/template.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/scratch_root.h"

namespace dwfuzz {
namespace {

// Input reaches these fields through the names registered in Setup; a field added here stays out
// of reach until it is registered there too.
class FuzzProbe : public dw::Component {
 public:
  bool flag = false;
  int count = 0;
  float weight = 0;
  std::string label;
  dw::Vec2 size{0, 0};
  dw::Vec3 offset{0, 0, 0};
  dw::Vec4 rect{0, 0, 0, 0};
  dw::Quat turn{1, 0, 0, 0};
  dw::Color tint;
  std::vector<dw::Vec3> points;
  std::vector<int> steps;
  std::vector<std::string> names;
  dw::Handle<dw::SceneObject> target;
  std::vector<dw::Handle<dw::SceneObject>> targets;
  std::shared_ptr<const dw::Template> prefab;
};

// Holds a handle to a component, where FuzzProbe's handles point to scene objects.
class FuzzOther : public dw::Component {
 public:
  dw::Handle<FuzzProbe> probe;
  float speed = 1;
};

// The scratch content root: Objects/Box.json is a valid nested template. It goes when the
// process exits.
const std::string& Root() {
  static const std::string root = MakeScratchRoot("dw_fuzz_content_", [](const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir / "Objects");
    std::filesystem::create_directories(dir / "Scenes");
    // Both objects carry an id and a component, so an input that names this template gets a child
    // and both probe types with it.
    std::ofstream(dir / "Objects" / "Box.json")
        << R"({"name": "Box", "id": "box", "components": [{"type": "FuzzProbe", "count": 2}],
               "children": [{"name": "Lid", "id": "lid", "components": [{"type": "FuzzOther", "speed": 3}]}]})";
  });
  return root;
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  // Failing inputs are expected in bulk, so their log output is discarded.
  dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  dw::ComponentRegistry::Get()
      .Register<FuzzProbe>("FuzzProbe")
      .Field("flag", &FuzzProbe::flag)
      .Field("count", &FuzzProbe::count)
      .Field("weight", &FuzzProbe::weight)
      .Field("label", &FuzzProbe::label)
      .Field("size", &FuzzProbe::size)
      .Field("offset", &FuzzProbe::offset)
      .Field("rect", &FuzzProbe::rect)
      .Field("turn", &FuzzProbe::turn)
      .Field("tint", &FuzzProbe::tint)
      .Field("points", &FuzzProbe::points)
      .Field("steps", &FuzzProbe::steps)
      .Field("names", &FuzzProbe::names)
      .Field("target", &FuzzProbe::target)
      .Field("targets", &FuzzProbe::targets)
      .Field("prefab", &FuzzProbe::prefab);
  dw::ComponentRegistry::Get()
      .Register<FuzzOther>("FuzzOther")
      .Field("probe", &FuzzOther::probe)
      .Field("speed", &FuzzOther::speed);
  dw::RegisterResourceLoaders();
  dw::Resources::SetContentRoot(Root());
}

}  // namespace

void TemplateCase(const std::uint8_t* data, std::size_t size) {
  Setup();
  // Parsing with exceptions off marks malformed text as discarded; such input ends the case early,
  // as it never reaches the template reader.
  const nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return;
  std::string error;
  dw::TemplatePtr t = dw::Template::Parse(json, "Objects/Fuzz.json", "Objects/Fuzz", error);
  DW_FUZZ_CHECK(t != nullptr || !error.empty());
  if (!t) return;
  dw::Scene scene("Fuzz");
  dw::Scene::SetActive(&scene);
  // Parse is the gate: a template it accepted must also instantiate, so a null here is a failure
  // and not a rejected input.
  DW_FUZZ_CHECK(dw::Instantiate(t, scene) != nullptr);
  scene.RunStarts();
  scene.FlushDestroyed();
  // The scene is a local destroyed on return, so the active pointer is cleared first and does not
  // dangle.
  dw::Scene::SetActive(nullptr);
}

void SceneCase(const std::uint8_t* data, std::size_t size) {
  Setup();
  {
    // The inner block closes the stream, and so flushes it, before LoadSceneFile opens the file.
    std::ofstream out(Root() + "/Scenes/Fuzz.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::unique_ptr<dw::Scene> scene = dw::LoadSceneFile("Fuzz");
  // A scene that fails to load simply ends the case; unlike Parse, this call hands back no error
  // text to check.
  if (!scene) return;
  dw::Scene::SetActive(scene.get());
  scene->RunStarts();
  scene->FlushDestroyed();
  dw::Scene::SetActive(nullptr);
}

}  // namespace dwfuzz
