/*
 * Guards and tracks fetches and pushes of the record, and merges a server record into the local
 * one. Fetch and Push pass the same gate, mark themselves running and then throw, so no request
 * starts here. Pull builds on Fetch and does its merging in the completion callback.
 */
#include "data/progression/progression_version_control.h"

#include "data/data_sources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace Velmo::Connect::Progression {

// Factory is declared before Head and so is initialised first; Head uses the member because the
// parameter has been moved from by then.
ProgressionVersionControl::ProgressionVersionControl(const std::string& baseUrl,
                                                     std::shared_ptr<const IUserProgressionDataFactory> factory)
    : FetchUrl(baseUrl + "/fetch"), PushUrl(baseUrl + "/push"), Factory(std::move(factory)), Head(Factory->Empty()) {}

bool ProgressionVersionControl::Refused(const Completion& onComplete) {
  if (IsLocalSchemaOutdated) {
    Engine::Debug::LogError("The local schema is outdated.");
    if (onComplete) onComplete(VersionControlCallResult::Canceled);
    return true;
  }
  if (IsFetchingOrPushing()) {
    if (onComplete) onComplete(VersionControlCallResult::Canceled);
    return true;
  }
  return false;
}

void ProgressionVersionControl::RaiseNotImplemented(bool& runningFlag) {
  runningFlag = false;
  throw NotImplementedError("ProgressionVersionControl does not work with " + Velmo::Sparvo::DataSources::AccountProxyTypeName() +
                            " VelmoConnect Proxy");
}

void ProgressionVersionControl::Fetch(bool /*forceRefresh*/, const Completion& onComplete) {
  if (Refused(onComplete)) return;
  LastFetchTime = static_cast<float>(Engine::Time::RealtimeSinceStartup());
  IsFetching = true;
  RaiseNotImplemented(IsFetching);
}

void ProgressionVersionControl::Push(bool /*forceRefresh*/, const Completion& onComplete) {
  if (Refused(onComplete)) return;
  LastPushTime = static_cast<float>(Engine::Time::RealtimeSinceStartup());
  IsPushing = true;
  RaiseNotImplemented(IsPushing);
}

void ProgressionVersionControl::Pull(const std::function<void(bool)>& onSuccess, const std::function<void()>& onFailure) {
  // A refused fetch arrives here as Canceled and ends in onFailure, whereas NotImplementedError
  // passes out of Pull with neither callback run.
  Fetch(false, [this, onSuccess, onFailure](VersionControlCallResult result) {
    if (result != VersionControlCallResult::Success) {
      if (onFailure) onFailure();
      return;
    }
    if (!Main) {
      if (onSuccess) onSuccess(false);
      return;
    }
    auto merged = Factory->Merge(*Head, *Main);
    merged->MergeBaseTime = Main->MergeBaseTime;
    Head = merged;
    // Dropping Main makes IsHeadBehindMain false; it must wait until the merge and MergeBaseTime
    // have been read from it.
    Main.reset();
    if (onSuccess) onSuccess(true);
  });
}

}  // namespace Velmo::Connect::Progression
