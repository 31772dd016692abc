#pragma once
// ILoadingIndicator: what shows that an artwork is being opened (the tapped cell's ring, or a
// button's). A launch takes one, or none.
#include <functional>
#include <memory>

#include "engine/core/object.h"

namespace Velmo::Sparvo {

class ILoadingIndicator {
 public:
  virtual ~ILoadingIndicator() = default;
  virtual void StartLoading() = 0;
  // Ends the indication; onComplete (may be null) runs once it is over.
  virtual void StopLoading(std::function<void()> onComplete) = 0;
};

// A scene object that is an indicator (a cell), held by a launch without owning it: calls reach
// it while it lives; once it is destroyed they are skipped and a completion still runs.
class SceneLoadingIndicator final : public ILoadingIndicator {
 public:
  template <class T>
  static std::shared_ptr<ILoadingIndicator> Of(T& indicator) {
    return std::make_shared<SceneLoadingIndicator>(Engine::Ref<ILoadingIndicator>(&indicator, indicator));
  }
  explicit SceneLoadingIndicator(Engine::Ref<ILoadingIndicator> indicator) : indicator_(std::move(indicator)) {}

  void StartLoading() override {
    if (indicator_) indicator_->StartLoading();
  }
  void StopLoading(std::function<void()> onComplete) override {
    if (indicator_)
      indicator_->StopLoading(std::move(onComplete));
    else if (onComplete)
      onComplete();
  }

 private:
  Engine::Ref<ILoadingIndicator> indicator_;
};

}  // namespace Velmo::Sparvo
