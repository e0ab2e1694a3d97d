/*
 * Reads UI calls from JSON and runs them. Reading checks the component type and operation against
 * the registry, so a misspelt name is reported there, while the argument is only tried when the
 * call runs. A missing target, a missing component or an argument that does not fit is logged, and
 * the next call still runs.
 */
#include "engine/ui/ui_call.h"

#include "engine/core/log.h"
#include "engine/reflect/registry.h"

namespace dw {

std::string FieldCodec<UiCall>::Read(const nlohmann::json& j, UiCall& out, FieldContext& ctx) {
  if (!j.is_object()) return codec_detail::Expected("{\"target\", \"component\", \"operation\"} object", j);
  UiCall call;
  for (const auto& [key, value] : j.items())
    if (key != "target" && key != "component" && key != "operation" && key != "arg") return "unknown key '" + key + "'";
  if (!j.contains("component") || !j["component"].is_string()) return "'component': expected a component type name";
  if (!j.contains("operation") || !j["operation"].is_string()) return "'operation': expected an operation name";
  call.component = j["component"].get<std::string>();
  call.operation = j["operation"].get<std::string>();
  const TypeInfo* type = ComponentRegistry::Get().Find(call.component);
  if (!type) return "'component': unknown component type '" + call.component + "'";
  if (!type->FindOperation(call.operation))
    return "'operation': " + call.component + " has no operation '" + call.operation + "'";
  std::string id;
  if (std::string err = codec_detail::ReadRefId(j.contains("target") ? j["target"] : nlohmann::json(), id, ctx); !err.empty())
    return "'target': " + err;
  if (id.empty()) return "'target': expected the \"#id\" of the object to call";
  if (j.contains("arg")) call.arg = j["arg"];
  // With CheckOnly the reference is read but not resolved, so target stays empty.
  if (!ctx.CheckOnly()) call.target = ctx.ResolveObject(id);
  // Written only once all checks have passed, so an error leaves out as it was.
  out = std::move(call);
  return {};
}

void InvokeCalls(const std::vector<UiCall>& calls, const nlohmann::json& value) {
  const auto copy = calls;  // a call may destroy the widget that holds the list
  for (const UiCall& call : copy) {
    // Looked up per call, since an earlier call in the list may have destroyed this target.
    SceneObject* target = call.target.Get();
    if (!target) {
      LogWarning("ui call {}.{}: the target object is gone", call.component, call.operation);
      continue;
    }
    Component* c = target->GetComponentByName(call.component);
    if (!c) {
      LogError("ui call {}.{}: object '{}' has no {}", call.component, call.operation, target->Name(), call.component);
      continue;
    }
    try {
      // The call's own arg wins over the event's value: with "arg": 2 a toggle passes 2, not true.
      // An explicit null counts as no arg.
      ComponentRegistry::Get().Call(*c, call.operation, call.arg.is_null() ? value : call.arg);
    } catch (const nlohmann::json::exception& e) {
      LogError("ui call {}.{} on '{}': the argument does not fit: {}", call.component, call.operation, target->Name(), e.what());
    }
  }
}

}  // namespace dw
