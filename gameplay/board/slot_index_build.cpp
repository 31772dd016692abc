/*
 * Builds the index on a detached thread: the worker's lambda shares ownership of the build and the
 * model, so both outlive a caller that lets go.
 */
#include "gameplay/board/slot_index_build.h"

#include <thread>

#include "engine/core/log.h"

namespace Velmo::Gameplay::Sparvo {

std::shared_ptr<SlotIndexBuild> SlotIndexBuild::Start(std::shared_ptr<DrawingModel> model) {
  auto build = std::make_shared<SlotIndexBuild>();
  std::thread([build, model = std::move(model)]() mutable { build->Run(std::move(model)); }).detach();
  return build;
}

void SlotIndexBuild::Run(std::shared_ptr<DrawingModel> model) {
  try {
    if (!Cancelled()) {
      auto index = std::make_unique<SlotIndex>();
      index->tree.BulkLoad(std::span<Slot>(model->slots));
      // Moved only after BulkLoad, because the move leaves the local pointer empty.
      index->model = std::move(model);
      if (!Cancelled()) {
        index_ = std::move(index);
        ready_.store(true, std::memory_order_release);
      }
    }
  } catch (const std::exception& e) {
    Engine::Debug::LogError(std::string("[BoardView] The slot index could not be built: ") + e.what());
  }
  // Reached after success, cancellation or a caught std::exception, so Wait returns even if
  // Index() stays null.
  std::lock_guard lock(mutex_);
  done_ = true;
  doneSignal_.notify_all();
}

void SlotIndexBuild::Wait() {
  std::unique_lock lock(mutex_);
  doneSignal_.wait(lock, [this] { return done_; });
}

}  // namespace Velmo::Gameplay::Sparvo
