// Scene file loads with every engine and game component registered: the engine check scene and
// the largest scene in content/. Caches are dropped before each load so templates are parsed again.
// BM_LoadEvery* load every mesh / material file of content/ with cold caches, to split the cost
// of a first scene load by kind.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game/game_app.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/resources/resources.h"
#include "engine/resources/scene_file.h"

namespace {

// The scene whose file is the largest; templates it places are not counted in the size.
std::string LargestScene() {
  std::string best;
  std::uintmax_t bestSize = 0;
  for (const auto& e : std::filesystem::directory_iterator(std::string(DW_CONTENT_DIR) + "/Scenes"))
    if (e.path().extension() == ".json" && e.file_size() > bestSize) {
      bestSize = e.file_size();
      best = e.path().stem().string();
    }
  return best;
}

void Setup() {
  dw::SetLogSink([](dw::LogLevel, std::string_view) {});
  dw::Resources::SetContentRoot(DW_CONTENT_DIR);
  duskwell::RegisterEverything();
}

void LoadScene(benchmark::State& state, const std::string& name, bool cold) {
  Setup();
  if (!dw::LoadSceneFile(name)) return state.SkipWithError(("scene " + name + " did not load").c_str());
  for (auto _ : state) {
    if (cold) dw::Resources::ClearCache();
    std::unique_ptr<dw::Scene> scene = dw::LoadSceneFile(name);
    benchmark::DoNotOptimize(scene.get());
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
  state.SetLabel(name);
}

void BM_LoadEngineCheck(benchmark::State& state) { LoadScene(state, "EngineCheck", state.range(0) != 0); }
void BM_LoadLargestScene(benchmark::State& state) { LoadScene(state, LargestScene(), state.range(0) != 0); }

// Resource paths (relative to content/, no extension) of every file with one of `extensions`.
std::vector<std::string> ContentPaths(std::initializer_list<const char*> extensions) {
  std::vector<std::string> paths;
  const std::filesystem::path root(DW_CONTENT_DIR);
  for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    for (const char* ext : extensions)
      if (e.path().extension() == ext) {
        std::filesystem::path rel = std::filesystem::relative(e.path(), root);
        paths.push_back(rel.replace_extension().generic_string());
      }
  }
  return paths;
}

template <class R>
void LoadEvery(benchmark::State& state, std::initializer_list<const char*> extensions) {
  Setup();
  const std::vector<std::string> paths = ContentPaths(extensions);
  size_t loaded = 0;
  for (auto _ : state) {
    dw::Resources::ClearCache();
    loaded = 0;
    for (const std::string& p : paths) loaded += dw::Resources::Load<R>(p) != nullptr;
  }
  state.counters["files"] = static_cast<double>(paths.size());
  state.counters["loaded"] = static_cast<double>(loaded);
}

// Materials include their textures (as the renderer would get them before the first draw).
void BM_LoadEveryMesh(benchmark::State& state) { LoadEvery<dw::Mesh>(state, {".glb", ".gltf"}); }
void BM_LoadEveryMaterial(benchmark::State& state) { LoadEvery<dw::Material>(state, {".mat"}); }
BENCHMARK(BM_LoadEveryMesh)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadEveryMaterial)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Arg 1: resource caches dropped first (templates, meshes, fonts parsed again); 0: cached.
BENCHMARK(BM_LoadEngineCheck)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadLargestScene)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
