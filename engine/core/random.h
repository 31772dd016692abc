#pragma once
// Random: the uniform random numbers of game code. One process-wide default instance that
// tests seed or replace (a subclass may script the draws); main thread only.
#include <cstdint>
#include <memory>
#include <random>

namespace Engine {

class Random {
 public:
  // Seeded from the OS's entropy.
  Random();
  explicit Random(uint64_t seed);
  virtual ~Random() = default;

  void Seed(uint64_t seed);
  // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
  virtual int Range(int minInclusive, int maxExclusive);
  // A float in [a, b], both ends included (b may be below a).
  virtual float Range(float a, float b);
  // A float in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

  // The default instance: made on first use, seeded from the OS.
  static Random& Default();
  // Replaces the default (tests); null restores a fresh OS-seeded one.
  static void SetDefault(std::shared_ptr<Random> random);

 private:
  std::mt19937_64 engine_;
};

}  // namespace Engine
