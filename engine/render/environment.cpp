/*
 * Reads a scene's ambient light and fog settings from JSON and computes how much fog covers a
 * given distance. RenderEnvironment parses once on construction through FromJson, which starts
 * from the defaults, overwrites what reads correctly and collects messages that the constructor
 * logs with the scene's name.
 */
#include "engine/render/environment.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/core/log.h"
#include "engine/object/scene.h"
#include "engine/reflect/field_codec.h"

namespace dw {
namespace {

// Codecs need a context only for references; environment values hold none.
class NoRefs final : public FieldContext {
 public:
  bool CheckOnly() const override { return false; }
  bool HasObjectId(const std::string&) const override { return false; }
  SceneObject* ResolveObject(const std::string&) override { return nullptr; }
  std::shared_ptr<const void> LoadResource(std::type_index, const std::string&) override { return nullptr; }
};

template <class T>
void ReadKey(const nlohmann::json& j, const char* key, T& out, std::vector<std::string>* errors) {
  auto it = j.find(key);
  if (it == j.end()) return;
  NoRefs ctx;
  // The codec works on a copy, so a read that fails halfway cannot leave a partly changed setting
  // behind.
  T value = out;
  std::string err = FieldCodec<T>::Read(*it, value, ctx);
  if (err.empty()) out = value;
  else if (errors) errors->push_back(fmt::format("environment.{}: {}", key, err));
}

}  // namespace

EnvironmentSettings EnvironmentSettings::FromJson(const nlohmann::json& j, std::vector<std::string>* errors) {
  EnvironmentSettings s;
  if (j.is_null()) return s;
  if (!j.is_object()) {
    if (errors) errors->push_back("environment: expected an object, got " + codec_detail::TypeName(j));
    return s;
  }
  ReadKey(j, "ambientColor", s.ambientColor, errors);
  ReadKey(j, "fog", s.fog, errors);
  ReadKey(j, "fogColor", s.fogColor, errors);
  ReadKey(j, "fogDensity", s.fogDensity, errors);
  ReadKey(j, "fogStart", s.fogStart, errors);
  ReadKey(j, "fogEnd", s.fogEnd, errors);
  // A missing key or an empty string leaves `mode` empty, which keeps the default mode without an
  // error.
  std::string mode;
  ReadKey(j, "fogMode", mode, errors);
  if (mode == "linear") s.fogMode = FogMode::Linear;
  else if (mode == "exponential") s.fogMode = FogMode::Exponential;
  else if (mode == "exponentialSquared") s.fogMode = FogMode::ExponentialSquared;
  else if (!mode.empty() && errors)
    errors->push_back("environment.fogMode: unknown mode \"" + mode + "\" (linear, exponential, exponentialSquared)");
  // Negative numbers pass the codec but make no sense as fog values, so each one goes back to its
  // default: a fogEnd of -5 becomes 50.
  const EnvironmentSettings defaults;
  for (auto [key, value, fallback] : {std::tuple{"fogDensity", &s.fogDensity, defaults.fogDensity},
                                      std::tuple{"fogStart", &s.fogStart, defaults.fogStart},
                                      std::tuple{"fogEnd", &s.fogEnd, defaults.fogEnd}}) {
    if (*value >= 0) continue;
    if (errors) errors->push_back(std::string("environment.") + key + ": must not be negative");
    *value = fallback;
  }
  return s;
}

float EnvironmentSettings::FogAmount(float distance) const {
  if (!fog) return 0;
  float visible = 1;
  switch (fogMode) {
    case FogMode::Linear:
      // With start 2 and end 30, distance 16 gives 14 / 28 = 0.5 visible. When end is not beyond
      // start the ramp has no length, so fog switches from none to full at fogEnd instead of
      // dividing by zero or a negative span.
      visible = fogEnd > fogStart ? (fogEnd - distance) / (fogEnd - fogStart) : (distance < fogEnd ? 1.0f : 0.0f);
      break;
    case FogMode::Exponential:
      visible = std::exp(-fogDensity * distance);
      break;
    case FogMode::ExponentialSquared:
      // At density 0.05, distance 10 gives exp(-0.25), about 0.22 fog, against 0.39 in the plain
      // exponential mode; both reach 0.63 at distance 20.
      visible = std::exp(-(fogDensity * distance) * (fogDensity * distance));
      break;
  }
  // The linear ramp exceeds 1 before fogStart and drops below 0 past fogEnd, hence the clamp.
  return 1 - std::clamp(visible, 0.0f, 1.0f);
}

RenderEnvironment::RenderEnvironment(Scene& scene) {
  std::vector<std::string> errors;
  const nlohmann::json& all = scene.Settings();
  // The contains check must come first, because indexing a const json object with an absent key is
  // undefined.
  if (all.is_object() && all.contains("environment")) settings = EnvironmentSettings::FromJson(all["environment"], &errors);
  for (const std::string& e : errors) LogError("scene '{}': {}", scene.Name(), e);
}

}  // namespace dw
