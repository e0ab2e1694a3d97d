// Navigation costs on a hotel-sized level (5 storeys of 40 x 20 m with rooms and ramps):
// crowd step per agent count (all in full detail, or most far from the focus), path queries,
// navmesh build and bake load.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "engine/core/log.h"
#include "engine/navigation/navigation_system.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/navigation/navmesh_bake.h"
#include "engine/object/scene.h"
#include "tests/engine/navigation/nav_fixtures.h"

namespace {

constexpr int kFloors = 5;

const navtest::Soup& Hotel() {
  static const navtest::Soup soup = navtest::HotelLevel(kFloors);
  return soup;
}

void Quiet() { dw::SetLogSink([](dw::LogLevel, std::string_view) {}); }

// A random walkable point of the hotel: a room or the corridor of a random storey.
dw::Vec3 RandomPoint(dw::Scene& scene, std::mt19937& rng) {
  std::uniform_real_distribution<float> x(1, 39), z(1, 19);
  std::uniform_int_distribution<int> floor(0, kFloors - 1);
  for (int tries = 0; tries < 100; ++tries) {
    dw::NavMeshHit hit;
    if (dw::NavMesh::SamplePosition(scene, {x(rng), static_cast<float>(floor(rng)) * 3 + 0.5f, z(rng)}, hit, 1.0f))
      return hit.position;
  }
  return {20, 0, 10};
}

// Range 1: a focus point at one end of the ground floor with a 10 m radius, so agents elsewhere
// steer cheaply (0: no focus, every agent in full detail).
void BM_CrowdStep(benchmark::State& state) {
  Quiet();
  dw::Scene scene("Hotel");
  auto& nav = scene.System<dw::NavigationSystem>();
  if (!nav.BuildFromTriangles(Hotel().v, Hotel().i, {})) {
    state.SkipWithError("navmesh build failed");
    return;
  }
  if (state.range(1)) {
    nav.SetFocusPoints({{3, 1.7f, 10}});
    nav.SetDetailRadius(10);
  }
  std::mt19937 rng(7);
  std::vector<dw::NavMeshAgent*> agents;
  for (int k = 0; k < state.range(0); ++k) {
    dw::SceneObject* o = scene.CreateObject("Agent");
    o->GetTransform().SetPosition(RandomPoint(scene, rng));
    agents.push_back(o->AddComponent<dw::NavMeshAgent>());
  }
  for (auto* a : agents) a->SetDestination(RandomPoint(scene, rng));
  for (int warm = 0; warm < 30; ++warm) nav.BeforeUpdate(1.0f / 60);
  long long frame = 0;
  for (auto _ : state) {
    nav.BeforeUpdate(1.0f / 60);
    // Agents that arrived pick a new destination, as wandering characters do.
    auto* a = agents[static_cast<size_t>(frame++) % agents.size()];
    if (!a->hasPath() && !a->pathPending()) a->SetDestination(RandomPoint(scene, rng));
  }
  state.counters["agents"] = static_cast<double>(nav.ActiveAgentCount());
  int detailed = 0;
  for (auto* a : agents) detailed += a->steersInDetail();
  state.counters["in_detail"] = detailed;
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CrowdStep)
    ->ArgsProduct({{1, 10, 100, 500}, {0}})
    ->Args({100, 1})
    ->Args({500, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_PathAcrossFloors(benchmark::State& state) {
  Quiet();
  dw::Scene scene("Hotel");
  scene.System<dw::NavigationSystem>().BuildFromTriangles(Hotel().v, Hotel().i, {});
  dw::NavMeshPath path;
  for (auto _ : state) {
    // Ground-floor room to a top-floor room at the far end: every ramp on the way.
    dw::NavMesh::CalculatePath(scene, {37, 0, 3}, {37, 12, 17}, dw::NavMesh::kAllAreas, path);
    benchmark::DoNotOptimize(path.corners.data());
  }
  state.counters["corners"] = static_cast<double>(path.corners.size());
  state.counters["complete"] = path.status == dw::NavMeshPathStatus::Complete ? 1 : 0;
}
BENCHMARK(BM_PathAcrossFloors)->Unit(benchmark::kMicrosecond);

void BM_BuildHotel(benchmark::State& state) {
  Quiet();
  for (auto _ : state) {
    dw::Scene scene("Hotel");
    benchmark::DoNotOptimize(scene.System<dw::NavigationSystem>().BuildFromTriangles(Hotel().v, Hotel().i, {}));
  }
  state.counters["triangles"] = static_cast<double>(Hotel().i.size() / 3);
}
BENCHMARK(BM_BuildHotel)->Unit(benchmark::kMillisecond);

void BM_LoadHotelBake(benchmark::State& state) {
  Quiet();
  const std::string file = (std::filesystem::temp_directory_path() / "dw_bench_hotel.bin").string();
  if (!dw::BakeNavMesh(Hotel().v, Hotel().i, {}, file)) {
    state.SkipWithError("bake failed");
    return;
  }
  for (auto _ : state) {
    dw::Scene scene("Hotel");
    benchmark::DoNotOptimize(scene.System<dw::NavigationSystem>().LoadBake(file, {}));
  }
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
  std::filesystem::remove(file);
}
BENCHMARK(BM_LoadHotelBake)->Unit(benchmark::kMillisecond);

}  // namespace
