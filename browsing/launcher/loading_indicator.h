#pragma once
// ILoadingIndicator: what shows that an artwork is being opened (the tapped cell's ring, or a
// button's). A launch takes one, or none.
#include <functional>

namespace Velmo::Sparvo {

class ILoadingIndicator {
 public:
  virtual ~ILoadingIndicator() = default;
  virtual void StartLoading() = 0;
  // Ends the indication; onComplete (may be null) runs once it is over.
  virtual void StopLoading(std::function<void()> onComplete) = 0;
};

}  // namespace Velmo::Sparvo
