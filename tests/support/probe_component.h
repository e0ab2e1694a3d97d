#pragma once
// "Probe": the component the test templates under tests/data/content use. It records what its
// fields held when OnCreate ran, so tests can check that fields are set before creation.
#include <string>
#include <vector>

#include "engine/object/scene_object.h"
#include "engine/reflect/registry.h"

namespace dwtest {

class Probe : public dw::Component {
 public:
  int count = 0;
  std::string label;
  dw::Handle<dw::SceneObject> target;
  dw::Color tint;
  std::vector<dw::Vec3> offsets;
  int createdWithCount = -1;
  std::string targetNameAtCreate;
  void OnCreate() override {
    createdWithCount = count;
    if (target) targetNameAtCreate = target->Name();
  }

  static void Register() {
    dw::ComponentRegistry::Get()
        .Register<Probe>("Probe")
        .Field("count", &Probe::count)
        .Field("label", &Probe::label)
        .Field("target", &Probe::target)
        .Field("tint", &Probe::tint)
        .Field("offsets", &Probe::offsets);
  }
};

}  // namespace dwtest
