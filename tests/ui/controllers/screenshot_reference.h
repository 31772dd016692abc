#pragma once
// Comparing a headless screenshot with a committed reference PNG of tests/fixtures/ui_framework.
// Screenshots are compared at half their size (each pixel the average of a 2 x 2 block), which
// keeps the references of blurred screens small. With SPARVO_UPDATE_REFERENCES=1 the reference
// is (re)written instead, for a deliberate change of the expected picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/blur.h"
#include "engine/render/texture.h"
#include "tests/engine/render/reference_image.h"

namespace Testing {

// A pixel differs when a channel is off by more than `channelTolerance`; the images match when
// at most `maxDifferentFraction` of the pixels differ.
inline ::testing::AssertionResult MatchesFrameworkReference(const Engine::Texture2D& screen, const std::string& name,
                                                             int channelTolerance = 24,
                                                             double maxDifferentFraction = 0.005) {
  Engine::Texture2D actual(std::max(1, screen.Width() / 2), std::max(1, screen.Height() / 2));
  Engine::Render::BlurMaterial().Blit(screen, actual, Engine::Render::BlurMaterial::kFinalPass);
  const auto path = SourceDir() / "tests/fixtures/ui_framework" / name;
  if (const char* update = std::getenv("SPARVO_UPDATE_REFERENCES"); update && std::string(update) == "1") {
    WriteFileBytes(path, actual.EncodeToPNG());
    return ::testing::AssertionSuccess() << "reference written";
  }
  const auto actualPath = std::filesystem::temp_directory_path() / ("actual-" + name);
  WriteFileBytes(actualPath, actual.EncodeToPNG());
  Engine::Texture2D expected(1, 1);
  if (!expected.LoadImage(ReadFileBytes(path)))
    return ::testing::AssertionFailure() << "cannot read reference " << path << " (actual image at " << actualPath << ")";
  if (expected.Width() != actual.Width() || expected.Height() != actual.Height())
    return ::testing::AssertionFailure() << "size " << actual.Width() << "x" << actual.Height()
                                         << " differs from the reference's " << expected.Width() << "x"
                                         << expected.Height();
  int different = 0;
  for (int y = 0; y < actual.Height(); ++y)
    for (int x = 0; x < actual.Width(); ++x) {
      const auto a = actual.GetPixel32(x, y), e = expected.GetPixel32(x, y);
      if (std::abs(a.r - e.r) > channelTolerance || std::abs(a.g - e.g) > channelTolerance ||
          std::abs(a.b - e.b) > channelTolerance || std::abs(a.a - e.a) > channelTolerance)
        ++different;
    }
  const double fraction = static_cast<double>(different) / (actual.Width() * actual.Height());
  if (fraction > maxDifferentFraction)
    return ::testing::AssertionFailure() << different << " pixels differ from " << path << " (actual image at "
                                         << actualPath << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace Testing
