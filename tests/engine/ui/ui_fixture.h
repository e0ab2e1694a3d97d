#pragma once
// Shared set-up for the UI tests: content root, registered components, log capture and a few
// builders for canvases and boxes made in code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "engine/resources/register.h"
#include "engine/resources/resources.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/register.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace dwtest {

class LogCapture {
 public:
  LogCapture() {
    previous_ = dw::SetLogSink([this](dw::LogLevel level, std::string_view text) {
      if (level != dw::LogLevel::Info) lines.emplace_back(text);
    });
  }
  ~LogCapture() { dw::SetLogSink(previous_); }
  [[nodiscard]] bool Contains(std::string_view part) const {
    for (const std::string& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  dw::LogSink previous_;
};

inline void SetUpUi() {
  static const bool once = [] {
    dw::RegisterResourceLoaders();
    dw::RegisterUiComponents();
    return true;
  }();
  (void)once;
  dw::Resources::SetContentRoot(DW_CONTENT_DIR);
}

inline std::shared_ptr<const dw::Font> UiFont() {
  SetUpUi();
  return dw::Resources::Load<dw::Font>("Fonts/OskoArial");
}

inline dw::SceneObject* MakeCanvas(dw::Scene& scene, int sortingOrder, const std::string& name = "Canvas") {
  dw::SceneObject* o = scene.CreateObject(name);
  o->AddComponent<dw::Canvas>()->sortingOrder = sortingOrder;
  return o;
}

// A box anchored at the parent's bottom-left corner: `min` and `size` in canvas units, y up.
inline dw::SceneObject* MakeBox(dw::Scene& scene, dw::SceneObject* parent, dw::Vec2 min, dw::Vec2 size,
                                const std::string& name = "Box", bool withImage = true) {
  dw::SceneObject* o = scene.CreateObject(name, &parent->GetTransform());
  auto* rt = o->AddComponent<dw::RectTransform>();
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->anchoredPosition = min;
  rt->sizeDelta = size;
  if (withImage) o->AddComponent<dw::Image>();
  return o;
}

}  // namespace dwtest
