#pragma once
// How many queued paint orders the paint engine starts at one fixed step. The share grows with
// the backlog: a buffer period of `bufferDuration` seconds holds `frames` fixed steps, each step
// takes ceil(queue / frames) orders, at least `minCountPerBuffer / frames` (integer division),
// and never more than wait.
//
// A buffer period shorter than one fixed step counts as one step, so the queue still drains.
namespace Velmo::Gameplay::Sparvo {

struct PaintQueueDrain {
  int maxFrameCountToEmptyQueue = 1;  // fixed steps in the buffer period
  int minAnimationCountToDequeue = 1; // the per-step floor
  int animationCountToDequeue = 1;    // orders the step asked for

  // Works out the step's figures and returns how many orders to start now.
  int Step(int queueLength, float bufferDuration, float fixedStep, int minCountPerBuffer);
};

}  // namespace Velmo::Gameplay::Sparvo
