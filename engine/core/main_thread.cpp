/*
 * Keeps a mutex-guarded queue of closures that any thread may fill, and an atomic id of the thread
 * that counts as main. That id starts as the thread that first touches the state, until
 * BindToCurrentThread replaces it.
 */
#include "engine/core/main_thread.h"

#include <atomic>

#include "engine/core/log.h"

namespace Engine {
namespace {

struct DispatcherState {
  std::mutex mutex;
  std::vector<std::function<void()>> queue;
  std::atomic<std::thread::id> mainId{std::this_thread::get_id()};
};

DispatcherState& State() {
  static DispatcherState state;
  return state;
}

}  // namespace

std::thread::id MainThread::Id() { return State().mainId; }
bool MainThread::IsCurrent() { return std::this_thread::get_id() == State().mainId.load(); }
void MainThread::BindToCurrentThread() { State().mainId = std::this_thread::get_id(); }

void MainThread::Post(std::function<void()> work) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.queue.push_back(std::move(work));
}

void MainThread::RunOrPost(std::function<void()> work) {
  if (IsCurrent())
    work();
  else
    Post(std::move(work));
}

size_t MainThread::Drain() {
  auto& s = State();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(s.mutex);
    // Swapping empties the queue in one step, so work can post more without a deadlock or an
    // endless drain.
    batch.swap(s.queue);
  }
  for (auto& work : batch) {
    try {
      work();
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
  return batch.size();
}

size_t MainThread::PendingCount() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.queue.size();
}

void MainThread::Clear() {
  auto& s = State();
  // Declared outside the lock's scope so that the closures are destroyed after unlocking; their
  // destructors may post.
  std::vector<std::function<void()>> dropped;
  {
    std::lock_guard lock(s.mutex);
    dropped.swap(s.queue);
  }
}

}  // namespace Engine
