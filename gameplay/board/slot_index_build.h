#pragma once
// SlotIndexBuild: the board's slot index, bulk-loaded on a worker thread and published whole.
// The worker holds the model (and so its slots) by shared ownership and writes only into the
// build it was given; the board reads the index once the build says it is ready (release on
// the worker, acquire on the main thread). A board that goes first cancels the build: the
// worker then drops what it made, and nothing of the board is touched.
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

#include "gameplay/model/drawing_model.h"
#include "gameplay/spatial/rtree.h"

namespace Velmo::Gameplay::Sparvo {

struct SlotIndex {
  std::shared_ptr<const DrawingModel> model;  // keeps the indexed slots alive
  RTree<Slot> tree;
};

class SlotIndexBuild {
 public:
  // Starts bulk-loading the model's slots. Their envelopes must already be computed.
  static std::shared_ptr<SlotIndexBuild> Start(std::shared_ptr<DrawingModel> model);

  // The index once published; null before (and forever after a failed or cancelled build).
  const SlotIndex* Index() const { return ready_.load(std::memory_order_acquire) ? index_.get() : nullptr; }
  void Cancel() { cancelled_.store(true, std::memory_order_release); }
  bool Cancelled() const { return cancelled_.load(std::memory_order_acquire); }
  // Blocks until the worker is done (tests and benchmarks; the game never waits).
  void Wait();

 private:
  void Run(std::shared_ptr<DrawingModel> model);

  std::unique_ptr<SlotIndex> index_;
  std::atomic<bool> ready_{false};
  std::atomic<bool> cancelled_{false};
  std::mutex mutex_;
  std::condition_variable doneSignal_;
  bool done_ = false;
};

}  // namespace Velmo::Gameplay::Sparvo
