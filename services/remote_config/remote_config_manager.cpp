/*
 * Keeps one data source, one receiver and the handle of one polling routine in an application-wide
 * service, and passes the source's configurations on to the receiver. A source must be set before
 * fetching starts; the routine then asks it again until it reports itself up to date.
 * Configurations reach the receiver through the source's update event, not through the fetch
 * callback.
 */
#include "services/remote_config/remote_config_manager.h"

#include <memory>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/net/reachability.h"

namespace Velmo::Analytics::RemoteConfig {
namespace {

struct ManagerState final : Engine::Service {
  IConfigDataSource* source = nullptr;
  Engine::Event<const ConfigMap&>::Token token = 0;
  IRemoteConfig* receiver = nullptr;
  Engine::Ref<Engine::Component> pollOwner;
  Engine::RoutineHandle poll;
  bool fetching = false;
};

ManagerState& State() { return Engine::Application::Current().GetService<ManagerState>(); }

void OnConfigUpdate(const ConfigMap& config) {
  if (IRemoteConfig* receiver = State().receiver) receiver->OnConfigUpdate(config);
}

// No source counts as done, so the polling ends when there is nothing left to ask.
bool SourceDone() {
  IConfigDataSource* source = State().source;
  return source == nullptr || source->IsConfigUpToDate();
}

Engine::Routine Poll() {
  State().fetching = true;
  bool announced = false;
  while (Engine::Net::InternetReachability() == Engine::Net::NetworkReachability::NotReachable) {
    if (!announced) Engine::Debug::Log("Waiting for network to be reachable to fetch remote config...");
    announced = true;
    co_await Engine::WaitForSecondsRealtime(1);
  }
  for (int tries = 0;;) {
    IConfigDataSource* source = State().source;
    if (source == nullptr) break;
    ++tries;
    // The callback shares ownership of the flag, as it may run after the routine was stopped and
    // its locals are gone.
    auto completed = std::make_shared<bool>(false);
    // Only the first try marks the previous configuration outdated. The callback's result is
    // ignored: IsConfigUpToDate decides whether to go on.
    source->Fetch([completed](bool) { *completed = true; }, tries == 1);
    auto answered = Engine::WaitUntil([completed] { return *completed; });
    co_await answered;
    if (SourceDone()) break;
    co_await Engine::WaitForSecondsRealtime(10);
    // Asked again after the pause, since an update within those 10 s makes another request
    // needless.
    if (SourceDone()) break;
  }
  State().fetching = false;
}

}  // namespace

IConfigDataSource* RemoteConfigManager::DataSource() { return State().source; }

void RemoteConfigManager::SetDataSource(IConfigDataSource* source) {
  ManagerState& state = State();
  if (state.source) {
    // The token belongs to the old source's event, so it is used before source and token are
    // overwritten.
    state.source->OnConfigUpdated().Unsubscribe(state.token);
    StopFetchingDataSource();
  }
  state.source = source;
  if (!source) return;
  OnConfigUpdate(source->CurrentConfig());
  state.token = source->OnConfigUpdated().Subscribe(OnConfigUpdate);
}

// Only stores the pointer: a receiver set after the source gets nothing until the next update.
void RemoteConfigManager::SetRemoteConfig(IRemoteConfig* receiver) { State().receiver = receiver; }

void RemoteConfigManager::FetchDataSource(Engine::Component& component) {
  if (!State().source)
    throw std::logic_error(
        "The data source to fetch is null, set RemoteConfigManager.DataSource before trying to fetch data.");
  StopFetchingDataSource();
  ManagerState& state = State();
  state.pollOwner = &component;
  state.poll = component.StartRoutine(Poll());
}

void RemoteConfigManager::StopFetchingDataSource() {
  ManagerState& state = State();
  if (Engine::Component* owner = state.pollOwner.Get()) owner->StopRoutine(state.poll);
  state.pollOwner.Reset();
  state.poll = {};
  state.fetching = false;
}

bool RemoteConfigManager::IsFetchingDataSource() { return State().fetching; }

}  // namespace Velmo::Analytics::RemoteConfig
