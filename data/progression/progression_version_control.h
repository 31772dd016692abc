#pragma once
// ProgressionVersionControl: the client that would synchronise the record with the server
// through pre-signed URLs. Dormant in this game: Fetch and Push raise NotImplementedError where
// a request would start.
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "data/progression/a_user_progression_data.h"

namespace Velmo::Connect::Progression {

class NotImplementedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

class ProgressionVersionControl {
 public:
  struct PreSignedUrlResult {
    std::string url;
    std::string method = "PUT";
    std::map<std::string, std::string> headers;
  };
  using Completion = std::function<void(VersionControlCallResult)>;

  ProgressionVersionControl(const std::string& baseUrl, std::shared_ptr<const IUserProgressionDataFactory> factory);

  // Gates: an outdated local schema ("The local schema is outdated." logged) or a running fetch
  // or push completes with Canceled. Otherwise the state is marked and NotImplementedError
  // "ProgressionVersionControl does not work with <proxy type> VelmoConnect Proxy" is raised
  // (the running flag is cleared first, so a later call is not refused for ever).
  void Fetch(bool forceRefresh, const Completion& onComplete);
  void Push(bool forceRefresh, const Completion& onComplete);
  // A fetch; on success with a server record, Head becomes the merge of Head and Main.
  void Pull(const std::function<void(bool changed)>& onSuccess, const std::function<void()>& onFailure);
  void SetHead(std::shared_ptr<AUserProgressionData> data) { Head = std::move(data); }

  bool IsHeadBehindMain() const { return Main != nullptr; }
  bool IsFetchingOrPushing() const { return IsFetching || IsPushing; }

  std::string FetchUrl;
  std::string PushUrl;
  std::shared_ptr<const IUserProgressionDataFactory> Factory;
  std::shared_ptr<AUserProgressionData> Main;
  std::shared_ptr<AUserProgressionData> Head;
  bool IsFetching = false;
  bool IsPushing = false;
  VersionControlCallResult LastFetchStatus = VersionControlCallResult::Canceled;
  VersionControlCallResult LastPushStatus = VersionControlCallResult::Canceled;
  float LastFetchTime = std::numeric_limits<float>::lowest();
  float LastPushTime = std::numeric_limits<float>::lowest();
  bool HasAlreadySuccessfullyFetchedDuringThisSession = false;
  bool IsLocalSchemaOutdated = false;

 private:
  bool Refused(const Completion& onComplete);
  [[noreturn]] void RaiseNotImplemented(bool& runningFlag);
};

}  // namespace Velmo::Connect::Progression
