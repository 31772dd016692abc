#include "engine/core/random.h"

#include <limits>

namespace Engine {
namespace {

std::shared_ptr<Random>& DefaultSlot() {
  static std::shared_ptr<Random> instance;
  return instance;
}

uint64_t EntropySeed() {
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

Random::Random() : Random(EntropySeed()) {}
Random::Random(uint64_t seed) : engine_(seed) {}

void Random::Seed(uint64_t seed) { engine_.seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Rejection keeps every value equally likely; the mapping is ours, so a seed gives the same
  // draws with every standard library.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  const uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % span;
  uint64_t x;
  do x = engine_();
  while (x >= limit);
  return static_cast<int>(minInclusive + static_cast<int64_t>(x % span));
}

float Random::Range(float a, float b) {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable.
  const float t = static_cast<float>(engine_() >> 40) / static_cast<float>((1u << 24) - 1);
  return a * (1 - t) + b * t;  // exactly a at 0 and b at 1
}

Random& Random::Default() {
  auto& slot = DefaultSlot();
  if (!slot) slot = std::make_shared<Random>();
  return *slot;
}

void Random::SetDefault(std::shared_ptr<Random> random) { DefaultSlot() = std::move(random); }

}  // namespace Engine
