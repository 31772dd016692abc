#pragma once
// The libcurl transport: one worker thread drives every request through curl's multi
// interface; outcomes go back to the main thread through Engine::MainThread::Post.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/transport.h"

namespace Engine::Net {

class CurlTransport final : public Transport {
 public:
  CurlTransport();
  // Stops the worker; requests still in flight are dropped.
  ~CurlTransport() override;

  void Start(RequestId id, const RequestSpec& spec, Completion complete) override;
  void Cancel(RequestId id) override;

 private:
  struct Job;
  void Run();

  std::mutex mutex_;
  std::vector<std::unique_ptr<Job>> incoming_;
  std::vector<RequestId> cancelled_;
  bool stop_ = false;
  void* multi_ = nullptr;  // CURLM*
  std::thread worker_;
};

}  // namespace Engine::Net
