// Cost of the object model's hot paths: placing and destroying templates, raising events.
#include <benchmark/benchmark.h>

#include "engine/reflect/registry.h"
#include "engine/resources/instantiate.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "game/core/EventManager.h"

namespace {

// One number, one string and one object reference, so a template using it exercises each of these
// field kinds when it is parsed.
class Probe : public dw::Component {
 public:
  int count = 0;
  std::string label;
  dw::Handle<dw::SceneObject> target;
};

dw::TemplatePtr MakeTemplate() {
  // Both template benchmarks call this, and the library may run a benchmark function several times
  // to find its iteration count, so the flag keeps Probe from being registered twice.
  static bool registered = false;
  if (!registered) {
    dw::ComponentRegistry::Get().Register<Probe>("Probe").Field("count", &Probe::count).Field("label", &Probe::label).Field(
        "target", &Probe::target);
    registered = true;
  }
  // A window-sized template: a root and 8 children, each with a component and a reference.
  nlohmann::json root = {{"name", "Window"}, {"id", "root"}, {"components", {{{"type", "Probe"}, {"count", 1}}}}};
  for (int i = 0; i < 8; ++i)
    root["children"].push_back({{"name", "Child" + std::to_string(i)},
                                {"position", {i, 0, 0}},
                                {"components", {{{"type", "Probe"}, {"label", "x"}, {"target", "#root"}}}}});
  std::string error;
  return dw::Template::Parse(root, "bench.json", "Bench/Window", error);
}

void BM_InstantiateAndDestroyTemplate(benchmark::State& state) {
  dw::TemplatePtr t = MakeTemplate();
  dw::Scene scene("Bench");
  for (auto _ : state) {
    dw::SceneObject* o = dw::Instantiate(t, scene);
    scene.Destroy(o);
    // Destroy only queues the object. Flushing inside the loop charges the real teardown to each
    // iteration and keeps the scene from growing as the run gets longer.
    scene.FlushDestroyed();
  }
  // One root plus 8 children is 9 objects per iteration, so the reported rate is objects per
  // second, not templates.
  state.SetItemsProcessed(state.iterations() * 9);
}
BENCHMARK(BM_InstantiateAndDestroyTemplate);

void BM_ParseTemplate(benchmark::State& state) {
  // Called only for its side effect: Probe must be registered before the loop parses templates
  // that name it. The returned template is dropped.
  MakeTemplate();
  nlohmann::json root = {{"name", "Window"}, {"id", "root"}, {"components", {{{"type", "Probe"}, {"count", 1}}}}};
  for (int i = 0; i < 8; ++i)
    root["children"].push_back({{"name", "C"}, {"components", {{{"type", "Probe"}, {"target", "#root"}}}}});
  for (auto _ : state) {
    std::string error;
    // The JSON tree is built once above, so the loop measures turning it into a template and not
    // the building of its input.
    benchmark::DoNotOptimize(dw::Template::Parse(root, "bench.json", "Bench/Window", error));
  }
}
BENCHMARK(BM_ParseTemplate);

void BM_TriggerEvent(benchmark::State& state) {
  dw::Scene scene("Bench");
  auto* bus = scene.CreateObject("StaticS")->AddComponent<duskwell::EventManager>();
  // No frame loop runs here, so the bus is initialized by hand before the static StartListening
  // and TriggerEvent calls.
  bus->_Initialization();
  auto* owner = scene.CreateObject("L")->AddComponent<Probe>();
  int hits = 0;
  for (int i = 0; i < state.range(0); ++i)
    duskwell::EventManager::StartListening("changeMoney", owner, "On", [&hits](const duskwell::EventData&) { ++hits; });
  for (auto _ : state) duskwell::EventManager::TriggerEvent("changeMoney");
  benchmark::DoNotOptimize(hits);
  // Counts listener calls rather than triggers: with Arg(64) one iteration adds 64 items, which
  // makes the rates of the three sizes comparable.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TriggerEvent)->Arg(1)->Arg(8)->Arg(64);

}  // namespace
