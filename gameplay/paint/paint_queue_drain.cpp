/*
 * Spreads a backlog of waiting orders over fixed steps, working from the queue length passed in at
 * each call.
 */
#include "gameplay/paint/paint_queue_drain.h"

#include <algorithm>
#include <cmath>

namespace Velmo::Gameplay::Sparvo {

int PaintQueueDrain::Step(int queueLength, float bufferDuration, float fixedStep, int minCountPerBuffer) {
  // (A hair over the quotient, so 0.3 s of 0.1 s steps is 3 steps, not 2.999...)
  const double frames = fixedStep > 0 ? std::floor(static_cast<double>(bufferDuration) / fixedStep + 1e-6) : 1;
  maxFrameCountToEmptyQueue = std::max(1, static_cast<int>(std::min(frames, 1e9)));
  minAnimationCountToDequeue = minCountPerBuffer / maxFrameCountToEmptyQueue;
  const int share = (queueLength + maxFrameCountToEmptyQueue - 1) / maxFrameCountToEmptyQueue;
  // With 3 frames and a minimum of 20, 50 waiting give max(17, 6) = 17; 4 waiting give max(2, 6) =
  // 6, cut to 4.
  animationCountToDequeue = std::max(share, minAnimationCountToDequeue);
  return std::clamp(animationCountToDequeue, 0, std::max(queueLength, 0));
}

}  // namespace Velmo::Gameplay::Sparvo
