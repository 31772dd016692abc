#pragma once
// BackgroundWriter: one worker thread that runs file jobs in the order they were posted. Jobs
// must not touch scene objects; results go back with Engine::MainThread::Post. The thread
// starts with the first job; the destructor lets the queued jobs finish, then joins.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Velmo::Sparvo {

class BackgroundWriter {
 public:
  BackgroundWriter() = default;
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  void Post(std::function<void()> job);
  // Blocks until every job posted so far has ended.
  void WaitIdle();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace Velmo::Sparvo
