#pragma once
// What the content build's drawings and layouts share: pi, and a small deterministic
// generator (xorshift) for colours, jitter and rotations.
#include <cstdint>

#include "engine/core/math.h"

namespace ContentBuilder {

inline constexpr float kPi = Engine::Mathf::PI;

struct Seeded {
  uint32_t state;  // the caller mixes its seed in, so every user keeps its own sequence
  uint32_t Next() {
    state ^= state << 13, state ^= state >> 17, state ^= state << 5;
    return state;
  }
  float Unit() { return (Next() & 0xFFFFFF) / 16777216.0f; }
};

}  // namespace ContentBuilder
