#pragma once
// SequentialActionQueue: a queue of actions that each report their end through a callback.
// Only its empty construction is used so far.
#include <functional>
#include <queue>

namespace Velmo::Utility::ActionQueue {

class SequentialActionQueue {
 public:
  // Queued work: runs, then calls `callback` when it has ended.
  using Callbackable = std::function<void(std::function<void()> callback)>;

  SequentialActionQueue() = default;

  std::function<void()> OnQueueStart;
  std::function<void()> OnQueueStop;
  std::function<void()> onCurrentActionEnds;
  std::queue<Callbackable> callbackableQueue;

  bool IsOpen() const { return isOpen_; }
  bool IsRunning() const { return isRunning_; }

 private:
  bool isOpen_ = false;
  bool isRunning_ = false;
};

}  // namespace Velmo::Utility::ActionQueue
