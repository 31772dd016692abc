#pragma once
// The per-user remote configuration of the own event backend: a data source that fetches it
// (IConfigDataSource, the backend client) and the manager that polls the source until it is up
// to date and hands every update to its receiver (IRemoteConfig; none is set, so a fetched
// configuration is stored and sent with events, never applied).
#include <functional>
#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Velmo::Analytics::RemoteConfig {

using ConfigMap = std::map<std::string, std::string>;
using FetchDataSourceCompletionCallback = std::function<void(bool received)>;

class IConfigDataSource {
 public:
  virtual ~IConfigDataSource() = default;
  virtual Engine::Event<const ConfigMap&>& OnConfigUpdated() = 0;
  virtual ConfigMap CurrentConfig() const = 0;
  virtual bool IsConfigUpToDate() const = 0;
  virtual void Fetch(FetchDataSourceCompletionCallback onComplete, bool makePreviousConfigOutdated) = 0;
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;
  virtual void OnConfigUpdate(const ConfigMap& config) = 0;
};

class RemoteConfigManager {
 public:
  static IConfigDataSource* DataSource();
  // Replaces the source: stops fetching the old one, hands the new one's configuration to the
  // receiver at once and follows its updates. A source removes itself (null) before it goes.
  static void SetDataSource(IConfigDataSource* source);
  static void SetRemoteConfig(IRemoteConfig* receiver);
  // Polls the source on the component: waits for a network, then fetches every 10 s until it
  // is up to date. Throws std::logic_error without a source.
  static void FetchDataSource(Engine::Component& component);
  static void StopFetchingDataSource();
  static bool IsFetchingDataSource();
};

}  // namespace Velmo::Analytics::RemoteConfig
