// Layout and draw-list cost of a busy canvas: 200 labels, as a full inventory window might hold.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/object/scene.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

struct BusyCanvas {
  dw::Scene scene{"bench"};
  std::vector<dw::Text*> texts;
  explicit BusyCanvas(int count) {
    static const bool once = [] {
      dw::RegisterResourceLoaders();
      dw::RegisterUiComponents();
      return true;
    }();
    (void)once;
    dw::Resources::SetContentRoot(DW_CONTENT_DIR);
    dw::SceneObject* canvas = scene.CreateObject("Canvas");
    auto* c = canvas->AddComponent<dw::Canvas>();
    c->referenceResolution = {1280, 720};
    static const char* kLabels[] = {"Apple x 3", "Вода: 100", "コイン 250", "열쇠 1", "مفتاح", "Flashlight battery"};
    for (int i = 0; i < count; ++i) {
      dw::SceneObject* o = scene.CreateObject("Label", &canvas->GetTransform());
      auto* rt = o->AddComponent<dw::RectTransform>();
      rt->anchorMin = rt->anchorMax = {0, 0};
      rt->pivot = {0, 0};
      rt->anchoredPosition = {static_cast<float>(i % 10) * 128.0f, static_cast<float>(i / 10) * 36.0f};
      rt->sizeDelta = {120, 32};
      auto* t = o->AddComponent<dw::Text>();
      t->text = kLabels[i % 6];
      t->fontSize = 18;
      texts.push_back(t);
    }
  }
};

// Steady state: the texts stay the same, layouts are cached, quads are rebuilt every frame.
void BM_BuildDrawList200Texts(benchmark::State& state) {
  BusyCanvas busy(200);
  dw::DrawList2D list;
  for (auto _ : state) {
    busy.scene.System<dw::UiSystem>().BuildDrawList(1920, 1080, list);
    benchmark::DoNotOptimize(list.quads.data());
  }
  state.counters["quads"] = static_cast<double>(list.quads.size());
}
BENCHMARK(BM_BuildDrawList200Texts)->Unit(benchmark::kMicrosecond);

// A headless frame's UI work with no pointer: the kept layout is checked and nothing is laid out.
void BM_SteadyPointerFrame200Texts(benchmark::State& state) {
  BusyCanvas busy(200);
  dw::UiSystem& ui = busy.scene.System<dw::UiSystem>();
  const std::vector<dw::PointerSample> none;
  for (auto _ : state) {
    ui.ProcessPointerSamples(1920, 1080, none);
    benchmark::DoNotOptimize(ui.PointerTakenThisFrame());
  }
}
BENCHMARK(BM_SteadyPointerFrame200Texts)->Unit(benchmark::kMicrosecond);

// One label moves every frame: its canvas is laid out again, the texts keep their shaping.
void BM_OneMovingLabel200Texts(benchmark::State& state) {
  BusyCanvas busy(200);
  dw::DrawList2D list;
  auto* moving = busy.texts[0]->Object().GetComponent<dw::RectTransform>();
  int frame = 0;
  for (auto _ : state) {
    moving->anchoredPosition.x = static_cast<float>(++frame % 100);
    busy.scene.System<dw::UiSystem>().BuildDrawList(1920, 1080, list);
    benchmark::DoNotOptimize(list.quads.data());
  }
}
BENCHMARK(BM_OneMovingLabel200Texts)->Unit(benchmark::kMicrosecond);

// Worst case: every text changes every frame (a counter on each label), so each is shaped again.
void BM_RelayoutAndBuild200Texts(benchmark::State& state) {
  BusyCanvas busy(200);
  dw::DrawList2D list;
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < busy.texts.size(); ++i) busy.texts[i]->SetText("Coins " + std::to_string(frame + static_cast<int>(i)));
    busy.scene.System<dw::UiSystem>().BuildDrawList(1920, 1080, list);
    benchmark::DoNotOptimize(list.quads.data());
  }
}
BENCHMARK(BM_RelayoutAndBuild200Texts)->Unit(benchmark::kMicrosecond);

}  // namespace
