#pragma once
// The main-thread dispatcher: work posted from any thread runs on the main thread when the
// player loop drains it, at the start of every frame.
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

class MainThread {
 public:
  // The thread that created the running application.
  static std::thread::id Id();
  static bool IsCurrent();
  // Queues work for the main thread. Safe from any thread; never runs the work inline.
  static void Post(std::function<void()> work);
  // Runs the work now when called on the main thread, else posts it.
  static void RunOrPost(std::function<void()> work);

  // Player loop side: runs everything posted so far (work posted meanwhile waits for the next drain).
  static size_t Drain();
  static size_t PendingCount();
  static void BindToCurrentThread();
  static void Clear();
};

}  // namespace Engine
