#pragma once
// Comparing a headless screenshot with a committed reference PNG (tests/fixtures/ui_framework
// for the framework's screens).
// Screenshots are compared at half their size (each pixel the average of a 2 x 2 block), which
// keeps the references of blurred screens small. With SPARVO_UPDATE_REFERENCES=1 the reference
// is (re)written instead, for a deliberate change of the expected picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/blur.h"
#include "engine/render/texture.h"
#include "tests/support/reference_image.h"

namespace Testing {

// A pixel differs when a channel is off by more than `channelTolerance`; the images match when
// at most `maxDifferentFraction` of the pixels differ.
// `fixture` is relative to tests/fixtures, as for MatchesReference.
inline ::testing::AssertionResult MatchesHalfSizeReference(const Engine::Texture2D& screen, const std::string& fixture,
                                                            int channelTolerance = 24,
                                                            double maxDifferentFraction = 0.005) {
  Engine::Texture2D actual(std::max(1, screen.Width() / 2), std::max(1, screen.Height() / 2));
  Engine::Render::BlurMaterial().Blit(screen, actual, Engine::Render::BlurMaterial::kFinalPass);
  return MatchesReference(actual, fixture, channelTolerance, maxDifferentFraction);
}

inline ::testing::AssertionResult MatchesFrameworkReference(const Engine::Texture2D& screen, const std::string& name,
                                                             int channelTolerance = 24,
                                                             double maxDifferentFraction = 0.005) {
  return MatchesHalfSizeReference(screen, "ui_framework/" + name, channelTolerance, maxDifferentFraction);
}

}  // namespace Testing
