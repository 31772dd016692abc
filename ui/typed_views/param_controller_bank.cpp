/*
 * Keeps the list of parameter assets and finds one by the last part of its resource name. A load
 * reads and checks the entries, then OnEnable runs Init, which puts the bank in a service of the
 * application and builds the name index. Lookups use that index, not the list, so a later change
 * to _params shows only after RefreshCache.
 */
#include "ui/typed_views/param_controller_bank.h"

#include <optional>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/application.h"

namespace Velmo::UI {

namespace {

// The bank of the running application and its index by name.
struct BankState : Engine::Service {
  std::shared_ptr<ParamControllerBank> instance;
  // Has no value until a bank is indexed; ResourceOf then throws as it does for an unknown name.
  std::optional<std::unordered_map<std::string, std::string>> name2param;
};

BankState& State() { return Engine::Application::Current().GetService<BankState>(); }

}  // namespace

void ParamControllerBank::LoadUIControllerParamBank() { Engine::EditorAssets::Load<ParamControllerBank>(kResourceName); }

ParamControllerBank* ParamControllerBank::Instance() {
  if (!Engine::Application::HasCurrent()) return nullptr;
  return State().instance.get();
}

std::string ParamControllerBank::AssetNameOf(const std::string& resourceName) {
  const size_t slash = resourceName.find_last_of('/');
  return slash == std::string::npos ? resourceName : resourceName.substr(slash + 1);
}

void ParamControllerBank::Read(const Engine::AssetReader& r) {
  _params.clear();
  std::unordered_set<std::string> names;
  const std::vector<Engine::AssetReader> entries = r.Elements("_params");
  for (size_t i = 0; i < entries.size(); ++i) {
    const Engine::AssetReader& entry = entries[i];
    const std::string key = "_params[" + std::to_string(i) + "]";
    const std::string resource = entry.As<std::string>();
    if (!Engine::EditorAssets::Exists(resource)) r.Fail(key, "unknown reference '" + resource + "'");
    // Compares asset names, not whole resource names: "Popups/Shop" and "Menus/Shop" clash, as
    // both would be indexed as "Shop".
    if (!names.insert(AssetNameOf(resource)).second) r.Fail(key, "duplicate name '" + AssetNameOf(resource) + "'");
    _params.push_back(resource);
  }
  r.RejectUnread();
}

void ParamControllerBank::Init() {
  // Needs a shared_ptr that already owns the bank. It comes before RefreshCache, which reads the
  // entries through this pointer and returns early when it is null.
  State().instance = shared_from_this();
  RefreshCache();
}

void ParamControllerBank::RefreshCache() {
  BankState& state = State();
  if (!state.instance) return;
  // Starts from an empty index, so names no longer in the list do not linger.
  auto& index = state.name2param.emplace();
  index.reserve(state.instance->_params.size());
  for (const std::string& resource : state.instance->_params) {
    const std::string name = AssetNameOf(resource);
    if (!index.emplace(name, resource).second)
      throw std::invalid_argument("An item with the same key has already been added. Key: " + name);
  }
}

std::string ParamControllerBank::ResourceOf(const std::string& name) {
  BankState& state = State();
  if (state.name2param) {
    if (const auto it = state.name2param->find(name); it != state.name2param->end()) return it->second;
  }
  throw KeyNotFoundError("The given key '" + name + "' was not present in the dictionary.");
}

}  // namespace Velmo::UI
